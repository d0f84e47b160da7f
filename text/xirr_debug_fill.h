#ifndef SKIFF_TEXT_XIRR_DEBUG_FILL_H
#define SKIFF_TEXT_XIRR_DEBUG_FILL_H

class xirr_textctrl_core;

// The diagnostic fill of a text output ("//debugfill"): 100000 rows of
// random words in random colours written straight into the view, a count of
// what was written, and the record sizes on standard output; string_size is
// reported as the size of the toolkit's string type and render_entries as
// the display's render list length.  Main thread only.
void debug_fill(xirr_textctrl_core &view, int string_size, int render_entries);

#endif

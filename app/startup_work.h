#ifndef SKIFF_APP_STARTUP_WORK_H
#define SKIFF_APP_STARTUP_WORK_H

#include <memory>
#include <string>
#include <vector>

#include "draw/xirr_glyph_font.h"

// Start-up work that needs neither the toolkit nor a display, done on a
// second thread while the toolkit opens the display and loads its theme:
// the SSL library's own set-up (the context itself is still made by
// init_ssl on the GUI thread, which reports a failure as before) and the
// glyph tables of the shared fonts' first sizes.  init_ssl may run on the
// GUI thread while the worker still sets the library up (the library's own
// set-up runs once, whichever thread comes first).

// A glyph table drawn ahead for the font Pango describes as `description`.
struct ready_glyph_table {
    std::string description;
    std::unique_ptr<xirr_glyph_font> glyphs;
};

// The fonts whose tables are drawn ahead, in Pango's text form: the main
// and fixed fonts' first size and the small fixed font's.
extern const char *const startup_glyph_fonts[2];

// Does the work of the worker on the calling thread and returns the glyph
// tables it drew (a font that could not be drawn is left out).  No toolkit
// call.  Any thread.
std::vector<ready_glyph_table> do_startup_work();

// Starts the worker.  Main thread, once, before the toolkit starts.
void start_startup_work();

// Waits for the worker and returns its tables; empty when it was never
// started or when called again.  GUI thread.
std::vector<ready_glyph_table> finish_startup_work();

#endif

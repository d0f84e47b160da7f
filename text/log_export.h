#ifndef SKIFF_TEXT_LOG_EXPORT_H
#define SKIFF_TEXT_LOG_EXPORT_H

#include <cstdio>
#include <ctime>

#include "text/xirr_render_list_recorder.h"

class xirr_ansi_display_core;

// Saving what a display has shown since its last clear: an HTML page that
// keeps the colours, or plain text.  The writers stream the render list once,
// one entry at a time, through the caller's buffered file; they never hold a
// copy of the log.  They neither open nor close the file.  Main thread only.

// The style class of a run: the colour code picks the family (default and
// white: white, red, green, yellow, blue, magenta: purple, cyan), bold (flag
// 4) the "b" class, else dim (flag 8) the "d" class, else the plain one.  A
// code the parser never produces gives "bogus" and a debug-log line.
const char *render_get_html_color(int code, int flags);

// The whole page for the list (oldest entry first), with `when` as the time
// in its title.  True when every write succeeded.
bool write_html_render_list(const xirr_render_list *head, FILE *file, time_t when);
// Every entry's text, unchanged and without separators.  True when every
// write succeeded.
bool write_text_render_list(const xirr_render_list *head, FILE *file);

// The display's log, including the text still in its pending run; the page
// is stamped with the current local time.  True when every write succeeded.
bool write_html_log(xirr_ansi_display_core &display, FILE *file);
bool write_text_log(xirr_ansi_display_core &display, FILE *file);

#endif

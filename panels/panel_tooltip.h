#ifndef SKIFF_PANELS_PANEL_TOOLTIP_H
#define SKIFF_PANELS_PANEL_TOOLTIP_H

#include <string>

#include <wx/window.h>

// Sets the window's tooltip to text (8-bit bytes), or removes it for null or
// an empty text.  shown remembers what the window carries, so moving the
// pointer inside one item does not touch the toolkit again.  GUI thread only.
void set_panel_tooltip(wxWindow *window, const char *text, std::string &shown);

#endif

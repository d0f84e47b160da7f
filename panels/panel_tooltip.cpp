/*
 * Sets or removes a window's tooltip, calling the toolkit only when the wanted text differs from
 * shown, and converting the bytes as ISO 8859-1.
 */
#include "panels/panel_tooltip.h"

#include <wx/string.h>
#include <wx/window.h>

void set_panel_tooltip(wxWindow *window, const char *text, std::string &shown)
{
    std::string want = text ? text : "";
    if (want == shown)
        return;
    shown = want;
    if (want.empty())
        window->UnsetToolTip();
    else
        window->SetToolTip(wxString(want.c_str(), wxConvISO8859_1));
}

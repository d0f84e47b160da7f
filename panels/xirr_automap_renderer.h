#ifndef SKIFF_PANELS_XIRR_AUTOMAP_RENDERER_H
#define SKIFF_PANELS_XIRR_AUTOMAP_RENDERER_H

#include <wx/event.h>

#include "draw/xirr_embedded_window.h"
#include "panels/xirr_automap_renderer_core.h"

class xirr_glyph_font;

// The map panel inside the automap display: the toolkit-free renderer
// (xirr_automap_renderer_core) in a window, with the pointer events of the
// compass.  Its name is the display's name followed by " renderer".
// GUI thread only.
class xirr_automap_renderer : public xirr_embedded_window, public xirr_automap_view {
public:
    xirr_automap_renderer(wxWindow *parent, const wxString &name, xirr_automap_host &host, int scale,
                          xirr_focus_hand_off *hand_off);

    xirr_automap_renderer_core &core() { return core_; }
    // The compass labels' font (main_font); none until set.
    void set_label_font(const xirr_glyph_font *font) { label_font_ = font; }

    void relayout(bool recreated) override { redraw_now(); }
    void repaint_internal(xirr_bitmap &surface) override;
    void automap_redraw() override { redraw_now(); }

private:
    void on_mouse(wxMouseEvent &event);

    xirr_automap_renderer_core core_;
    const xirr_glyph_font *label_font_ = nullptr;
};

#endif

#ifndef SKIFF_PANELS_XIRR_SKY_BAR_H
#define SKIFF_PANELS_XIRR_SKY_BAR_H

#include <string>

#include <wx/window.h>

#include "draw/xirr_embedded_window.h"
#include "panels/xirr_sky_bar_model.h"

// The sky picture inside the status bar; re-rendered on every update,
// resize and repaint.  Its stars come from the program's generator at
// construction.  GUI thread only.
class xirr_sky_bar : public xirr_embedded_window {
public:
    xirr_sky_bar(wxWindow *parent, xirr_focus_hand_off *hand_off);

    // Stores the state, sets the tooltip and asks for a repaint.
    void update(const sky_state &state);

    void relayout(bool recreated) override;
    void repaint_internal(xirr_bitmap &surface) override;
    // Redraws; nothing puts the bar on the animation list, but a listed bar
    // stays on it.
    bool animation_callback(int elapsed_ms) override;

    const xirr_sky_bar_model &model() const { return model_; }

private:
    void set_tooltip();

    xirr_sky_bar_model model_;
    std::string tooltip_;
};

#endif

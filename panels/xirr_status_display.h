#ifndef SKIFF_PANELS_XIRR_STATUS_DISPLAY_H
#define SKIFF_PANELS_XIRR_STATUS_DISPLAY_H

#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/window.h>

#include "panels/xirr_status_display_base.h"
#include "panels/xirr_status_display_model.h"
#include "ports/record_registry.h"

struct draw_context;

// The bar panel across the main frame: health, mana and movement with their
// numbers, the experience bar and the current enemy's health and name.
// Created hidden and reset; the main frame sizes it (42 or 21 pixels) and
// sets its show flags.  GUI thread only.
class xirr_status_display : public xirr_status_display_base {
public:
    // looks: the label font; outlives the panel.
    xirr_status_display(wxWindow *parent, const draw_context &looks, xirr_focus_hand_off *hand_off);

    // Nothing uses another mode: the drawing here is mode 0's.
    virtual void set_display_mode(int mode) { display_mode = mode; }
    // Every value back to "unknown", and hidden.  Also on disconnect.
    virtual void reset();

    // "hp", "xpp", "enemyhp" and "ncombat" (an empty payload clears the
    // enemy).  A record that changes what is shown asks for a repaint.
    void hp_record(const char *payload);
    void xpp_record(const char *payload);
    void enemyhp_record(const char *payload);

    // The options hpbar_enable, exp_display and enemy_hpbar_enable.
    void set_show_flags(bool hp_bars, bool exp_bar, bool enemy_bar);
    // Shown iff any bar group is on.
    void update_visibility();

    void relayout(bool recreated) override;
    void repaint_internal(xirr_bitmap &surface) override;

    const xirr_status_display_model &model() const { return model_; }

    // Registers the records this display reads with records; they stay
    // registered until it is destroyed.
    void handle_records(record_registry &records);

private:
    std::vector<record_registry::subscription> records_;
    void on_mouse(wxMouseEvent &event);

    const draw_context &looks_;
    xirr_status_display_model model_;
    std::string tooltip_;
};

#endif

#ifndef SKIFF_PANELS_XIRR_GROUP_DISPLAY_H
#define SKIFF_PANELS_XIRR_GROUP_DISPLAY_H

#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/window.h>

#include "draw/xirr_embedded_window.h"
#include "panels/xirr_group_display_model.h"
#include "ports/record_registry.h"
#include "text/xirr_main_window_core.h"

class SkiffConfig;
struct draw_context;

// The group members, one row each with small health, mana and movement
// bars and the name, from the "group" record.  It sets its own height from
// the rows.  In the side column of the main frame (where it stands) or in
// the main output's corner.  Created hidden and empty.  GUI thread only.
class xirr_group_display : public xirr_embedded_window, public xirr_corner_group_display {
public:
    // Where the panel stands: in the frame's side column, or in the main
    // output's corner.
    enum placement { side_column = 1, main_output_corner = 2 };

    // options: the group display mode and the inverted bars.
    // looks: the frame colour and the label font; outlives the panel.
    xirr_group_display(wxWindow *parent, SkiffConfig &options, const draw_context &looks,
                       xirr_focus_hand_off *hand_off);

    // Empty and hidden.  Also on disconnect.
    virtual void reset();
    // A "group" record: the whole list is replaced; an empty or malformed
    // record hides the panel.
    void group_record(const char *payload, int length);

    void set_placement(placement where) { placement_ = where; }
    // With keep_bottom a change of height keeps the bottom edge in place
    // (the frame's Left Bottom layout) instead of the top.
    void set_keep_bottom(bool keep_bottom) { keep_bottom_ = keep_bottom; }
    // Shown iff it lists members and group_status_display is not "Off".
    void update_visibility();
    // The font changed: row heights are measured again.
    void restyle();

    void relayout(bool recreated) override;
    void repaint_internal(xirr_bitmap &surface) override;

    // xirr_corner_group_display
    xirr_embedded_window *group_panel() override { return this; }
    int group_member_count() const override { return static_cast<int>(model_.members().size()); }
    int group_needed_height() const override { return model_.needed_height(); }

    const xirr_group_display_model &model() const { return model_; }

    // Registers the records this display reads with records; they stay
    // registered until it is destroyed.
    void handle_records(record_registry &records);

private:
    SkiffConfig &options_;
    const draw_context &looks_;
    std::vector<record_registry::subscription> records_;
    void fit_height();
    void on_mouse(wxMouseEvent &event);

    xirr_group_display_model model_;
    placement placement_ = side_column;
    bool keep_bottom_ = false;
    std::string tooltip_;
};

#endif

#ifndef SKIFF_PANELS_XIRR_STATUS_BAR_H
#define SKIFF_PANELS_XIRR_STATUS_BAR_H

#include <functional>
#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/window.h>

#include "panels/xirr_status_bar_model.h"
#include "panels/xirr_status_display_base.h"
#include "ports/record_registry.h"

class SkiffConfig;
struct draw_context;

class xirr_sky_bar;

// How the status bar reaches the main output's scroll lock: whether it is
// locked, and unlocking it (the main output follows new text again).
struct scroll_lock_callbacks {
    std::function<bool()> is_locked;
    std::function<void()> unlock;
};

// The 21-pixel strip with the state icons, the sky bar, the in-game time,
// the average ping and the lock icon while the main output is scroll-locked
// (a click on it unlocks).  Created reset and hidden.  GUI thread only.
class xirr_status_bar : public xirr_status_display_base {
public:
    // options: whether the sky bar shows.
    // looks: the label font and the icons; outlives the panel.
    xirr_status_bar(wxWindow *parent, scroll_lock_callbacks lock, SkiffConfig &options, const draw_context &looks,
                    xirr_focus_hand_off *hand_off);

    // No ping, no time, icons off; hidden; the sky bar shown per sky_bar.
    virtual void reset();
    // The sky bar shown or hidden (the sky_bar option).
    void show_sky_bar(bool show);

    // "skystate" (update_sky_display), "icons", and a ping round trip.
    void update_sky_display(const char *payload);
    void icons_record(const char *payload);
    void add_ping(long long ms);
    // The main output's scroll lock changed: the lock icon follows.
    void repaint_status_bar() { redraw_strip(); }

    void relayout(bool recreated) override;
    void repaint_internal(xirr_bitmap &surface) override;

    const xirr_status_bar_model &model() const { return model_; }
    xirr_sky_bar *sky_bar() const { return sky_bar_; }

    // Registers the records this bar reads with records; they stay
    // registered until it is destroyed.
    void handle_records(record_registry &records);

private:
    SkiffConfig &options_;
    const draw_context &looks_;
    std::vector<record_registry::subscription> records_;
    void on_mouse(wxMouseEvent &event);
    bool locked() const;
    // The strip, then the sky bar over it.
    void redraw_strip();

    xirr_status_bar_model model_;
    xirr_sky_bar *sky_bar_;
    scroll_lock_callbacks lock_;
    std::string tooltip_;
};

#endif

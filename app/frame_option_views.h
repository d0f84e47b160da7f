#ifndef SKIFF_APP_FRAME_OPTION_VIEWS_H
#define SKIFF_APP_FRAME_OPTION_VIEWS_H

#include <functional>

#include "config/config_listener.h"

class SkiffConfig;
class frame_automap;
class frame_services;
class layout_request;
class xirr_group_display;
class xirr_main_window;
class xirr_menu_model;
class xirr_popup_manager;
class xirr_status_bar;
class xirr_status_display;

// How the frame's views follow the options: the menu marks, the panels an
// option shows or hides, the palette and scroll bar, the audio output and
// the popup windows' geometry.  The main frame owns it and installs it as
// the configuration's listener; laying the frame out and restyling it with
// the themes stay the frame's, asked for through the two callbacks.  GUI
// thread only.
class frame_option_views : public config_listener {
public:
    struct panels {
        xirr_main_window *main_output = nullptr;
        xirr_status_bar *status_bar = nullptr;
        xirr_status_display *status_display = nullptr;
        xirr_group_display *group_display = nullptr;
        frame_automap *automap = nullptr;
        xirr_popup_manager *popup_manager = nullptr;
    };
    struct frame_requests {
        // Every panel placed again for the current layout option.
        std::function<void()> reapply_layout;
        // The themes applied to every panel; true draws the background again.
        std::function<void(bool)> apply_themes;
        // Every option the views above do not follow (the scrollback's own).
        std::function<void(char_option, int)> other_option;
        // A character's options (or the defaults) were just applied.
        std::function<void()> options_loaded;
    };

    frame_option_views(SkiffConfig &config, xirr_menu_model &menu_model, frame_services &frame,
                       layout_request &layout, const panels &panels, const frame_requests &requests)
        : config_(config), menu_model_(menu_model), frame_(frame), layout_(layout), panels_(panels),
          requests_(requests)
    {
    }

    void option_changed(char_option option, int value) override;
    void option_views_sync() override;
    void theme_views_sync() override;
    // True when the audio output started.
    bool start_audio_output() override;
    void stop_audio_output() override;
    void system_audio_changed(int enable) override;
    void record_popup_positions() override;

private:
    SkiffConfig &config_;
    xirr_menu_model &menu_model_;
    frame_services &frame_;
    layout_request &layout_;
    panels panels_;
    frame_requests requests_;
};

#endif

#ifndef SKIFF_APP_FRAME_OPTION_VIEWS_H
#define SKIFF_APP_FRAME_OPTION_VIEWS_H

#include <functional>

#include "config/config_listener.h"

class SkiffConfig;
class client_looks;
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
// the configuration's listener.  Themes and palette go to the client's
// looks, whose one call repaints what draws with them; laying the frame out
// stays the frame's, asked for through a callback.  GUI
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
        // Every option the views above do not follow (the scrollback's own).
        std::function<void(char_option, int)> other_option;
        // A character's options (or the defaults) were just applied.
        std::function<void()> options_loaded;
    };

    // looks: the themes and the palette follow the options through it.
    frame_option_views(SkiffConfig &config, xirr_menu_model &menu_model, frame_services &frame,
                       layout_request &layout, client_looks &looks, const panels &panels,
                       const frame_requests &requests)
        : config_(config), menu_model_(menu_model), frame_(frame), layout_(layout), looks_(looks), panels_(panels),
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
    client_looks &looks_;
    panels panels_;
    frame_requests requests_;
};

#endif

#ifndef SKIFF_APP_FRAME_BLINKS_H
#define SKIFF_APP_FRAME_BLINKS_H

#include "app/server_config_commands.h"

class frame_automap;
class xirr_hint_buttons;
class xirr_input_window;
class xirr_main_window;
class xirr_popup_manager;
class xirr_status_display;

// The panels a server "config" command makes blink, each asked to flash
// itself.  The main frame owns it and hands it the panels it made; a panel
// left null does not blink.  GUI thread only.
class frame_blinks : public config_command_host {
public:
    struct panels {
        xirr_hint_buttons *hint_buttons = nullptr;
        xirr_main_window *main_output = nullptr;
        xirr_input_window *input_window = nullptr;
        frame_automap *automap = nullptr;
        xirr_status_display *status_display = nullptr;
        xirr_popup_manager *popup_manager = nullptr;
    };

    explicit frame_blinks(const panels &panels) : panels_(panels) {}

    void blink(blink_target target) override;

private:
    panels panels_;
};

#endif

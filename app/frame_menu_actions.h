#ifndef SKIFF_APP_FRAME_MENU_ACTIONS_H
#define SKIFF_APP_FRAME_MENU_ACTIONS_H

#include <functional>

#include "app/vote_menu.h"
#include "app/xirr_menu_actions.h"

class wxWindow;
class frame_automap;
class frame_exit_questions;
class frame_services;
class main_output_port;
class session_actions;
class xirr_command_host;
class xirr_main_window;
class xirr_menu_bar;

// What the menu entries do that is the frame's own: the dialogs (fonts, the
// log export, the questions before leaving), the automap's docking and
// scale, the help texts, the voting mark, and the browser that links and
// vote entries open.  The main frame owns it once its parts exist.  GUI
// thread only.
class frame_menu_actions : public xirr_menu_host, public vote_link_opener {
public:
    struct parts {
        wxWindow *frame = nullptr;  // the dialogs' parent
        frame_services *services = nullptr;
        xirr_command_host *commands = nullptr;
        // The connection's state and lines (the version query).
        session_actions *session = nullptr;
        main_output_port *output = nullptr;
        xirr_main_window *main_output = nullptr;
        frame_exit_questions *exit_questions = nullptr;
        frame_automap *automap = nullptr;
        xirr_menu_bar *menu_bar = nullptr;
        // The fonts to every panel; the themes, with true drawing the
        // background again.
        std::function<void()> apply_fonts;
        std::function<void(bool)> apply_themes;
    };

    explicit frame_menu_actions(const parts &p) : p_(p) {}

    void verify_disconnect() override;
    void menu_file_save_and_quit() override;
    void menu_file_save_logfile() override;
    void change_font() override;
    void change_button_font() override;
    void toggle_automap_docked() override;
    void set_automap_size(int scale) override;
    void show_keyboard_help() override;
    void show_version() override;
    void set_voting_reminders_mark(bool on) override;

    // The browser; when it cannot be started the player is told why.
    bool launch_browser(const char *url) override;

private:
    parts p_;
};

#endif

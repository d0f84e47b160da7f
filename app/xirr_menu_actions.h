#ifndef SKIFF_APP_XIRR_MENU_ACTIONS_H
#define SKIFF_APP_XIRR_MENU_ACTIONS_H

#include <ctime>

#include "app/vote_menu.h"
#include "ports/frame_services.h"

class SkiffConfig;
class main_output_port;

// What the menu entries do to the rest of the client beyond the frame's
// services, the main output's port and the configuration: the connection's
// state, the dialogs, fonts, the automap and the browser.  The main frame
// implements it.  Main thread only.
class xirr_menu_host : public virtual frame_services, public vote_link_opener {
public:
    virtual bool is_connected() = 0;
    virtual void send_line(const char *text) = 0;

    // The dialogs.
    virtual void verify_disconnect() = 0;
    virtual void menu_file_save_and_quit() = 0;
    virtual void menu_file_save_logfile() = 0;
    virtual void change_font() = 0;
    virtual void change_button_font() = 0;

    virtual void clear_main_output() = 0;
    virtual void clear_channels() = 0;
    virtual void bigger_font() = 0;
    virtual void smaller_font() = 0;

    // The automap: show or hide it, dock or float it, its scale.
    virtual void toggle_automap() = 0;
    virtual void toggle_automap_docked() = 0;
    virtual void set_automap_size(int scale) = 0;
    virtual void increase_automap_size() = 0;
    virtual void decrease_automap_size() = 0;

    virtual void show_keyboard_help() = 0;
    // File > Find...: opens the find bar.
    virtual void open_find() {}
    virtual void show_version() = 0;
    // The "Enable Voting Reminders" mark.
    virtual void set_voting_reminders_mark(bool on) = 0;
};

// The action of a menu entry; false for an id no entry has.  now is the
// time the voting entries record.
bool run_menu_action(xirr_menu_host &host, main_output_port &out, SkiffConfig &config, int id, time_t now);

// set_color_mode: the font colour scheme n (0 default, 1 bright, 2 ZMud-style,
// 3 GMud-style) for text written from now on, stored in the character's
// font_colors_setting, and a message saying so.
void set_color_mode(SkiffConfig &config, main_output_port &out, int n);

// "&Basic Commands" and "&More Commands": the in-game help topic is asked
// of the server when logged in; otherwise a note says why not.
void show_in_game_help(xirr_menu_host &host, main_output_port &out, const char *topic);

// The font sizes the font keys and entries step to.  Smaller gives 0 when
// the font is already as small as it goes (3 points).
int bigger_font_size(int size);
int smaller_font_size(int size);

#endif

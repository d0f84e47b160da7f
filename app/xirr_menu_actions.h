#ifndef SKIFF_APP_XIRR_MENU_ACTIONS_H
#define SKIFF_APP_XIRR_MENU_ACTIONS_H

#include <ctime>

#include "app/vote_menu.h"
#include "ports/frame_services.h"
#include "ports/output_clearing.h"
#include "ports/session_actions.h"
#include "ports/view_actions.h"

class SkiffConfig;
class client_looks;
class client_looks;
class main_output_port;

// What only the menu entries ask for: the dialogs, the automap's docking
// and scale, the help texts and the voting mark.  Main thread only.
class xirr_menu_host {
public:
    virtual ~xirr_menu_host() = default;

    // The dialogs.
    virtual void verify_disconnect() = 0;
    virtual void menu_file_save_and_quit() = 0;
    virtual void menu_file_save_logfile() = 0;
    virtual void change_font() = 0;
    virtual void change_button_font() = 0;


    // The automap docked or floating, its scale.
    virtual void toggle_automap_docked() = 0;
    virtual void set_automap_size(int scale) = 0;

    virtual void show_keyboard_help() = 0;
    virtual void show_version() = 0;
    // The "Enable Voting Reminders" mark.
    virtual void set_voting_reminders_mark(bool on) = 0;
};

// Everything a menu entry reaches, each part through its own port.
struct menu_targets {
    frame_services &frame;
    session_actions &session;
    output_clearing &clearing;
    view_actions &view;
    vote_link_opener &browser;
    xirr_menu_host &menus;
    // The palette entries switch the client's palette through it.
    client_looks &looks;
};

// The action of a menu entry; false for an id no entry has.  now is the
// time the voting entries record.
bool run_menu_action(const menu_targets &to, main_output_port &out, SkiffConfig &config, int id, time_t now);

// set_color_mode: the font colour scheme n (0 default, 1 bright, 2 ZMud-style,
// 3 GMud-style) for text written from now on, stored in the character's
// font_colors_setting and made the looks' palette, and a message saying
// so.
void set_color_mode(SkiffConfig &config, client_looks &looks, main_output_port &out, int n);

// "&Basic Commands" and "&More Commands": the in-game help topic is asked
// of the server when logged in; otherwise a note says why not.
void show_in_game_help(const menu_targets &to, main_output_port &out, const char *topic);

// The font sizes the font keys and entries step to.  Smaller gives 0 when
// the font is already as small as it goes (3 points).
int bigger_font_size(int size);
int smaller_font_size(int size);

#endif

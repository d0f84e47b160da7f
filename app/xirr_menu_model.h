#ifndef SKIFF_APP_XIRR_MENU_MODEL_H
#define SKIFF_APP_XIRR_MENU_MODEL_H

#include <string>
#include <vector>

#include "config/char_options.h"

class SkiffConfig;

// The menu ids; the toolkit's menu events carry them.
namespace menu_id {
enum : int {
    connect = 6000,
    disconnect = 6001,
    save_logfile = 6002,
    save_and_quit = 6003,
    clear_scrollback = 6005,
    layout_embedded = 6006,
    layout_left_top = 6007,
    layout_left_bottom = 6008,
    popup_buttons = 6009,
    hint_buttons = 6010,
    direction_buttons = 6011,
    fkey_buttons = 6012,
    status_bar = 6013,
    sky_bar = 6014,
    hp_bar = 6015,
    exp_bar = 6016,
    enemy_hp_bar = 6017,
    group_off = 6018,
    group_horizontal = 6019,
    group_vertical = 6020,
    group_bar_invert = 6021,
    channel_window = 6022,
    channel_dupe = 6023,
    color_flash = 6024,
    select_last_command = 6025,
    command_separator = 6026,
    local_echo = 6027,
    number_pad = 6028,
    main_scrollbar = 6029,
    locking_scrollback = 6030,
    url_linking = 6031,
    compact_font = 6032,
    enable_sounds = 6033,
    default_preferences = 6034,
    background_first = 6035,  // 6035-6043, "Background Colors"
    button_first = 6044,      // 6044-6052, "Button Colors"
    style_first = 6053,       // 6053-6058, "Background Styles"
    default_colors = 6059,
    font_colors_default = 6060,
    font_colors_zmud = 6061,
    font_colors_gmud = 6062,
    font_colors_bright = 6063,
    bigger_font = 6064,
    smaller_font = 6065,
    change_font = 6066,
    change_button_font = 6067,
    automap = 6068,
    docked_map = 6069,
    big_map = 6070,
    medium_map = 6071,
    small_map = 6072,
    increase_map = 6073,
    decrease_map = 6074,
    keyboard_shortcuts = 6075,
    basic_commands = 6076,
    more_commands = 6077,
    web_first = 6078,  // 6078-6091, the web links
    web_last = 6091,
    about = 6092,
    vote_first = 6093,  // 6093-6108, one per vote entry
    vote_last = 6108,
    vote_for_all = 6109,
    voting_reminders = 6110,
    popup_first = 6111,  // 6111-6126 and 6128: the popup manager's entries
    popup_last = 6126,
    popups_not_connected = 6127,
    popup_extra = 6128,
    // 6129 is the frame's timer.
    trust_certificate = 6130,
    find = 6140,
    session_log = 6141,
    split_view = 6142,
    scrollback_first = 6143,  // 6143-6146, "Scrollback Size"
};
}

// What a menu entry is.
enum class menu_row_kind {
    menu,       // a menu of the bar begins: label is its title
    submenu,    // a submenu begins: label is its title
    end,        // the current submenu ends
    command,    // a plain entry
    check,      // an entry with a check mark
    radio,      // one of a group of which one is marked
    separator,
};

// What a check or radio entry shows: a character option, or one of the
// values kept elsewhere.
enum class menu_mark_source { none, option, system_audio };

struct menu_row {
    menu_row_kind kind;
    int id;  // 0 for menus, submenus, ends and separators
    const char *label;
    menu_mark_source source;
    char_option option;  // with source option
    int value;           // radio: the option's value the entry stands for
};

// Where the marks go: the toolkit's menu bar.  Main thread only.
class menu_mark_sink {
public:
    virtual ~menu_mark_sink() = default;
    virtual void set_checked(int id, bool checked) = 0;
    virtual void set_enabled(int id, bool enabled) = 0;
};

// The menu bar without a toolkit: the rows of every menu in order (the
// "&Vote" menu is built from the vote entries, the "&Popups" menu is the
// popup manager's), and the marks and enabled states of the entries, kept
// in step with the options whichever way they change (keys, server
// records, menus, a new character).  Main thread only.
class xirr_menu_model {
public:
    static const std::vector<menu_row> &rows();
    // The row of an entry id, or null.
    static const menu_row *find(int id);

    // The sink is told about every mark and enabled state that changes; it
    // may be null (tests read the model).
    void set_sink(menu_mark_sink *sink) { sink_ = sink; }

    // Every mark and enabled state from the configuration.
    void sync(const SkiffConfig &config);
    // A setter stored value in option.
    void option_changed(char_option option, int value);
    void system_audio_changed(int enable);

    bool checked(int id) const;
    // The map size entries need the automap; "Trust Server Certificate..."
    // needs a refused certificate.  Everything else is always enabled.
    bool enabled(int id) const;
    // Whether a refused server certificate waits for the player's word.
    void set_trust_pending(bool pending);

    // A check or radio entry of a character option chosen from the menu:
    // a check entry toggles its option, a radio entry sets its value.
    // False (nothing done) for any other id.
    static bool apply_option_entry(int id, SkiffConfig &config);

private:
    void mark(int id, bool on);
    void enable(int id, bool on);
    void update_map_size_items(bool automap_on);

    menu_mark_sink *sink_ = nullptr;
    std::vector<int> checked_;  // ids with a mark
    bool map_sizes_enabled_ = true;
    bool trust_pending_ = false;
};

#endif

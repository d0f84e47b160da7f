/*
 * Defines the fixed list of menu rows behind the menu bar, plus the marks and enabled states
 * derived from the character options. build_rows writes every menu as one flat list in which menu,
 * submenu and end rows bracket the entries, and rows() builds it once for the program's life. sync
 * recomputes every mark from a SkiffConfig, while option_changed and system_audio_changed
 * recompute those of a single source. Every change passes through mark or enable to the sink.
 * apply_option_entry runs the other way, turning a menu choice into a stored option.
 */
#include "app/xirr_menu_model.h"

#include <algorithm>

#include "config/skiff_config.h"

namespace {

using K = menu_row_kind;
using S = menu_mark_source;
using O = char_option;

// Rows without a mark still need an option and a value; keypad_walking and 0 only fill the slots,
// since their kind and source keep them out of sync and option_changed.
menu_row menu(const char *title) { return {K::menu, 0, title, S::none, O::keypad_walking, 0}; }
menu_row submenu(const char *title) { return {K::submenu, 0, title, S::none, O::keypad_walking, 0}; }
menu_row end() { return {K::end, 0, nullptr, S::none, O::keypad_walking, 0}; }
menu_row separator() { return {K::separator, 0, nullptr, S::none, O::keypad_walking, 0}; }
menu_row command(int id, const char *label) { return {K::command, id, label, S::none, O::keypad_walking, 0}; }
// A check row needs no value: it is marked whenever its option is nonzero.
menu_row check(int id, const char *label, O option) { return {K::check, id, label, S::option, option, 0}; }
// A radio entry is marked when its option equals value.
menu_row radio(int id, const char *label, O option, int value) { return {K::radio, id, label, S::option, option, value}; }

// The nine colour sets in menu order, with their theme numbers.
const char *const theme_names[] = {"Red", "Brown", "Yellow", "YGreen", "Green", "Cyan", "Blue", "Purple", "Grey"};
// theme_values[i] is the stored value for theme_names[i]; the values are not in menu order, so the
// index, not the value, picks the id.
const int theme_values[] = {2, 40, 0, 50, 60, 70, 1, 80, 90};

void add_themes(std::vector<menu_row> &rows, int first_id, O option)
{
    // Nine consecutive ids from first_id: with button_first 6044, "Blue" (index 6) gets 6050 and
    // stores value 1.
    for (int i = 0; i < 9; i++)
        rows.push_back(radio(first_id + i, theme_names[i], option, theme_values[i]));
}

std::vector<menu_row> build_rows()
{
    // Rows are pushed in the order they appear on screen; every submenu() below is closed by an
    // end() inside the same top-level menu, and the bar attaches a submenu only on its end row.
    std::vector<menu_row> r;
    r.push_back(menu("&File"));
    r.push_back(command(menu_id::connect, "&Connect"));
    r.push_back(command(menu_id::disconnect, "&Disconnect"));
    r.push_back(command(menu_id::trust_certificate, "Trust Server Certificate..."));
    r.push_back(separator());
    r.push_back(command(menu_id::save_logfile, "&Save Logfile"));
    r.push_back(check(menu_id::session_log, "Log Session to File", O::session_log));
    r.push_back(command(menu_id::find, "Find..."));
    r.push_back(separator());
    r.push_back(command(menu_id::clear_scrollback, "C&lear Scrollback"));
    r.push_back(separator());
    r.push_back(command(menu_id::save_and_quit, "Save and &Quit"));

    r.push_back(menu("&Preferences"));
    r.push_back(submenu("Layout"));
    r.push_back(radio(menu_id::layout_embedded, "Embedded", O::current_layout, 0));
    r.push_back(radio(menu_id::layout_left_top, "Left Top", O::current_layout, 1));
    r.push_back(radio(menu_id::layout_left_bottom, "Left Bottom", O::current_layout, 2));
    r.push_back(end());
    r.push_back(separator());
    r.push_back(submenu("Group Display"));
    r.push_back(radio(menu_id::group_off, "Off", O::group_status_display, 0));
    r.push_back(radio(menu_id::group_vertical, "Vertical", O::group_status_display, 1));
    r.push_back(radio(menu_id::group_horizontal, "Horizontal", O::group_status_display, 2));
    r.push_back(check(menu_id::group_bar_invert, "Bar Invert", O::group_status_inverted_bars));
    r.push_back(end());
    r.push_back(check(menu_id::status_bar, "&Status Bar", O::status_bar));
    r.push_back(check(menu_id::sky_bar, "S&ky Bar", O::sky_bar));
    r.push_back(check(menu_id::hp_bar, "HP Bar", O::hpbar_enable));
    r.push_back(check(menu_id::enemy_hp_bar, "Enemy HP Bar", O::enemy_hpbar_enable));
    r.push_back(check(menu_id::exp_bar, "E&xp Bar", O::exp_display));
    r.push_back(check(menu_id::color_flash, "Show &Color Flash Events", O::colorflash_enable));
    r.push_back(separator());
    r.push_back(check(menu_id::channel_window, "Tabbed &Channel Window", O::channel_window_enable));
    r.push_back(check(menu_id::channel_dupe, "D&uplicate Channel Sends in Main Window", O::channel_window_dupe));
    r.push_back(separator());
    r.push_back(check(menu_id::popup_buttons, "&Popup Buttons", O::popup_display));
    r.push_back(check(menu_id::fkey_buttons, "&Function Key Buttons", O::fkey_button_display));
    r.push_back(check(menu_id::direction_buttons, "&Direction Buttons", O::direction_button_enable));
    r.push_back(check(menu_id::hint_buttons, "&Hint Buttons", O::hint_button_enable));
    r.push_back(separator());
    r.push_back(check(menu_id::select_last_command, "Select &Last Command", O::cmd_pushthrough));
    r.push_back(check(menu_id::local_echo, "&Enable Local Echo", O::local_echo));
    r.push_back(check(menu_id::command_separator, "Command Separator", O::cmd_separator));
    r.push_back(check(menu_id::number_pad, "Move Using &Number Pad", O::keypad_walking));
    r.push_back(separator());
    r.push_back(check(menu_id::main_scrollbar, "Main Scrollbar", O::mw_scrollbar_enable));
    r.push_back(check(menu_id::locking_scrollback, "Locking Scrollback", O::locking_scrollback_enable));
    r.push_back(check(menu_id::url_linking, "Enable URL Linking", O::url_hotlinking));
    r.push_back(check(menu_id::split_view, "Split View While Scrolled Back", O::split_view));
    r.push_back(submenu("Scrollback Size"));
    // Scrollback values run 0 to 3 from the smallest limit up, on ids scrollback_first to
    // scrollback_first + 3.
    r.push_back(radio(menu_id::scrollback_first, "10,000 Lines", O::scrollback_limit, 0));
    r.push_back(radio(menu_id::scrollback_first + 1, "100,000 Lines", O::scrollback_limit, 1));
    r.push_back(radio(menu_id::scrollback_first + 2, "1,000,000 Lines", O::scrollback_limit, 2));
    r.push_back(radio(menu_id::scrollback_first + 3, "Unlimited", O::scrollback_limit, 3));
    r.push_back(end());
    r.push_back(separator());
    // Written out because its mark comes from the system audio setting; the option slot only fills
    // the field, and sync reads system_audio_enable for this row.
    r.push_back({K::check, menu_id::enable_sounds, "Enable Sounds", S::system_audio, O::keypad_walking, 0});
    r.push_back(separator());
    r.push_back(command(menu_id::default_preferences, "Use Default Preferences"));

    r.push_back(menu("&Themes"));
    r.push_back(submenu("Button Colors"));
    add_themes(r, menu_id::button_first, O::current_theme);
    r.push_back(end());
    r.push_back(submenu("Background Colors"));
    add_themes(r, menu_id::background_first, O::current_background_theme);
    r.push_back(end());
    r.push_back(submenu("Background Styles"));
    const char *const styles[] = {"None", "Solid", "Maze1", "Maze2", "Maze3", "Bubbles"};
    // Values are not in menu order: "Maze3" stores 5 and "Bubbles" stores 4.
    const int style_values[] = {0, 1, 2, 3, 5, 4};
    for (int i = 0; i < 6; i++)
        r.push_back(radio(menu_id::style_first + i, styles[i], O::theme_bg_setting, style_values[i]));
    r.push_back(end());
    r.push_back(command(menu_id::default_colors, "Default Color/Background"));
    r.push_back(separator());
    r.push_back(submenu("Font Colors"));
    // "Bright Font Colors" is listed last but stores value 1.
    r.push_back(radio(menu_id::font_colors_default, "Default", O::font_colors_setting, 0));
    r.push_back(radio(menu_id::font_colors_zmud, "ZMud Font Colors", O::font_colors_setting, 2));
    r.push_back(radio(menu_id::font_colors_gmud, "GMud Font Colors", O::font_colors_setting, 3));
    r.push_back(radio(menu_id::font_colors_bright, "Bright Font Colors", O::font_colors_setting, 1));
    r.push_back(end());
    r.push_back(command(menu_id::bigger_font, "Bigger Font"));
    r.push_back(command(menu_id::smaller_font, "Smaller Font"));
    r.push_back(check(menu_id::compact_font, "Compact Font", O::compact_mode));
    r.push_back(separator());
    r.push_back(command(menu_id::change_font, "Change &Font"));
    r.push_back(command(menu_id::change_button_font, "Change &Button Font"));

    r.push_back(menu("&Popups"));
    // The only row of "&Popups"; the bar's set_popup_entries replaces it at run time.
    r.push_back(command(menu_id::popups_not_connected, "Not Connected"));

    r.push_back(menu("&Maps"));
    // 6082 is also the "&Maps" entry of "Online &Info", so both entries carry the same id, and
    // find(6082) returns this row because it comes first.
    r.push_back(command(6082, "&Online Maps"));
    r.push_back(separator());
    r.push_back(check(menu_id::automap, "&Automap", O::automap_display));
    r.push_back(check(menu_id::docked_map, "Docked Map", O::automap_docked));
    r.push_back(separator());
    r.push_back(command(menu_id::big_map, "Big Map"));
    r.push_back(command(menu_id::medium_map, "Medium Map"));
    r.push_back(command(menu_id::small_map, "Small Map"));
    r.push_back(separator());
    r.push_back(command(menu_id::increase_map, "Increase Map Size"));
    r.push_back(command(menu_id::decrease_map, "Decrease Map Size"));

    r.push_back(menu("Online &Info"));
    r.push_back(command(6078, "Veymoor &Web Site"));
    r.push_back(command(6079, "Player &Forums"));
    r.push_back(command(6081, "&Help Search"));
    r.push_back(separator());
    r.push_back(command(6082, "&Maps"));
    r.push_back(command(6085, "&Quests"));
    r.push_back(command(6084, "S&pells and Skills"));
    r.push_back(command(6083, "&Shops and Stores"));
    r.push_back(separator());
    r.push_back(command(6087, "Game &Rules"));
    r.push_back(command(6088, "All &Commands"));
    r.push_back(command(6089, "S&ocials"));
    r.push_back(command(6090, "F.A.&Q."));
    r.push_back(separator());
    r.push_back(command(6091, "Recent &Changes"));

    r.push_back(menu("&Help"));
    r.push_back(command(menu_id::keyboard_shortcuts, "&Keyboard Shortcuts"));
    r.push_back(command(menu_id::basic_commands, "&Basic Commands"));
    r.push_back(command(menu_id::more_commands, "&More Commands"));
    r.push_back(separator());
    r.push_back(command(menu_id::about, "&About"));
    return r;
}

bool is_map_size_item(int id)
{
    // The five map size ids are contiguous, so a range test covers them.
    return id >= menu_id::big_map && id <= menu_id::decrease_map;
}

}  // namespace

const std::vector<menu_row> &xirr_menu_model::rows()
{
    // Built on first use and never changed afterwards, so the references and row pointers handed
    // out by rows() and find stay valid.
    static const std::vector<menu_row> all = build_rows();
    return all;
}

const menu_row *xirr_menu_model::find(int id)
{
    // Linear walk in row order where the first match wins; id 0 matches the "&File" menu row.
    for (const menu_row &row : rows())
        if (row.id == id)
            return &row;
    return nullptr;
}

void xirr_menu_model::sync(const SkiffConfig &config)
{
    // Every check and radio row is recomputed; e.g. with current_layout 1, "Left Top" is marked
    // and "Embedded" and "Left Bottom" are unmarked.
    for (const menu_row &row : rows()) {
        if (row.kind != K::check && row.kind != K::radio)
            continue;
        // The enable_sounds row reads the system audio setting, and every other row reads its
        // character option.
        int value = row.source == S::system_audio ? config.system_audio_enable() : config.get_option(row.option);
        mark(row.id, row.kind == K::radio ? value == row.value : value != 0);
    }
    // The automap display option also decides whether the five map size entries are enabled.
    update_map_size_items(config.get_automap_display() != 0);
}

void xirr_menu_model::option_changed(char_option option, int value)
{
    // Only rows whose source is option can match, so enable_sounds, whose option slot holds
    // keypad_walking, does not follow "Move Using Number Pad".
    for (const menu_row &row : rows())
        if (row.source == S::option && row.option == option)
            mark(row.id, row.kind == K::radio ? value == row.value : value != 0);
    if (option == O::automap_display)
        update_map_size_items(value != 0);
}

void xirr_menu_model::system_audio_changed(int enable)
{
    mark(menu_id::enable_sounds, enable != 0);
}

bool xirr_menu_model::checked(int id) const
{
    // Linear search; mark keeps at most one copy of each id.
    return std::find(checked_.begin(), checked_.end(), id) != checked_.end();
}

bool xirr_menu_model::enabled(int id) const
{
    // The trust entry follows set_trust_pending, and the map size entries follow the last automap
    // state (enabled until one arrives). All other ids, unknown ones included, report enabled.
    if (id == menu_id::trust_certificate)
        return trust_pending_;
    return !is_map_size_item(id) || map_sizes_enabled_;
}

void xirr_menu_model::set_trust_pending(bool pending)
{
    // The flag is kept so that enabled() answers correctly for a bar built later, and the sink is
    // told at once.
    trust_pending_ = pending;
    enable(menu_id::trust_certificate, pending);
}

bool xirr_menu_model::apply_option_entry(int id, SkiffConfig &config)
{
    const menu_row *row = find(id);
    // The font colours go through set_color_mode, which also tells the
    // player; the automap entries also show, hide, dock or float the map.
    if (!row || row->source != S::option || row->option == O::font_colors_setting ||
        row->option == O::automap_display || row->option == O::automap_docked)
        return false;
    // A radio entry stores its value; a check entry toggles, so any nonzero value, e.g. 2, becomes
    // 0, and 0 becomes 1.
    if (row->kind == K::radio)
        config.set_option(row->option, row->value);
    else
        config.set_option(row->option, config.get_option(row->option) ? 0 : 1);
    return true;
}

void xirr_menu_model::mark(int id, bool on)
{
    // Marking an id already present adds nothing, and unmarking an absent id removes nothing.
    auto at = std::find(checked_.begin(), checked_.end(), id);
    if (on && at == checked_.end())
        checked_.push_back(id);
    else if (!on && at != checked_.end())
        checked_.erase(at);
    // The sink hears every call, changed or not; the bar's set_checked skips items already in that
    // state.
    if (sink_)
        sink_->set_checked(id, on);
}

void xirr_menu_model::enable(int id, bool on)
{
    // Enabled states are not stored per id; enabled() derives them from map_sizes_enabled_ and
    // trust_pending_.
    if (sink_)
        sink_->set_enabled(id, on);
}

// The map size entries work only on a shown automap.
void xirr_menu_model::update_map_size_items(bool automap_on)
{
    // Stored before the sink is told, so enabled() agrees with what the bar shows.
    map_sizes_enabled_ = automap_on;
    for (int id = menu_id::big_map; id <= menu_id::decrease_map; id++)
        enable(id, automap_on);
}

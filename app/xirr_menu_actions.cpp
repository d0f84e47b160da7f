/*
 * Maps a menu id to its action. run_menu_action tries the fixed command entries first, then the
 * web links, then the vote range, and last the option check and radio entries, returning false
 * when none claims the id. Commands act through the menu_targets ports, often by running a command
 * line through the frame so menu and typed commands share one path. They report on the main output
 * in a begin_message block that ends with refresh.
 */
#include "app/xirr_menu_actions.h"

#include "app/client_looks.h"
#include "app/client_looks.h"
#include "app/web_links.h"
#include "app/xirr_command_processor.h"
#include "app/xirr_menu_model.h"
#include "config/skiff_config.h"
#include "ports/main_output_port.h"

namespace {

void message(main_output_port &out, const char *text)
{
    out.begin_message();
    out.print(text);
    out.refresh();
}

void menu_connect(const menu_targets &to, main_output_port &out)
{
    // Already connected gives a note; otherwise the "connect" line is run as if typed, without
    // echo.
    if (to.session.is_connected())
        message(out, "\nYou are already connected to the server.\n");
    else
        to.frame.process_command_line("connect", false);
}

void menu_disconnect(const menu_targets &to, main_output_port &out)
{
    if (!to.session.is_connected()) {
        message(out, "\nYou are not connected to the server.\n");
        return;
    }
    login_status state = to.frame.login_state();
    // Only a player who is logged in or creating a character is asked to confirm. Any other state
    // disconnects at once through the //disconnect client command.
    if (state == login_status::logged_in || state == login_status::creating_character)
        to.menus.verify_disconnect();
    else
        to.frame.process_command_line("//disconnect", false);
}

void clear_scrollback(const menu_targets &to, main_output_port &out)
{
    to.clearing.clear_main_output();
    to.clearing.clear_channels();
    out.begin_message();
    out.print("\n");
    out.print("\n");
    out.print("Scrollback cleared.\n");
    out.print("\n");
    out.refresh();
}

void open_web_link(const menu_targets &to, main_output_port &out, const web_link &link)
{
    // Nothing is printed when the browser cannot be launched; the link's message appears only on
    // success.
    if (!to.browser.launch_browser(web_link_url(link).c_str()))
        return;
    out.begin_message();
    out.print("\n");
    out.print(link.message);
    out.print("\n");
    out.refresh();
}

void default_colors(SkiffConfig &config)
{
    config.set_current_theme(1);
    config.set_current_background_theme(2);
    config.set_theme_bg_setting(3);
}

// Maps a palette entry to its scheme number, for example the GMud-style entry to 3. Any other id,
// including the default entry, gives 0.
int font_colors_of(int id)
{
    switch (id) {
    case menu_id::font_colors_zmud:
        return 2;
    case menu_id::font_colors_gmud:
        return 3;
    case menu_id::font_colors_bright:
        return 1;
    default:
        return 0;
    }
}

// The entries that are not simply an option's check or radio mark.
bool run_command(const menu_targets &to, main_output_port &out, SkiffConfig &config, int id, time_t now)
{
    switch (id) {
    case menu_id::connect: menu_connect(to, out); return true;
    case menu_id::disconnect: menu_disconnect(to, out); return true;
    case menu_id::trust_certificate: to.frame.process_command_line("//trust", false); return true;
    case menu_id::save_logfile: to.menus.menu_file_save_logfile(); return true;
    case menu_id::clear_scrollback: clear_scrollback(to, out); return true;
    case menu_id::save_and_quit: to.menus.menu_file_save_and_quit(); return true;
    // Flips the audio setting: when enabled it is set to 0, otherwise to 1.
    case menu_id::enable_sounds: config.SetSystemAudio(config.system_audio_enable() ? 0 : 1); return true;
    case menu_id::default_preferences: config.reset_char_config(); return true;
    case menu_id::default_colors: default_colors(config); return true;
    case menu_id::font_colors_default:
    case menu_id::font_colors_zmud:
    case menu_id::font_colors_gmud:
    // All four palette entries share one action and differ only in the scheme number.
    case menu_id::font_colors_bright: set_color_mode(config, to.looks, out, font_colors_of(id)); return true;
    case menu_id::bigger_font: to.view.bigger_font(); return true;
    case menu_id::smaller_font: to.view.smaller_font(); return true;
    case menu_id::change_font: to.menus.change_font(); return true;
    case menu_id::change_button_font: to.menus.change_button_font(); return true;
    case menu_id::automap: to.view.toggle_automap(); return true;
    case menu_id::docked_map: to.menus.toggle_automap_docked(); return true;
    // The three fixed automap scales: 15 for big, 11 for medium and 7 for small.
    case menu_id::big_map: to.menus.set_automap_size(15); return true;
    case menu_id::medium_map: to.menus.set_automap_size(11); return true;
    case menu_id::small_map: to.menus.set_automap_size(7); return true;
    case menu_id::increase_map: to.view.increase_automap_size(); return true;
    case menu_id::decrease_map: to.view.decrease_automap_size(); return true;
    case menu_id::keyboard_shortcuts: to.menus.show_keyboard_help(); return true;
    case menu_id::find: to.view.open_find(); return true;
    case menu_id::basic_commands: show_in_game_help(to, out, "help"); return true;
    case menu_id::more_commands: show_in_game_help(to, out, "help me"); return true;
    case menu_id::about: to.menus.show_version(); return true;
    case menu_id::vote_for_all: vote_for_all(config, to.browser, now); return true;
    case menu_id::voting_reminders:
        // The menu mark follows the value that the toggle returns.
        to.menus.set_voting_reminders_mark(toggle_voting_reminders(config, out, now));
        return true;
    // Unlisted ids fall through to run_menu_action's later checks.
    default: return false;
    }
}

}  // namespace

bool run_menu_action(const menu_targets &to, main_output_port &out, SkiffConfig &config, int id, time_t now)
{
    if (run_command(to, out, config, id, now))
        return true;
    if (const web_link *link = find_web_link(id)) {
        open_web_link(to, out, *link);
        return true;
    }
    // Vote entries form one contiguous id range, inclusive at both ends.
    if (id >= menu_id::vote_first && id <= menu_id::vote_last) {
        vote_for_entry(config, to.browser, id, now);
        return true;
    }
    // The option entries come last, and their result is the final answer, so an id no entry has
    // gives false.
    return xirr_menu_model::apply_option_entry(id, config);
}

void set_color_mode(SkiffConfig &config, client_looks &looks, main_output_port &out, int n)
{
    // The setting is stored before the palette changes. The message reads the palette's name from
    // looks, so it names the scheme just applied.
    config.set_font_colors_setting(n);
    looks.apply_palette(n);
    out.begin_message();
    out.print("\n");
    out.print("\n");
    out.print("Future text will now use ");
    out.print(looks.text.palette->name);
    out.print(" ansi colors.\n");
    out.print("\n");
    out.refresh();
}

void show_in_game_help(const menu_targets &to, main_output_port &out, const char *topic)
{
    // When logged in, the topic is sent to the server as a command line; otherwise the note
    // depends only on whether a connection exists.
    if (to.frame.login_state() == login_status::logged_in) {
        to.session.send_line(topic);
        return;
    }
    const char *note = to.session.is_connected() ? "\nSorry, but in-game help isn't available until after you have logged in."
                                           : "\nYou must be connected to the server to view the in-game help.";
    out.begin_message();
    out.print("\n");
    print_separator(out);
    out.print("\n");
    out.print(note);
    out.print("\n(The on-line help is the same, you could try there instead.)");
    out.print("\n");
    print_separator(out);
    out.print("\n");
    out.refresh();
}

int bigger_font_size(int size)
{
    return size + 1;
}

int smaller_font_size(int size)
{
    // For example, 4 gives 3, but 3 gives 0 because 3 - 1 = 2 is at or below the limit; any
    // smaller size also gives 0.
    return size - 1 <= 2 ? 0 : size - 1;
}

#include "app/xirr_menu_actions.h"

#include "app/web_links.h"
#include "app/xirr_command_processor.h"
#include "app/xirr_menu_model.h"
#include "config/skiff_config.h"
#include "ports/main_output_port.h"
#include "text/xirr_ansi_palette.h"

namespace {

void message(main_output_port &out, const char *text)
{
    out.begin_message();
    out.print(text);
    out.refresh();
}

void menu_connect(xirr_menu_host &host, main_output_port &out)
{
    if (host.is_connected())
        message(out, "\nYou are already connected to the server.\n");
    else
        host.process_command_line("connect", false);
}

void menu_disconnect(xirr_menu_host &host, main_output_port &out)
{
    if (!host.is_connected()) {
        message(out, "\nYou are not connected to the server.\n");
        return;
    }
    login_status state = host.login_state();
    if (state == login_status::logged_in || state == login_status::creating_character)
        host.verify_disconnect();
    else
        host.process_command_line("//disconnect", false);
}

void clear_scrollback(xirr_menu_host &host, main_output_port &out)
{
    host.clear_main_output();
    host.clear_channels();
    out.begin_message();
    out.print("\n");
    out.print("\n");
    out.print("Scrollback cleared.\n");
    out.print("\n");
    out.refresh();
}

void open_web_link(xirr_menu_host &host, main_output_port &out, const web_link &link)
{
    if (!host.launch_browser(web_link_url(link).c_str()))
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
bool run_command(xirr_menu_host &host, main_output_port &out, SkiffConfig &config, int id, time_t now)
{
    switch (id) {
    case menu_id::connect: menu_connect(host, out); return true;
    case menu_id::disconnect: menu_disconnect(host, out); return true;
    case menu_id::trust_certificate: host.process_command_line("//trust", false); return true;
    case menu_id::save_logfile: host.menu_file_save_logfile(); return true;
    case menu_id::clear_scrollback: clear_scrollback(host, out); return true;
    case menu_id::save_and_quit: host.menu_file_save_and_quit(); return true;
    case menu_id::enable_sounds: config.SetSystemAudio(config.system_audio_enable() ? 0 : 1); return true;
    case menu_id::default_preferences: config.reset_char_config(); return true;
    case menu_id::default_colors: default_colors(config); return true;
    case menu_id::font_colors_default:
    case menu_id::font_colors_zmud:
    case menu_id::font_colors_gmud:
    case menu_id::font_colors_bright: set_color_mode(config, out, font_colors_of(id)); return true;
    case menu_id::bigger_font: host.bigger_font(); return true;
    case menu_id::smaller_font: host.smaller_font(); return true;
    case menu_id::change_font: host.change_font(); return true;
    case menu_id::change_button_font: host.change_button_font(); return true;
    case menu_id::automap: host.toggle_automap(); return true;
    case menu_id::docked_map: host.toggle_automap_docked(); return true;
    case menu_id::big_map: host.set_automap_size(15); return true;
    case menu_id::medium_map: host.set_automap_size(11); return true;
    case menu_id::small_map: host.set_automap_size(7); return true;
    case menu_id::increase_map: host.increase_automap_size(); return true;
    case menu_id::decrease_map: host.decrease_automap_size(); return true;
    case menu_id::keyboard_shortcuts: host.show_keyboard_help(); return true;
    case menu_id::find: host.open_find(); return true;
    case menu_id::basic_commands: show_in_game_help(host, out, "help"); return true;
    case menu_id::more_commands: show_in_game_help(host, out, "help me"); return true;
    case menu_id::about: host.show_version(); return true;
    case menu_id::vote_for_all: vote_for_all(config, host, now); return true;
    case menu_id::voting_reminders:
        host.set_voting_reminders_mark(toggle_voting_reminders(config, out, now));
        return true;
    default: return false;
    }
}

}  // namespace

bool run_menu_action(xirr_menu_host &host, main_output_port &out, SkiffConfig &config, int id, time_t now)
{
    if (run_command(host, out, config, id, now))
        return true;
    if (const web_link *link = find_web_link(id)) {
        open_web_link(host, out, *link);
        return true;
    }
    if (id >= menu_id::vote_first && id <= menu_id::vote_last) {
        vote_for_entry(config, host, id, now);
        return true;
    }
    return xirr_menu_model::apply_option_entry(id, config);
}

void set_color_mode(SkiffConfig &config, main_output_port &out, int n)
{
    config.set_font_colors_setting(n);
    set_ansi_palette(n);
    out.begin_message();
    out.print("\n");
    out.print("\n");
    out.print("Future text will now use ");
    out.print(current_ansi_palette->name);
    out.print(" ansi colors.\n");
    out.print("\n");
    out.refresh();
}

void show_in_game_help(xirr_menu_host &host, main_output_port &out, const char *topic)
{
    if (host.login_state() == login_status::logged_in) {
        host.send_line(topic);
        return;
    }
    const char *note = host.is_connected() ? "\nSorry, but in-game help isn't available until after you have logged in."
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
    return size - 1 <= 2 ? 0 : size - 1;
}

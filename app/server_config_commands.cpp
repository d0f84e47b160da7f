/*
 * Handles a server config record by matching its first word against a table of commands, reading
 * the next word as enable, disable or flash and checking that the row takes it. Enable and disable
 * set the row's option to 1 or 0 through the config; flash on a row that can blink also sets the
 * option to 1 when the row has one, then asks the host to blink the row's target. Rejected
 * arguments are logged with the row's own message at warning level.
 */
#include "app/server_config_commands.h"

#include <string>

#include "config/skiff_config.h"
#include "support/debug_log.h"
#include "support/words.h"

namespace {

enum class argument { enable, disable, flash, bad };

// One row per command: the option that enable and disable set (none for
// the two that only blink), and what flash makes blink (none: flash is an
// error for it).
struct config_command {
    const char *word;
    const char *error;
    // The option is used only when has_option is set, so main_window and input_window never touch
    // theirs.
    bool has_option;
    char_option option;
    bool can_blink;
    // The target is used only when can_blink is set.
    blink_target target;
};

const config_command commands[] = {
    {"automap", "Error in xirr_mw::parse_cmd_automap(), bad command '%s'.\n", true, char_option::automap_display,
     true, blink_target::automap},
    {"hint_buttons", "Error in xirr_mw::parse_cmd_hint_buttons(), bad command '%s'.\n", true,
     char_option::hint_button_enable, true, blink_target::hint_buttons},
    {"fkey_buttons", "Error in xirr_mw::parse_cmd_fkey_buttons(), bad command '%s'.\n", true,
     char_option::fkey_button_display, false, blink_target::automap},
    {"status_bar", "Error in xirr_mw::parse_cmd_status_bar(), bad command '%s'.\n", true, char_option::hpbar_enable,
     true, blink_target::status_display},
    {"popup_buttons", "Error in xirr_mw::parse_cmd_popup_display(), bad command '%s'.\n", true,
     char_option::popup_display, true, blink_target::popup_buttons},
    {"main_window", "Error in xirr_mw::parse_cmd_main_display(), bad command '%s'.\n", false,
     char_option::keypad_walking, true, blink_target::main_window},
    {"input_window", "Error in xirr_mw::parse_cmd_input_window(), bad command '%s'.\n", false,
     char_option::keypad_walking, true, blink_target::input_window},
    {"direction_buttons", "Error in xirr_mw::parse_cmd_direction_buttons(), bad command '%s'.\n", true,
     char_option::direction_button_enable, false, blink_target::automap},
    {"exp_bar", "Error in xirr_mw::parse_cmd_exp_bar(), bad command '%s'.\n", true, char_option::exp_display, false,
     blink_target::automap},
};

argument read_argument(const char *word)
{
    if (word_equals(word, "enable") == 1)
        return argument::enable;
    if (word_equals(word, "disable") == 1)
        return argument::disable;
    if (word_equals(word, "flash") == 1)
        return argument::flash;
    return argument::bad;
}

// The argument word alone, for the error message.
std::string first_word_of(const char *text)
{
    std::string word;
    // Collects characters up to the first word end or NUL, so "on now" gives "on".
    for (const char *p = text; *p && !is_word_end(*p); p++)
        word += *p;
    return word;
}

// The automap shows or hides itself only when the value really changes.
void set_if_different(SkiffConfig &config, char_option option, int value)
{
    // Only automap is skipped on an equal value; other options are set even when unchanged.
    if (option == char_option::automap_display && config.get_option(option) == value)
        return;
    config.set_option(option, value);
}

bool run(config_command_host &host, SkiffConfig &config, const config_command &c, const char *word)
{
    argument a = read_argument(word);
    // Example: flash on fkey_buttons (cannot blink) fails, enable on main_window (no option)
    // fails, and a bad word fails for every row.
    bool takes = a == argument::flash ? c.can_blink : a != argument::bad && c.has_option;
    if (!takes) {
        if (debug_level >= log_warnings)
            debug_log(c.error, first_word_of(word).c_str());
        return false;
    }
    if (c.has_option)
        set_if_different(config, c.option, a == argument::disable ? 0 : 1);
    if (a == argument::flash)
        host.blink(c.target);
    return true;
}

}  // namespace

bool config_cmd_process(config_command_host &host, SkiffConfig &config, const char *payload)
{
    // Null and empty payloads are logged the same way.
    if (!payload || !payload[0]) {
        if (debug_level >= log_warnings)
            debug_log("Warning in xirr_mw::config_cmd_process() - got null string?\n");
        return false;
    }
    for (const config_command &c : commands) {
        // Rows are tried in order, and the first whose word matches the payload's first word runs.
        if (word_equals(payload, c.word) != 1)
            continue;
        const char *word = next_arg(payload);
        // A command word with nothing after it returns false without logging.
        if (!word || !word[0] || is_word_end(word[0]))
            return false;
        return run(host, config, c, word);
    }
    if (debug_level >= log_warnings)
        debug_log("Warning in xirr_mw::config_cmd_process() - got unknown command '%s'.\n", payload);
    return false;
}

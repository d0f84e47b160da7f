/*
 * Feeds the server's config commands through config_cmd_process against a default configuration,
 * and records which panels the host is asked to blink. A payload is a command word and an
 * argument. The word picks a character option and the argument picks its value: "disable" gives 0,
 * while "enable" and "flash" give 1, and "flash" also blinks the matching panel. A rejected
 * payload returns false, writes one log line and leaves every option as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/server_config_commands.h"
#include "config/skiff_config.h"
#include "tests/common/log_tail.h"

namespace {

// Stands in for the window and keeps every blink request in call order, so a test can compare the
// whole sequence.
struct recording_blinks : config_command_host {
    std::vector<blink_target> blinks;
    void blink(blink_target target) override { blinks.push_back(target); }
};

// Each test gets a fresh fixture, so the default config and an empty blink list are the starting
// point every time.
struct config_commands : testing::Test {
    SkiffConfig config;
    recording_blinks host;
    void SetUp() override { config.setup_default_config(nullptr); }
};

}  // namespace

// The rows show that the command word ignores case ("HINT_BUTTONS Disable") and that a trailing
// newline on the payload is accepted.
TEST_F(config_commands, each_command_sets_its_option_and_blinks_its_panel)
{
    struct row {
        const char *payload;
        char_option option;
        int value;
        std::vector<blink_target> blinks;
    } rows[] = {
        {"automap disable", char_option::automap_display, 0, {}},
        {"automap flash", char_option::automap_display, 1, {blink_target::automap}},
        {"HINT_BUTTONS Disable", char_option::hint_button_enable, 0, {}},
        {"hint_buttons flash", char_option::hint_button_enable, 1, {blink_target::hint_buttons}},
        {"fkey_buttons enable", char_option::fkey_button_display, 1, {}},
        {"status_bar disable", char_option::hpbar_enable, 0, {}},
        {"status_bar flash", char_option::hpbar_enable, 1, {blink_target::status_display}},
        {"popup_buttons disable", char_option::popup_display, 0, {}},
        {"popup_buttons flash", char_option::popup_display, 1, {blink_target::popup_buttons}},
        {"direction_buttons enable", char_option::direction_button_enable, 1, {}},
        {"exp_bar disable", char_option::exp_display, 0, {}},
        {"main_window flash", char_option::keypad_walking, 1, {blink_target::main_window}},
        {"input_window flash\n", char_option::keypad_walking, 1, {blink_target::input_window}},
    };
    for (const row &r : rows) {
        // Cleared for each row, so the comparison below sees only the blinks caused by that
        // payload.
        host.blinks.clear();
        EXPECT_TRUE(config_cmd_process(host, config, r.payload)) << r.payload;
        EXPECT_EQ(config.get_option(r.option), r.value) << r.payload;
        EXPECT_EQ(host.blinks, r.blinks) << r.payload;
    }
    // The status bar command is about the HP bars, not the status bar.
    EXPECT_EQ(config.get_status_bar(), 1);
}

// The log text must match exactly. A missing argument ("automap", "exp_bar ") fails silently. With
// extra words, the message names only the first argument word ('flash' in "exp_bar flash more").
TEST_F(config_commands, bad_commands_are_logged_and_change_nothing)
{
    struct row {
        const char *payload;
        const char *log;
    } rows[] = {
        {"", "Warning in xirr_mw::config_cmd_process() - got null string?\n"},
        {"sky_bar disable", "Warning in xirr_mw::config_cmd_process() - got unknown command 'sky_bar disable'.\n"},
        {"automapx enable", "Warning in xirr_mw::config_cmd_process() - got unknown command 'automapx enable'.\n"},
        {"automap on", "Error in xirr_mw::parse_cmd_automap(), bad command 'on'.\n"},
        {"hint_buttons enabled", "Error in xirr_mw::parse_cmd_hint_buttons(), bad command 'enabled'.\n"},
        {"fkey_buttons flash", "Error in xirr_mw::parse_cmd_fkey_buttons(), bad command 'flash'.\n"},
        {"status_bar blink", "Error in xirr_mw::parse_cmd_status_bar(), bad command 'blink'.\n"},
        {"popup_buttons x", "Error in xirr_mw::parse_cmd_popup_display(), bad command 'x'.\n"},
        {"main_window enable", "Error in xirr_mw::parse_cmd_main_display(), bad command 'enable'.\n"},
        {"input_window disable", "Error in xirr_mw::parse_cmd_input_window(), bad command 'disable'.\n"},
        {"direction_buttons flash", "Error in xirr_mw::parse_cmd_direction_buttons(), bad command 'flash'.\n"},
        {"exp_bar flash more", "Error in xirr_mw::parse_cmd_exp_bar(), bad command 'flash'.\n"},
        {"automap", ""},
        {"exp_bar ", ""},
    };
    // A copy of the character config taken before any bad payload, checked option by option at the
    // end.
    char_config before = *config.current_char_cfg;
    for (const row &r : rows) {
        // A new log_tail for each row, so its text holds only the messages from this one call.
        log_tail log;
        EXPECT_FALSE(config_cmd_process(host, config, r.payload)) << r.payload;
        EXPECT_EQ(log.text(), r.log);
    }
    log_tail log;
    // A null payload is reported with the same warning as an empty string.
    EXPECT_FALSE(config_cmd_process(host, config, nullptr));
    EXPECT_EQ(log.text(), "Warning in xirr_mw::config_cmd_process() - got null string?\n");
    // None of the rejected payloads, nor the null one, may have asked for a blink.
    EXPECT_TRUE(host.blinks.empty());
    // Goes over every option index from 0 to char_option_count - 1, so a stray write to any option
    // is caught and not just to the ones named in the rows.
    for (int i = 0; i < char_option_count; i++)
        EXPECT_EQ(config.get_option(static_cast<char_option>(i)), before.get(static_cast<char_option>(i))) << i;
}

// Only a change in the automap setting queues a status report. Setting the value it already holds
// queues nothing.
TEST_F(config_commands, automap_is_switched_only_when_it_differs)
{
    // The first take throws away any request left over from loading the defaults, so the checks
    // below see only what the commands cause.
    config.take_status_report_request();
    EXPECT_TRUE(config_cmd_process(host, config, "automap enable"));
    // Enabling queues no request, which means the default config already has automap enabled.
    EXPECT_FALSE(config.take_status_report_request());
    EXPECT_TRUE(config_cmd_process(host, config, "automap disable"));
    EXPECT_TRUE(config.take_status_report_request());
}

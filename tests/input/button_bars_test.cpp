/*
 * Drives the direction pad, the hint column and the function-key bar inside a real shown frame.
 * Records reach the bars through dispatch_tagged_data and a bar_host, which forwards decoded
 * records to whichever bar the test has attached. Clicks are made by sending a left-button down
 * and up straight to a button's event handler and then pumping events. bar_services records each
 * command with its echo flag, counts focus returns and reports a settable login state, while the
 * fake main output counts unlocks. Warnings are checked by reading the debug log file.
 */
#include <wx/app.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/null_frame_services.h"
#include "tests/common/null_tag_host.h"
#include "tests/input/input_recorders.h"
#include "draw/draw_context.h"
#include "draw/themes.h"
#include "input/xirr_command_button.h"
#include "input/xirr_direction_buttons.h"
#include "input/xirr_fkey_button.h"
#include "input/xirr_fkey_manager.h"
#include "input/xirr_hint_buttons.h"
#include "ports/record_registry.h"
#include "protocol/xirr_tag_dispatch.h"
#include "support/debug_log.h"
#include "tests/common/test_font.h"

namespace {

// Records what the bars ask of the main frame; the main output is the
// input host's fake.
class bar_services : public recording_host {
public:
    // Each entry is the command text followed by "|echo" or "|quiet", so a test checks text and
    // echo flag in one string.
    std::vector<std::string> commands;  // "text|echo"
    int focus_returns = 0;
    // Starts logged out; function keys check this before sending anything.
    login_status state = login_status::not_logged_in;
    // Runs before the command is recorded, as a command that reshapes the
    // bars would.
    std::function<void()> on_command;

    // The hook runs before the command is stored, so a test can change the bars in the middle of a
    // click and still see the whole command recorded.
    void process_command_line(const char *text, bool echo) override
    {
        if (on_command)
            on_command();
        commands.push_back(std::string(text) + (echo ? "|echo" : "|quiet"));
    }
    void transfer_focus_main() override { focus_returns++; }
    using recording_host::transfer_focus_main;
    login_status login_state() const override { return state; }
};

// The main frame's share of the records, as far as the bars are concerned:
// the dispatcher decodes each record and the bars do the rest.
class bar_host : public xirr_tag_host, public null_frame_services {
public:
    // Each test sets only the bar whose records it sends.
    xirr_direction_buttons *pad = nullptr;
    xirr_hint_buttons *hints = nullptr;
    xirr_fkey_manager *keys = nullptr;
    // -1 means no mask has arrived; each mask is kept here for checks and also passed to the pad.
    int exit_mask = -1;

    void set_direction_buttons(bool on) override
    {
        if (on)
            pad->directions_on();
        else
            pad->directions_off();
    }
    void set_exit_mask(int mask) override
    {
        exit_mask = mask;
        pad->set_exit_mask(mask);
    }
    bool clear_hints() override
    {
        hints->clear_hints();
        return true;
    }
    // The bars register their own records here.
    record_registry records;

    // The remaining host services do nothing; these tests observe only the bars.
    void set_frame_title(const char *) override {}
    void select_character_config(const char *) override {}
    void note_login_time() override {}
    void select_history_set(history_set) override {}
    void apply_automap_visibility() override {}
    void show_logged_in_panels() override {}
    void set_normal_input() override {}
    void relayout_frame(bool) override {}
    void request_status_report() override {}
    bool colorflash_enabled() override { return false; }
    void parse_colorflash(const char *) override {}
    void show_ping_time(long long) override {}
    bool divert_to_popup(const char *, bool) override { return false; }
    void undivert() override {}
    void unappend() override {}

    // What only the connection asks of the host.
    void show_connect_hints() override {}
    void direction_buttons_off() override {}
    void show_logged_out_panels() override {}
    void clear_automap() override {}
    void close_popup_windows() override {}
    void check_vote_reminder() override {}
};

// Sends one named record through the dispatcher with a fresh fake output and session; the payload
// length comes from strlen, so the payload ends at its first NUL.
void record(bar_host &host, const char *name, const char *payload)
{
    fake_main_output output;
    null_tag_session session;
    dispatch_tagged_data(host, session.ports(), host.records, output, name, payload, static_cast<int>(std::strlen(payload)));
}

class button_bars_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The theme tables are built before the blue button theme is chosen from them.
        build_theme_tables();
        switch_button_theme(looks, theme_value_blue);
        // Both fonts point at the fixture's test_font, which is declared before looks and so
        // outlives it.
        looks.label_font = &font;
        looks.key_font = &font;
        frame = new wxFrame(nullptr, wxID_ANY, "bars", wxDefaultPosition, wxSize(800, 600));
        frame->Show();
    }
    void TearDown() override
    {
        // Destroy only schedules deletion of the frame; the pump lets the deletion and its pending
        // events run before the next test.
        frame->Destroy();
        pump();
    }
    void pump()
    {
        // Yield(true) does nothing, without an error, if the loop is already yielding; five rounds
        // let deferred layout and repaints settle.
        for (int i = 0; i < 5; i++)
            wxTheApp->Yield(true);
    }
    // Sends the events straight to the window's handler without going through the display, then
    // pumps so that any effects become visible.
    void click(wxWindow *w)
    {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(down);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(up);
        pump();
    }
    std::string log_text()
    {
        std::ifstream f(debug_file_path());
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }

    test_font font;
    draw_context looks;
    bar_services services;
    // Declared after services and looks, so both already exist when the links are built from them.
    button_bar_links links{services, services.output, looks};
    wxFrame *frame = nullptr;
};

} // namespace

TEST_F(button_bars_test, dirs_record_lights_the_exits_and_every_button_sends_its_command)
{
    xirr_direction_buttons pad(frame, links);
    pad.init_directions();
    pad.set_rect(10, 20, 97, 130);
    pad.set_visible(true);
    // Before any dirs record arrives, every direction button is disabled.
    for (int i = 0; i < direction_button_count; i++)
        EXPECT_EQ(pad.button(i)->get_button_state(), button_disabled);
    // A disabled pad ignores clicks entirely.
    click(pad.button(1));
    EXPECT_TRUE(services.commands.empty());

    bar_host host;
    host.pad = &pad;
    // The record switches the pad on and sets the exit mask to 0x101, that is, bits 0x001 and
    // 0x100.
    record(host, "dirs", "on IB");
    EXPECT_EQ(host.exit_mask, 0x101);
    for (int i = 0; i < direction_button_count; i++) {
        const direction_button_entry &entry = direction_buttons_table[i];
        xirr_command_button *b = pad.button(i);
        // A button with no exit bit is always lit; any other button is lit only if its bit is in
        // the mask.
        bool want_lit = entry.exit_bit == 0 || entry.exit_bit == 0x001 || entry.exit_bit == 0x100;
        EXPECT_EQ(b->get_lit(), want_lit ? 1 : 0) << entry.label;
        EXPECT_STREQ(b->get_label(), entry.label);
        // Each button's table position is offset by the pad's origin (10, 20); a table entry at
        // (0, 0) lands at (10, 20).
        EXPECT_EQ(b->GetPosition(), wxPoint(10 + entry.place.x, 20 + entry.place.y)) << entry.label;
        EXPECT_EQ(b->GetSize(), wxSize(entry.place.width, entry.place.height)) << entry.label;
        click(b);
        ASSERT_FALSE(services.commands.empty());
        EXPECT_EQ(services.commands.back(), std::string(entry.command) + "|echo");
    }
    // There are 11 buttons; each click gives one echoed command, one return of focus and one
    // unlock of the output.
    EXPECT_EQ(services.commands.size(), 11u);
    EXPECT_EQ(services.focus_returns, 11);
    EXPECT_EQ(services.output.unlocks, 11);

    // Switching off keeps the lighting; only a mask changes it.
    record(host, "dirs", "off");
    // Switched off, the pad is disabled again but keeps its lighting from the last mask.
    EXPECT_EQ(pad.button(1)->get_button_state(), button_disabled);
    EXPECT_EQ(pad.button(1)->get_lit(), 1);
    record(host, "dirs", "on AA");
    EXPECT_EQ(pad.button(1)->get_lit(), 0);
    EXPECT_EQ(pad.button(direction_out_button)->get_lit(), 1);
}

TEST_F(button_bars_test, hint_column_after_a_disconnect_and_hint_records)
{
    xirr_hint_buttons hints(frame, links);
    bar_host host;
    host.hints = &hints;
    // The column registers its own record handlers in the host's registry before any record is
    // sent.
    hints.handle_records(host.records);
    hints.set_rect(5, 100, 97, 420);
    record(host, "bclear", "");
    hints.show_connect_hints();
    pump();
    EXPECT_TRUE(hints.button(0)->IsShown());
    // The column starts 16 below its top edge: 100 + 16 = 116. Buttons are 26 high.
    EXPECT_EQ(hints.button(0)->GetPosition(), wxPoint(5, 116));
    EXPECT_EQ(hints.button(0)->GetSize(), wxSize(97, 26));
    EXPECT_TRUE(hints.button(11)->IsShown());
    // Hidden buttons take no space. Each shown button sits 49 (33 + 16) below the one before, so
    // Quit lands at 116 + 49 = 165.
    EXPECT_EQ(hints.button(11)->GetPosition(), wxPoint(5, 165));
    EXPECT_STREQ(hints.button(0)->get_label(), "Connect");
    EXPECT_STREQ(hints.button(0)->get_command(), "connect");
    EXPECT_EQ(hints.button(0)->get_lit(), 1);
    EXPECT_STREQ(hints.button(11)->get_label(), "Quit");
    EXPECT_STREQ(hints.button(11)->get_command(), "quit");
    EXPECT_EQ(hints.button(11)->get_lit(), 1);
    for (int i = 1; i < 11; i++)
        EXPECT_FALSE(hints.button(i)->IsShown()) << i;
    click(hints.button(11));
    EXPECT_EQ(services.commands.back(), "quit|echo");

    // Hint numbers start at 1, so "b3" sets the button at index 2. It is shown between Connect and
    // Quit, which moves Quit down a further 49 to 214.
    record(host, "b3", "Look\nlook around");
    EXPECT_STREQ(hints.button(2)->get_label(), "Look");
    EXPECT_STREQ(hints.button(2)->get_command(), "look around");
    EXPECT_EQ(hints.button(2)->get_button_state(), button_normal);
    EXPECT_EQ(hints.button(2)->get_lit(), 1);
    EXPECT_EQ(hints.button(2)->GetPosition(), wxPoint(5, 100 + 16 + 33 + 16));
    EXPECT_EQ(hints.button(11)->GetPosition(), wxPoint(5, 100 + 16 + 33 + 16 + 33 + 16));

    // A tag with text after the number is refused, and the command stays as it was.
    record(host, "b3t", "Other\nother");
    EXPECT_STREQ(hints.button(2)->get_command(), "look around");
    record(host, "b13", "Other\nother");
    EXPECT_NE(log_text().find("requested button number 13 is bogus"), std::string::npos);

    // The label alone removes the button and the column closes the gap.
    record(host, "b3", "Look");
    EXPECT_EQ(hints.button(2)->get_button_state(), button_disabled);
    EXPECT_EQ(hints.button(2)->get_lit(), 0);
    EXPECT_FALSE(hints.button(2)->IsShown());
    EXPECT_EQ(hints.button(11)->GetPosition(), wxPoint(5, 165));

    // A hidden column still takes new buttons, but shows them only once it is made visible again.
    hints.set_visible(false);
    EXPECT_FALSE(hints.button(0)->IsShown());
    hints.setup_button("b5", "Sit\nsit");
    EXPECT_FALSE(hints.button(4)->IsShown());
    hints.set_visible(true);
    EXPECT_TRUE(hints.button(4)->IsShown());
    hints.flash_hints();
    EXPECT_TRUE(hints.button(7)->is_animating());
}

TEST_F(button_bars_test, function_keys_take_captions_and_send_their_names_only_when_logged_in)
{
    xirr_fkey_manager keys(frame, links);
    bar_host host;
    host.keys = &keys;
    keys.handle_records(host.records);
    // The bar is 400 wide and 46 high at y = 500. Buttons are 41 square and inset 3, with a step
    // of 44: the eighth button ends at 3 + 7 * 44 + 41 = 352.
    keys.set_rect(0, 500, 400, 46);
    keys.set_visible(true);
    EXPECT_EQ(keys.button(0)->GetPosition(), wxPoint(3, 503));
    EXPECT_EQ(keys.button(7)->GetRect().GetRight() + 1, 352);
    EXPECT_EQ(keys.button(7)->GetSize(), wxSize(41, 41));

    // The caption comes from the third line of the payload; "bf2" fills the button at index 1 and
    // makes it active.
    record(host, "bf2", "\n\nHeal");
    EXPECT_STREQ(keys.button(1)->get_caption(), "Heal");
    EXPECT_EQ(keys.button(1)->get_active(), 1);
    EXPECT_STREQ(keys.button(1)->get_first_line(), "Heal");
    // 41 pixels hold six test-font characters a line.
    record(host, "bf3", "Cast magic missile");
    EXPECT_STREQ(keys.button(2)->get_first_line(), "Cast");
    EXPECT_STREQ(keys.button(2)->get_second_line(), "magic");
    // An empty payload clears the caption and makes the key inactive.
    record(host, "bf2", "");
    EXPECT_STREQ(keys.button(1)->get_caption(), "");
    EXPECT_EQ(keys.button(1)->get_active(), 0);
    // Number 9 is refused without a warning, while 13 is logged as bogus.
    record(host, "bf9", "Nine");
    record(host, "bf13", "Thirteen");
    EXPECT_NE(log_text().find("Warning in xirr_fkey_manager::setup_button(), requested button number 13 is bogus.  Ignoring.\n"),
              std::string::npos);

    // When logged out, a click sends nothing but still returns focus to the main window.
    services.state = login_status::not_logged_in;
    click(keys.button(3));
    EXPECT_TRUE(services.commands.empty());
    EXPECT_EQ(services.focus_returns, 1);
    services.state = login_status::logged_in;
    click(keys.button(3));
    ASSERT_EQ(services.commands.size(), 1u);
    // Button index 3 sends its name "f04", quietly; the output is unlocked on each click whether
    // or not a command was sent.
    EXPECT_EQ(services.commands[0], "f04|quiet");
    EXPECT_EQ(services.focus_returns, 2);
    EXPECT_EQ(services.output.unlocks, 2);

    // Going inactive keeps the captions for the next login.
    keys.set_keys_active(0);
    EXPECT_EQ(keys.button(2)->get_active(), 0);
    EXPECT_STREQ(keys.button(2)->get_caption(), "Cast magic missile");
    keys.set_keys_active(1);
    EXPECT_EQ(keys.button(2)->get_active(), 1);
}

TEST_F(button_bars_test, a_command_that_clears_the_column_still_runs_whole)
{
    xirr_hint_buttons hints(frame, links);
    hints.set_rect(0, 0, 97, 420);
    hints.clear_hints();
    hints.show_connect_hints();
    // "connect" opens a connection, and opening one clears the hint column.
    services.on_command = [&] { hints.clear_hints(); };
    click(hints.button(0));
    ASSERT_EQ(services.commands.size(), 1u);
    EXPECT_EQ(services.commands[0], "connect|echo");
    EXPECT_STREQ(hints.button(0)->get_command(), "");
}

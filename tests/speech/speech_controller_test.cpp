/*
 * Tests speech_controller through recording_speech_port, which records each port call as a string
 * such as "open", "cancel", "say text: ..." or "say important: ...". Lines are queued and only
 * spoken on tick(ms). A flood is cut to a count and the newest lines. A review cursor walks the
 * main output, and channel keys read recent channel lines. The tests also cover the health alarm,
 * reporting of a failed port, and a review kept while speech is off that matches one kept while
 * speaking.
 */
#include "speech/speech_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/recording_speech_port.h"

namespace {

using calls = std::vector<std::string>;

// Speech is turned on and the resulting "open" call is cleared, so tests see only what follows.
struct speaking_controller {
    speaking_controller() : c(port)
    {
        c.set_speaking(true);
        port.calls.clear();
    }
    recording_speech_port port;
    speech_controller c;
};

}  // namespace

TEST(speech_controller, main_lines_are_spoken_in_order_at_the_next_tick_without_blanks_or_separators)
{
    speaking_controller s;
    s.c.main_line("You are standing in a quiet glade.");
    // Blank lines and separator lines are dropped before they are spoken.
    s.c.main_line("");
    s.c.main_line("=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=");
    s.c.main_line("A training spirit floats here.");
    EXPECT_TRUE(s.port.calls.empty());
    s.c.tick(1000);
    EXPECT_EQ(s.port.calls, (calls{"say text: You are standing in a quiet glade.",
                                   "say text: A training spirit floats here."}));
}

TEST(speech_controller, says_nothing_while_off_and_opens_the_port_when_turned_on)
{
    recording_speech_port port;
    speech_controller c(port);
    c.main_line("unheard");
    c.tick(0);
    EXPECT_TRUE(port.calls.empty());
    c.set_speaking(true);
    // The first on opens the port, a repeated on only cancels, and off closes it.
    c.set_speaking(true);
    c.set_speaking(false);
    EXPECT_EQ(port.calls, (calls{"open", "cancel", "close"}));
    // The line taken while speech was off is still kept for review.
    EXPECT_EQ(c.review_lines().size(), 1u);
}

TEST(speech_controller, client_messages_are_important_and_channel_text_follows_its_switch)
{
    speaking_controller s;
    // Lines between begin and end of a client message are said as important.
    s.c.begin_client_message();
    s.c.main_line("Connection to the server lost.");
    s.c.end_client_message();
    s.c.channel_line("gossip", "Bob gossips 'hello'");
    s.c.set_channel_spoken("ooc", false);
    s.c.channel_line("ooc", "Ann says out of character 'brb'");
    // The channel window's copy in the main output is not said twice.
    s.c.set_channel_divert(true);
    s.c.main_line("Bob gossips 'hello'");
    s.c.set_channel_divert(false);
    s.c.main_line("The spirit hits you.");
    s.c.tick(0);
    EXPECT_EQ(s.port.calls, (calls{"say important: Connection to the server lost.",
                                   "say text: Bob gossips 'hello'", "say text: The spirit hits you."}));
    EXPECT_TRUE(s.c.options().channel_muted("ooc"));
    s.c.set_channel_spoken("ooc", true);
    s.c.channel_line("ooc", "Ann is back");
    s.c.tick(10);
    EXPECT_EQ(s.port.calls.back(), "say text: Ann is back");
}

// 10000 lines in one tick become a cancel, then 9997 skipped, then the last three: 9997 + 3 =
// 10000.
TEST(speech_controller, a_flood_is_cut_to_a_count_and_the_newest_lines)
{
    speaking_controller s;
    for (int i = 1; i <= 10000; i++)
        s.c.main_line(("line " + std::to_string(i)).c_str());
    s.c.tick(0);
    EXPECT_EQ(s.port.calls, (calls{"cancel", "say text: 9997 lines skipped", "say text: line 9998",
                                   "say text: line 9999", "say text: line 10000"}));
    // A few lines after the flood are spoken as they come.
    s.port.calls.clear();
    s.c.main_line("calm again");
    s.c.tick(20);
    EXPECT_EQ(s.port.calls, (calls{"say text: calm again"}));
}

TEST(speech_controller, a_steady_stream_faster_than_speech_is_cut_too)
{
    speaking_controller s;
    for (int i = 0; i < 15; i++)
        s.c.main_line("first burst");
    s.c.tick(0);
    EXPECT_EQ(s.port.calls.size(), 15u);
    s.port.calls.clear();
    for (int i = 1; i <= 15; i++)
        s.c.main_line(("second " + std::to_string(i)).c_str());
    // The second burst of 15 comes 20 ms after the first, inside the flood window, so it is cut:
    // 12 skipped + 3 = 15.
    s.c.tick(20);
    EXPECT_EQ(s.port.calls, (calls{"cancel", "say text: 12 lines skipped", "say text: second 13",
                                   "say text: second 14", "say text: second 15"}));
    // Once the window has passed, 15 lines are spoken whole again.
    s.port.calls.clear();
    for (int i = 0; i < 15; i++)
        s.c.main_line("later");
    // The tick is one millisecond past the window measured from the second burst.
    s.c.tick(20 + speech_controller::flood_window_ms + 1);
    EXPECT_EQ(s.port.calls.size(), 15u);
    EXPECT_EQ(s.port.calls.front(), "say text: later");
}

TEST(speech_controller, important_lines_survive_a_flood)
{
    speaking_controller s;
    for (int i = 0; i < 30; i++)
        s.c.main_line("spam");
    s.c.begin_client_message();
    s.c.main_line("You are not connected to the server.");
    s.c.end_client_message();
    s.c.tick(0);
    // The important line is said first, and the 30 spam lines are cut as 27 skipped + 3.
    EXPECT_EQ(s.port.calls, (calls{"cancel", "say important: You are not connected to the server.",
                                   "say text: 27 lines skipped", "say text: spam", "say text: spam",
                                   "say text: spam"}));
}

TEST(speech_controller, stop_and_enter_drop_what_waits)
{
    speaking_controller s;
    s.c.main_line("pending");
    // stop drops the queued line, so only the cancel is heard.
    s.c.stop();
    s.c.tick(0);
    EXPECT_EQ(s.port.calls, (calls{"cancel"}));

    s.port.calls.clear();
    s.c.main_line("pending");
    // command_entered drops waiting lines while enter_cancels is on.
    s.c.command_entered();
    s.c.tick(0);
    EXPECT_EQ(s.port.calls, (calls{"cancel"}));

    speech_options o = s.c.options();
    o.enter_cancels = false;
    s.c.set_options(o);
    s.port.calls.clear();
    s.c.main_line("kept");
    s.c.command_entered();
    s.c.tick(0);
    EXPECT_EQ(s.port.calls, (calls{"say text: kept"}));
}

TEST(speech_controller, the_review_cursor_walks_the_main_output_lines)
{
    speaking_controller s;
    s.c.main_line("Alpha");
    s.c.main_line("Beta");
    s.c.main_line("Gamma");
    s.c.tick(0);
    s.port.calls.clear();
    const struct {
        // A pointer to a member function lets one table drive all four review keys.
        void (speech_controller::*key)();
        const char *said;
    } steps[] = {
        {&speech_controller::review_back, "Beta"},     {&speech_controller::review_back, "Alpha"},
        {&speech_controller::review_back, "top"},      {&speech_controller::review_forward, "Beta"},
        {&speech_controller::review_forward, "Gamma"}, {&speech_controller::review_forward, "bottom"},
        {&speech_controller::review_oldest, "Alpha"},  {&speech_controller::review_newest, "Gamma"},
        {&speech_controller::review_back, "Beta"},
    };
    for (const auto &step : steps) {
        s.port.calls.clear();
        (s.c.*step.key)();
        EXPECT_EQ(s.port.calls, (calls{"cancel", std::string("say text: ") + step.said}));
    }
    // New text does not move a cursor that is reading back.
    s.c.main_line("Delta");
    s.port.calls.clear();
    s.c.review_forward();
    // The cursor was left on Beta, so forward reaches Gamma, not the new Delta.
    EXPECT_EQ(s.port.calls.back(), "say text: Gamma");
}

TEST(speech_controller, review_with_no_text_and_after_clearing)
{
    speaking_controller s;
    s.c.review_back();
    EXPECT_EQ(s.port.calls.back(), "say text: no text");
    s.c.main_line("something");
    // Clearing the main output empties the review, so even review_newest finds no text.
    s.c.main_output_cleared();
    s.c.review_newest();
    EXPECT_EQ(s.port.calls.back(), "say text: no text");
}

TEST(speech_controller, channel_keys_read_the_last_nine_lines_newest_first)
{
    speaking_controller s;
    for (int i = 1; i <= 12; i++)
        s.c.channel_line("gossip", ("gossip " + std::to_string(i)).c_str());
    s.c.channel_line("tell", "Ann tells you 'hi'");
    const struct {
        const char *channel;
        int n;
        const char *said;
    } cases[] = {
        {"gossip", 1, "gossip 12"}, {"gossip", 9, "gossip 4"},         {"(all)", 1, "Ann tells you 'hi'"},
        {"", 2, "gossip 12"},       {"tell", 2, "no line 2"},          {"auction", 1, "no line 1"},
    };
    for (const auto &c : cases) {
        s.c.speak_channel_line(c.channel, c.n);
        EXPECT_EQ(s.port.calls.back(), std::string("say text: ") + c.said) << c.channel << " " << c.n;
    }
}

TEST(speech_controller, the_health_alarm_speaks_once_per_fall)
{
    speaking_controller s;
    // The alarm is off by default, so this low value says nothing.
    s.c.health(40, 250);  // alarm off
    speech_options o = s.c.options();
    o.health_alarm = true;
    s.c.set_options(o);
    s.c.health(250, 250);
    // The alarm fires below a quarter of max hp. It then stays silent until hp rises again, so 40
    // is not said, and the rise to 200 lets 10 be said.
    s.c.health(63, 250);  // a quarter is 62.5
    s.c.health(62, 250);
    s.c.health(40, 250);
    s.c.health(200, 250);
    s.c.health(10, 250);
    s.c.health(-1, 1);
    EXPECT_EQ(s.port.calls, (calls{"say important: health low, hp 62 of 250",
                                   "say important: health low, hp 10 of 250"}));
}

TEST(speech_controller, a_failed_service_is_reported_once_and_tried_again_when_turned_on)
{
    speaking_controller s;
    std::vector<std::string> notes;
    s.c.set_reporter([&](const char *note) { notes.push_back(note); });
    // While failure is set, the port records no calls.
    s.port.failure = "could not connect to speech-dispatcher";
    s.c.main_line("lost");
    s.c.tick(0);
    // A second tick after the failure does not repeat the note.
    s.c.tick(50);
    EXPECT_EQ(notes, (calls{"\nSpeech is not available (could not connect to speech-dispatcher). "
                            "Type //speech on to try again.\n"}));
    EXPECT_TRUE(s.port.calls.empty());
    s.c.set_speaking(false);
    // Turning speech off and on again opens the port anew.
    s.c.set_speaking(true);
    EXPECT_EQ(s.port.calls.back(), "open");
}

// Lines taken while speech is off are made review lines only when needed;
// the review must be the one a controller that spoke all along keeps: the
// same lines, the same limit, the same cursor.
TEST(speech_controller, the_review_kept_while_silent_is_the_review_kept_while_speaking)
{
    // Every seventh line is blank, other multiples of eleven are separators, and the remaining
    // lines hold a double space.
    auto line = [](int i) -> std::string {
        if (i % 7 == 0)
            return "";
        if (i % 11 == 0)
            return "=-=-=-=-=-=";
        return "The spirit hits you  (" + std::to_string(i) + ")";
    };
    // The counts include 0 and values on both sides of 5000 and of 20000. At 26003 the review is
    // held to 5000 lines.
    for (int count : {0, 3, 4999, 5000, 5001, 6411, 19999, 20000, 26003}) {
        SCOPED_TRACE(count);
        recording_speech_port silent_port;
        speech_controller silent(silent_port);
        speaking_controller spoken;
        // Both start reading back three lines from the newest, then the text
        // goes on: the cursor stays on its line until that line leaves.
        for (int i = 1; i <= 10; i++) {
            silent.main_line(line(i).c_str());
            spoken.c.main_line(line(i).c_str());
        }
        for (int k = 0; k < 3; k++) {
            silent.review_back();
            spoken.c.review_back();
        }
        for (int i = 11; i < 11 + count; i++) {
            silent.main_line(line(i).c_str());
            spoken.c.main_line(line(i).c_str());
        }
        ASSERT_EQ(silent.review_lines(), spoken.c.review_lines());
        if (count == 26003) {
            EXPECT_EQ(silent.review_lines().size(), 5000u);
        }
        // The silent controller is turned on and the speaking one flushes its queue. Then one
        // forward key on each must produce the same cancel and line.
        silent.set_speaking(true);
        spoken.c.tick(0);
        silent_port.calls.clear();
        spoken.port.calls.clear();
        silent.review_forward();
        spoken.c.review_forward();
        EXPECT_EQ(silent_port.calls, spoken.port.calls);
        EXPECT_EQ(silent_port.calls.size(), 2u);
    }
    recording_speech_port port;
    speech_controller c(port);
    c.main_line("Gone with the clear");
    c.main_output_cleared();
    c.main_line("Kept  after\tit");
    // The line before the clear is gone, and runs of spaces and tabs are collapsed to a single
    // space.
    EXPECT_EQ(c.review_lines(), (std::deque<std::string>{"Kept after it"}));
}

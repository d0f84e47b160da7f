// The speech port and controller against a real speech-dispatcher of the
// test's own (tests/common/private_speech_dispatcher.h).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "panels/xirr_status_display_model.h"
#include "speech/panel_speech.h"
#include "speech/speech_controller.h"
#include "speech/speechd_speech_port.h"
#include "tests/common/private_speech_dispatcher.h"
#include "tests/common/poll_until.h"
#include "tests/text/text_fixture.h"

namespace {

using lines = std::vector<std::string>;

// Uses a steady clock, so tick times only move forward even if the wall clock is changed.
long long now_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A main output whose completed lines go to speech, as the main window's do.
class speaking_display : public xirr_ansi_display_core {
public:
    speaking_display(xirr_textctrl_core *view, speech_controller &speech) : xirr_ansi_display_core(view), speech_(speech) {}
    // Gets each completed line after the display has taken out the colour codes, and hands it to
    // the controller as main output.
    void on_line(const char *text) override { speech_.main_line(text); }

private:
    speech_controller &speech_;
};

// Matches whole spoken lines only, not substrings.
bool contains(const lines &spoken, const std::string &text)
{
    for (const std::string &l : spoken)
        if (l == text)
            return true;
    return false;
}

// Ticks the controller until the condition holds or wait_ms passed.
bool tick_until(speech_controller &c, const std::function<bool()> &done, int wait_ms)
{
    // Each poll, one every 20 ms, ticks the controller before checking, so queued speech keeps
    // moving while the test waits.
    return poll_until(
        [&] {
            c.tick(now_ms());
            return done();
        },
        wait_ms, 20);
}

// A private speech-dispatcher and a controller speaking through it.
class speech_service : public testing::Test {
protected:
    // The speech-dispatcher address is set before the port and controller are made, and
    // set_speaking(true) turns speech on for every fixture test.
    void SetUp() override
    {
        ASSERT_TRUE(service.start());
        address_ = std::make_unique<scoped_speechd_address>(service.address());
        port_ = std::make_unique<speechd_speech_port>();
        speech_ = std::make_unique<speech_controller>(*port_);
        speech_->set_speaking(true);
    }
    void TearDown() override
    {
        // The controller was built on *port_, so it goes first and the port never goes while
        // something still refers to it.
        speech_.reset();
        port_.reset();
        address_.reset();
    }

    private_speech_dispatcher service;
    std::unique_ptr<scoped_speechd_address> address_;
    std::unique_ptr<speechd_speech_port> port_;
    std::unique_ptr<speech_controller> speech_;
};

}  // namespace

TEST_F(speech_service, game_text_is_spoken_in_order_without_colour_codes)
{
    speech_controller &speech = *speech_;
    text_view_fixture f;
    speaking_display out(&f.view, speech);

    // The blank line and the line of only =- rules are not spoken. "The training spirit " and
    // "hits you." are split by colour codes yet become the one line "The training spirit hits
    // you.".
    const std::string text = "\x1b[1m\x1b[31mThe training spirit \x1b[0m\x1b[37mhits you.\n\n"
                             "\x1b[1m\x1b[33m=-=-=-=-=-=-=-=-=-=-=-=-=-=\x1b[0m\n"
                             "You say 'hello there'\nObvious exits: north, east.\n";
    out.write_ansi_data(text.data(), static_cast<int>(text.size()));
    speech.tick(now_ms());
    ASSERT_TRUE(service.wait_for_line("Obvious exits: north, east.", 10000));
    // A client message is "important": the service says it before any game
    // text that still waits (and drops that text).
    speech.begin_client_message();
    // Written between begin_client_message and end_client_message, the text counts as a client
    // message rather than game text.
    out.show_text("\nConnection to the server lost.\n");
    speech.end_client_message();
    speech.tick(now_ms());
    ASSERT_TRUE(service.wait_for_line("Connection to the server lost.", 10000));
    EXPECT_EQ(service.spoken(), (lines{"The training spirit hits you.", "You say 'hello there'",
                                       "Obvious exits: north, east.", "Connection to the server lost."}));
}

TEST_F(speech_service, channel_switches_are_honoured)
{
    speech_controller &speech = *speech_;
    // The first auction line is dropped, not held back. After auction is switched back on, only
    // the new auction line is spoken after the gossip.
    speech.set_channel_spoken("auction", false);
    speech.channel_line("auction", "Rex auctions a rusty sword.");
    speech.channel_line("gossip", "Ann gossips 'hello all'");
    speech.tick(now_ms());
    ASSERT_TRUE(service.wait_for_line("Ann gossips 'hello all'", 10000));
    speech.set_channel_spoken("auction", true);
    speech.channel_line("auction", "Rex auctions a shiny shield.");
    speech.tick(now_ms());
    ASSERT_TRUE(service.wait_for_line("Rex auctions a shiny shield.", 10000));
    EXPECT_EQ(service.spoken(), (lines{"Ann gossips 'hello all'", "Rex auctions a shiny shield."}));
}

TEST_F(speech_service, a_flood_of_ten_thousand_lines_catches_up_with_the_newest)
{
    speech_controller &speech = *speech_;
    text_view_fixture f;
    speaking_display out(&f.view, speech);
    // The burst arrives over several ticks, as socket reads bring it.
    for (int chunk = 0; chunk < 10; chunk++) {
        std::string text;
        for (int i = 1; i <= 1000; i++)
            text += "\x1b[32mflood line " + std::to_string(chunk * 1000 + i) + "\x1b[0m\n";
        out.write_ansi_data(text.data(), static_cast<int>(text.size()));
        speech.tick(now_ms());
    }
    ASSERT_TRUE(service.wait_for_line("flood line 10000", 10000));
    lines spoken = service.spoken();
    // Far fewer than the 10000 lines are spoken. The list must hold the skip notice and end with
    // the newest line.
    EXPECT_LT(spoken.size(), 50u);
    EXPECT_TRUE(contains(spoken, "997 lines skipped"));
    EXPECT_EQ(spoken.back(), "flood line 10000");
}

TEST_F(speech_service, stopping_drops_what_waits)
{
    speech_controller &speech = *speech_;
    for (const char *l : {"first", "second", "third"})
        speech.main_line(l);
    // None of the three queued lines has been ticked out yet, so stop drops all of them and only
    // the line after it is heard.
    speech.stop();
    speech.main_line("after the stop");
    speech.tick(now_ms());
    ASSERT_TRUE(service.wait_for_line("after the stop", 10000));
    EXPECT_EQ(service.spoken(), lines{"after the stop"});
}

TEST(speech_service_life, the_service_dying_is_reported_once_and_speech_comes_back_when_turned_on)
{
    auto service = std::make_unique<private_speech_dispatcher>();
    ASSERT_TRUE(service->start());
    auto address = std::make_unique<scoped_speechd_address>(service->address());
    speechd_speech_port port;
    speech_controller speech(port);
    std::vector<std::string> notes;
    speech.set_reporter([&](const char *note) { notes.push_back(note); });
    speech.set_speaking(true);
    speech.main_line("before");
    speech.tick(now_ms());
    ASSERT_TRUE(service->wait_for_line("before", 10000));

    service->stop();
    // The game goes on: lines keep coming and nothing blocks.
    int said = 0;
    // Keeps feeding new lines until the reporter gets its first note. The lambda returns true
    // then, and poll_until gives up after 10 seconds.
    EXPECT_TRUE(tick_until(speech, [&] {
        speech.main_line(("after " + std::to_string(++said)).c_str());
        return !notes.empty();
    }, 10000));
    // Ten more lines and ticks on the dead service must not add a second note.
    for (int i = 0; i < 10; i++) {
        speech.main_line("still playing");
        speech.tick(now_ms());
    }
    ASSERT_EQ(notes.size(), 1u);
    // rfind starting at position 0 can only match at the start, so this checks that the note
    // begins with the given prefix.
    EXPECT_EQ(notes[0].rfind("\nSpeech is not available (", 0), 0u) << notes[0];

    auto again = std::make_unique<private_speech_dispatcher>();
    ASSERT_TRUE(again->start());
    // The old address scope is dropped before the new one is made, so only one address scope
    // exists at a time.
    address.reset();
    address = std::make_unique<scoped_speechd_address>(again->address());
    // Turning speech off and on again is what makes the port reach the new service. The note count
    // staying at 1 shows that reconnecting reports nothing.
    speech.set_speaking(false);
    speech.set_speaking(true);
    speech.main_line("back again");
    speech.tick(now_ms());
    EXPECT_TRUE(again->wait_for_line("back again", 10000));
    EXPECT_EQ(notes.size(), 1u);
}

TEST(speech_service_life, a_missing_service_is_reported_and_nothing_blocks)
{
    private_speech_dispatcher never_started;
    // The address points to a service that was never started, so the port has nothing to connect
    // to.
    scoped_speechd_address address(never_started.address());
    speechd_speech_port port;
    speech_controller speech(port);
    std::vector<std::string> notes;
    speech.set_reporter([&](const char *note) { notes.push_back(note); });
    speech.set_speaking(true);
    speech.main_line("nobody hears this");
    EXPECT_TRUE(tick_until(speech, [&] { return !notes.empty(); }, 10000));
    EXPECT_EQ(notes.size(), 1u);
}

TEST_F(speech_service, reading_back_and_the_status_in_words)
{
    speech_controller &speech = *speech_;
    for (const char *l : {"You enter the market.", "A straw dummy stands here.", "Exits: east."})
        speech.main_line(l);
    speech.tick(now_ms());
    ASSERT_TRUE(service.wait_for_line("Exits: east.", 10000));

    // review_back speaks the line before the newest, "A straw dummy stands here.". review_oldest
    // then speaks the first line, "You enter the market.". Neither needs a tick to be heard.
    speech.review_back();
    ASSERT_TRUE(service.wait_until([](const lines &l) { return l.size() == 4; }, 10000));
    speech.review_oldest();
    ASSERT_TRUE(service.wait_until([](const lines &l) { return l.size() == 5; }, 10000));
    xirr_status_display_model status;
    // The six numbers are spoken as hp 250 of 250, mana 90 of 120 and move 110 of 110. The xpp
    // value 550 becomes "exp 55 percent", and "40 a training spirit" becomes "enemy a training
    // spirit 40 percent".
    status.parse_hp("250 250 90 120 110 110");
    status.parse_xpp("550");
    status.parse_enemyhp("40 a training spirit");
    // speak_now is heard without a tick after it.
    speech.speak_now(status_summary(status));
    const std::string summary =
        "hp 250 of 250, mana 90 of 120, move 110 of 110, exp 55 percent, enemy a training spirit 40 percent";
    ASSERT_TRUE(service.wait_for_line(summary, 10000));
    EXPECT_EQ(service.spoken(), (lines{"You enter the market.", "A straw dummy stands here.", "Exits: east.",
                                       "A straw dummy stands here.", "You enter the market.", summary}));
}

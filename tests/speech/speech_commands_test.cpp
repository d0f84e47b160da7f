/*
 * Checks run_speech_command, which parses the arguments after //speech, changes speech_options and
 * returns the answer text, each answer starting with a newline. Unknown or incomplete forms return
 * the usage text and leave the options at their defaults.
 */
#include "speech/speech_commands.h"

#include <gtest/gtest.h>

namespace {
const std::string usage = "\nUse //speech on|off, //speech channel NAME on|off, //speech enter on|off or"
                          " //speech alarm on|off.";
}

TEST(speech_commands, each_form_changes_its_option_and_answers)
{
    speech_options o;
    const struct {
        const char *args;
        const char *answer;
    } steps[] = {
        {"on", "\nSpeech is on."},
        {"OFF", "\nSpeech is off."},
        {"On", "\nSpeech is on."},
        {"channel gossip off", "\nChannel 'gossip' will not be spoken."},
        {"channel Guild Chat off", "\nChannel 'Guild Chat' will not be spoken."},
        {"channel gossip on", "\nChannel 'gossip' will be spoken."},
        {"enter off", "\nEnter does not stop speech."},
        {"alarm on", "\nLow health is announced."},
    };
    for (const auto &s : steps)
        EXPECT_EQ(run_speech_command(s.args, &o), s.answer) << s.args;
    EXPECT_TRUE(o.speak_game_text);
    EXPECT_FALSE(o.enter_cancels);
    EXPECT_TRUE(o.health_alarm);
    // gossip was muted and then unmuted, so only Guild Chat stays muted.
    EXPECT_EQ(o.muted_channels, std::vector<std::string>{"Guild Chat"});
    // Empty arguments report the whole state and then append the usage.
    EXPECT_EQ(run_speech_command("", &o), "\nSpeech is on. Enter does not stop speech. Low health is announced."
                                          "\nChannels not spoken: Guild Chat." + usage);
}

TEST(speech_commands, anything_else_shows_the_usage_and_changes_nothing)
{
    // These cover missing words, extra words, unknown keywords and an unknown setting.
    for (const char *args : {"maybe", "channel", "channel gossip", "channel gossip loud", "enter", "volume up",
                             "on off now"}) {
        speech_options o;
        EXPECT_EQ(run_speech_command(args, &o), usage) << args;
        EXPECT_TRUE(o.is_default()) << args;
    }
}

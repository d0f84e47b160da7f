/*
 * Splits the //speech arguments into blank-separated words, applies them to a speech_options and
 * returns the reply for the main output. No words reports the current settings. With "channel",
 * every word up to the last is the channel name. A single word switches speech itself, and two
 * words switch "enter" or "alarm". Any other form returns the usage text and leaves the options
 * unchanged.
 */
#include "speech/speech_commands.h"

#include <strings.h>

#include <vector>

namespace {

const char *const usage =
    "\nUse //speech on|off, //speech channel NAME on|off, //speech enter on|off or"
    " //speech alarm on|off.";

std::vector<std::string> words_of(const char *text)
{
    std::vector<std::string> words;
    std::string word;
    // A null args counts as empty. The loop also visits the terminator, so the last word is still
    // pushed.
    for (const char *p = text ? text : ""; ; ++p) {
        if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == 0) {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            if (*p == 0)
                break;
        } else {
            word += *p;
        }
    }
    return words;
}

bool is(const std::string &word, const char *name) { return strcasecmp(word.c_str(), name) == 0; }

// 1 for "on", 0 for "off", -1 for anything else.
int switch_word(const std::string &word) { return is(word, "on") ? 1 : is(word, "off") ? 0 : -1; }

std::string summary(const speech_options &o)
{
    std::string text = o.speak_game_text ? "\nSpeech is on." : "\nSpeech is off.";
    text += o.enter_cancels ? " Enter stops speech." : " Enter does not stop speech.";
    text += o.health_alarm ? " Low health is announced." : " Low health is not announced.";
    if (!o.muted_channels.empty()) {
        text += "\nChannels not spoken:";
        for (size_t i = 0; i < o.muted_channels.size(); ++i)
            text += (i ? ", " : " ") + o.muted_channels[i];
        text += ".";
    }
    return text + usage;
}

std::string channel_command(const std::vector<std::string> &words, speech_options *o)
{
    // Needs "channel", at least one name word and on or off: "channel chat on" names "chat", and
    // "channel guild talk off" names "guild talk".
    int on = words.size() >= 3 ? switch_word(words.back()) : -1;
    if (on < 0)
        return usage;
    std::string name;
    for (size_t i = 1; i + 1 < words.size(); ++i)
        name += (i > 1 ? " " : "") + words[i];
    o->set_channel_muted(name, on == 0);
    return "\nChannel '" + name + (on ? "' will be spoken." : "' will not be spoken.");
}

}  // namespace

std::string run_speech_command(const char *args, speech_options *o)
{
    std::vector<std::string> words = words_of(args);
    if (words.empty())
        return summary(*o);
    if (is(words[0], "channel"))
        return channel_command(words, o);
    // On or off must be the only word, or the second of exactly two; three or more words without
    // "channel" give -1 and so the usage.
    int on = words.size() == 1 ? switch_word(words[0]) : words.size() == 2 ? switch_word(words[1]) : -1;
    if (on < 0)
        return usage;
    // With one word, that word was itself on or off, so it switches speech as a whole.
    if (words.size() == 1) {
        o->speak_game_text = on;
        return on ? "\nSpeech is on." : "\nSpeech is off.";
    }
    if (is(words[0], "enter")) {
        o->enter_cancels = on;
        return on ? "\nEnter stops speech." : "\nEnter does not stop speech.";
    }
    if (is(words[0], "alarm")) {
        o->health_alarm = on;
        return on ? "\nLow health is announced." : "\nLow health is not announced.";
    }
    // Two words whose first is neither "enter" nor "alarm", such as "volume on", end here.
    return usage;
}

#ifndef SKIFF_CONFIG_SPEECH_OPTIONS_H
#define SKIFF_CONFIG_SPEECH_OPTIONS_H

#include <string>
#include <vector>

// A character's speech options.  They are written to the character's file
// only when they differ from these defaults, so a player who never turns
// speech on keeps the file as it was.
struct speech_options {
    bool speak_game_text = false;    // "Speak Game Text", //speech on|off
    bool enter_cancels = true;       // Enter drops what is still to be said
    bool health_alarm = false;       // a fall below a quarter of the health is spoken
    std::vector<std::string> muted_channels;  // channels not spoken, by exact name

    bool is_default() const { return *this == speech_options(); }
    bool channel_muted(const std::string &name) const;
    // Mutes or unmutes the channel (an empty name is never muted).
    void set_channel_muted(const std::string &name, bool muted);

    bool operator==(const speech_options &o) const
    {
        return speak_game_text == o.speak_game_text && enter_cancels == o.enter_cancels &&
               health_alarm == o.health_alarm && muted_channels == o.muted_channels;
    }
    bool operator!=(const speech_options &o) const { return !(*this == o); }
};

#endif

/*
 * Answers and changes whether a channel name is muted, keeping muted_channels a list of distinct
 * names.
 */
#include "config/speech_options.h"

#include <algorithm>

bool speech_options::channel_muted(const std::string &name) const
{
    return std::find(muted_channels.begin(), muted_channels.end(), name) != muted_channels.end();
}

void speech_options::set_channel_muted(const std::string &name, bool muted)
{
    auto found = std::find(muted_channels.begin(), muted_channels.end(), name);
    if (!muted) {
        if (found != muted_channels.end())
            muted_channels.erase(found);
        return;
    }
    // Muting adds only an absent, non-empty name, so the list holds no duplicates and one erase
    // fully unmutes a channel.
    if (found == muted_channels.end() && !name.empty())
        muted_channels.push_back(name);
}

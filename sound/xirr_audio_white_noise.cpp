/*
 * Makes stereo white noise for a given number of milliseconds.
 */
#include "sound/xirr_audio_white_noise.h"

#include "support/random.h"

// Milliseconds convert at 44100 frames per second, so 500 ms gives 22050 frames.
xirr_audio_white_noise::xirr_audio_white_noise(int milliseconds)
    : remaining_(static_cast<int>(milliseconds * 44100.0 / 1000.0))
{
    generator_.mix(random_raw());
}

int xirr_audio_white_noise::next_sample(int16_t &left, int16_t &right)
{
    // Each channel takes its own draw.
    left = static_cast<int16_t>(static_cast<int>(generator_.next() & 4095) - 2048);
    right = static_cast<int16_t>(static_cast<int>(generator_.next() & 4095) - 2048);
    return --remaining_ > 0;
}

/*
 * Synthesises the button click: noise from a linear congruential generator, scaled by a falling
 * envelope, is fed into a one-pole low-pass accumulator.
 */
#include "sound/xirr_audio_noise_tick.h"

#include "sound/xirr_mixer.h"

int xirr_audio_noise_tick::next_sample(int16_t &left, int16_t &right)
{
    // The envelope runs from 2048 (352 remaining) down to 5 (1 remaining).
    int32_t envelope = remaining_ * 2048 / total_;
    state_ = state_ * 1103515245u + 12345u;
    int32_t noise = static_cast<int32_t>(state_ & 4095) - 2048;
    accumulator_ -= accumulator_ >> 4;
    accumulator_ += noise * envelope;
    left = right = static_cast<int16_t>(accumulator_ / 4096);
    return --remaining_ > 0;
}

void play_button_click_sound()
{
    xirr_mixer::instance().register_audio_object(new xirr_audio_noise_tick);
}

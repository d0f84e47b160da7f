#ifndef SKIFF_SOUND_XIRR_AUDIO_NOISE_TICK_H
#define SKIFF_SOUND_XIRR_AUDIO_NOISE_TICK_H

#include <cstdint>

#include "sound/xirr_audio_object.h"

// The click of a drawn button: 352 samples (about 8 ms) of low-passed noise
// whose level falls linearly to zero.  The noise comes from a fixed seed, so
// every tick sounds the same.
class xirr_audio_noise_tick : public xirr_audio_object {
public:
    int next_sample(int16_t &left, int16_t &right) override;

private:
    int remaining_ = 352;
    int total_ = 352;
    int32_t accumulator_ = 0;
    uint32_t state_ = 689052;
};

// Plays one tick through the process-wide mixer; fits the drawn buttons'
// click hook.  User-interface thread.
void play_button_click_sound();

#endif

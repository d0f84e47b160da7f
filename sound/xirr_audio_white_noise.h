#ifndef SKIFF_SOUND_XIRR_AUDIO_WHITE_NOISE_H
#define SKIFF_SOUND_XIRR_AUDIO_WHITE_NOISE_H

#include "sound/xirr_audio_object.h"
#include "support/xirr_random.h"

// Plain white noise (+-2048 on each channel) for a given time.  The program's
// random generator belongs to the user-interface thread, so the source draws
// from a generator of its own that the constructor seeds from it.
class xirr_audio_white_noise : public xirr_audio_object {
public:
    // User-interface thread.
    explicit xirr_audio_white_noise(int milliseconds);

    int next_sample(int16_t &left, int16_t &right) override;

private:
    int remaining_;
    xirr_random generator_;
};

#endif

#ifndef SKIFF_SOUND_XIRR_AUDIO_WALL_BUMP_H
#define SKIFF_SOUND_XIRR_AUDIO_WALL_BUMP_H

#include "sound/xirr_audio_object.h"

// The thud of walking into a wall: a 100 Hz triangle of amplitude 8192 for
// 661 samples (about 15 ms), rising by 74 per sample from 0.
class xirr_audio_wall_bump : public xirr_audio_object {
public:
    int next_sample(int16_t &left, int16_t &right) override;

private:
    int remaining_ = 661;
    int total_ = 661;
    int amplitude_ = 8192;
    int step_ = 8192 * 400 / 44100;
    int16_t value_ = 0;
};

// Plays one wall bump through the process-wide mixer.  User-interface thread.
void play_wall_bump_sound();

#endif

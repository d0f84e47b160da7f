/*
 * Synthesises the wall thud as a triangle wave whose step reverses at plus or minus the amplitude.
 */
#include "sound/xirr_audio_wall_bump.h"

#include "sound/xirr_mixer.h"

int xirr_audio_wall_bump::next_sample(int16_t &left, int16_t &right)
{
    value_ = static_cast<int16_t>(value_ + step_);
    // With step 74 the value first reaches 8214 at sample 111, and then turns.
    if (value_ >= amplitude_)
        step_ = -step_;
    if (value_ <= -amplitude_)
        step_ = -step_;
    left = right = value_;
    return --remaining_ > 0;
}

void play_wall_bump_sound()
{
    xirr_mixer::instance().register_audio_object(new xirr_audio_wall_bump);
}

/*
 * Plays mono 16-bit samples from memory the caller keeps, on both channels. While the source
 * exists, it counts itself in the optional counter.
 */
#include "sound/xirr_audio_playout_mono_memory.h"

#include <cstring>

#include "sound/xirr_playout_counter.h"

xirr_audio_playout_mono_memory::xirr_audio_playout_mono_memory(const void *data, size_t size,
                                                               xirr_playout_counter *counter)
    : data_(static_cast<const unsigned char *>(data)), size_(size), counter_(counter)
{
    if (counter_)
        counter_->increment();
}

xirr_audio_playout_mono_memory::~xirr_audio_playout_mono_memory()
{
    if (counter_)
        counter_->decrement();
}

int xirr_audio_playout_mono_memory::next_sample(int16_t &left, int16_t &right)
{
    // Playback stops once fewer than two bytes remain. For example, with size 5 the samples at 0
    // and 2 play, and the lone byte at 4 is never read.
    if (position_ + 1 >= size_)
        return 0;
    int16_t sample;
    memcpy(&sample, data_ + position_, 2);
    left = right = sample;
    position_ += 2;
    return 1;
}

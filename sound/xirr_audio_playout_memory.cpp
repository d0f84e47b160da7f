/*
 * Plays 16-bit frames from memory the caller keeps. While the source exists, it counts itself in
 * the optional counter.
 */
#include "sound/xirr_audio_playout_memory.h"

#include <cstring>

#include "sound/xirr_playout_counter.h"

xirr_audio_playout_memory::xirr_audio_playout_memory(const void *data, size_t size, int channels,
                                                     xirr_playout_counter *counter)
    : data_(static_cast<const unsigned char *>(data)), size_(size), frame_bytes_(channels == 2 ? 4 : 2),
      counter_(counter)
{
    if (counter_)
        counter_->increment();
}

xirr_audio_playout_memory::~xirr_audio_playout_memory()
{
    if (counter_)
        counter_->decrement();
}

int xirr_audio_playout_memory::next_sample(int16_t &left, int16_t &right)
{
    // Playback stops once fewer than one frame's bytes remain. The right sample is the frame's
    // last two bytes, so in mono it repeats the left one.
    if (size_ - position_ < frame_bytes_)
        return 0;
    memcpy(&left, data_ + position_, 2);
    memcpy(&right, data_ + position_ + frame_bytes_ - 2, 2);
    position_ += frame_bytes_;
    return 1;
}

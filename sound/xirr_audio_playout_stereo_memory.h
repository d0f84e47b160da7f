#ifndef SKIFF_SOUND_XIRR_AUDIO_PLAYOUT_STEREO_MEMORY_H
#define SKIFF_SOUND_XIRR_AUDIO_PLAYOUT_STEREO_MEMORY_H

#include <cstddef>

#include "sound/xirr_audio_object.h"

class xirr_playout_counter;

// Plays interleaved left, right 16-bit signed samples (machine byte order)
// from memory.  The data is not owned and must outlive the source; an
// incomplete last frame is not played.  The counter, when given, counts this
// playout from construction to destruction (user-interface thread).
class xirr_audio_playout_stereo_memory : public xirr_audio_object {
public:
    xirr_audio_playout_stereo_memory(const void *data, size_t size, xirr_playout_counter *counter);
    ~xirr_audio_playout_stereo_memory() override;

    int next_sample(int16_t &left, int16_t &right) override;

private:
    size_t position_ = 0;
    const unsigned char *data_;
    size_t size_;
    xirr_playout_counter *counter_;
};

#endif

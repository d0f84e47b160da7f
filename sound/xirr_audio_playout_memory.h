#ifndef SKIFF_SOUND_XIRR_AUDIO_PLAYOUT_MEMORY_H
#define SKIFF_SOUND_XIRR_AUDIO_PLAYOUT_MEMORY_H

#include <cstddef>

#include "sound/xirr_audio_object.h"

class xirr_playout_counter;

// Plays 16-bit signed samples (machine byte order) from memory: mono samples
// on both channels (channels 1), or interleaved left, right samples
// (channels 2).  The data is not owned and must outlive the source; an
// incomplete last frame is not played.  The counter, when given, counts this
// playout from construction to destruction (user-interface thread).
class xirr_audio_playout_memory : public xirr_audio_object {
public:
    xirr_audio_playout_memory(const void *data, size_t size, int channels, xirr_playout_counter *counter);
    ~xirr_audio_playout_memory() override;
    xirr_audio_playout_memory(const xirr_audio_playout_memory &) = delete;
    xirr_audio_playout_memory &operator=(const xirr_audio_playout_memory &) = delete;

    int next_sample(int16_t &left, int16_t &right) override;

private:
    size_t position_ = 0;
    const unsigned char *data_;
    size_t size_;
    size_t frame_bytes_;
    xirr_playout_counter *counter_;
};

#endif

#ifndef SKIFF_SOUND_XIRR_AUDIO_PLAYOUT_STEREO_MEMORY_H
#define SKIFF_SOUND_XIRR_AUDIO_PLAYOUT_STEREO_MEMORY_H

#include "sound/xirr_audio_playout_memory.h"

// Plays interleaved left, right 16-bit signed samples from memory
// (see xirr_audio_playout_memory).
class xirr_audio_playout_stereo_memory : public xirr_audio_playout_memory {
public:
    xirr_audio_playout_stereo_memory(const void *data, size_t size, xirr_playout_counter *counter)
        : xirr_audio_playout_memory(data, size, 2, counter)
    {
    }
};

#endif

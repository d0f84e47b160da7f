#ifndef SKIFF_SOUND_XIRR_AUDIO_PLAYOUT_MONO_MEMORY_H
#define SKIFF_SOUND_XIRR_AUDIO_PLAYOUT_MONO_MEMORY_H

#include "sound/xirr_audio_playout_memory.h"

// Plays 16-bit signed mono samples from memory on both channels
// (see xirr_audio_playout_memory).
class xirr_audio_playout_mono_memory : public xirr_audio_playout_memory {
public:
    xirr_audio_playout_mono_memory(const void *data, size_t size, xirr_playout_counter *counter)
        : xirr_audio_playout_memory(data, size, 1, counter)
    {
    }
};

#endif

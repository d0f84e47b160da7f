#ifndef SKIFF_SOUND_XIRR_AUDIO_OBJECT_H
#define SKIFF_SOUND_XIRR_AUDIO_OBJECT_H

#include <cstdint>

// The base of every sound source.  A source is built on the user-interface
// thread and handed to the mixer (xirr_mixer::register_audio_object), which
// owns it from then on: the audio thread asks it for samples until it ends,
// and the user-interface thread destroys it.
class xirr_audio_object {
public:
    virtual ~xirr_audio_object() = default;

    // Writes one stereo sample pair.  Returns nonzero while the source goes
    // on and 0 when it has ended; the mixer plays the pair of that last call
    // too (it starts as silence, so a source with nothing left writes none).
    // Audio thread only, while the mixer holds its active-list lock; never
    // allocates, frees, logs or touches files.
    virtual int next_sample(int16_t &left, int16_t &right) = 0;

    // The mixer's lists are linked through here; null until registered.
    xirr_audio_object *link = nullptr;
};

#endif

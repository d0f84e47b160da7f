#ifndef SKIFF_SOUND_XIRR_MIXER_H
#define SKIFF_SOUND_XIRR_MIXER_H

#include <atomic>
#include <cstdint>
#include <mutex>

#include "sound/xirr_audio_object.h"

// The software mixer: a list of active sources that the audio thread asks for
// one sample pair each per output frame, and a list of sources that have
// ended and wait for the user-interface thread to free them.  The two lists
// have a mutex each, always taken in the order active list, then finished
// list; the audio thread takes them once per buffer and never frees a source.
class xirr_mixer {
public:
    xirr_mixer() = default;
    // Destroys every source still held.  No audio thread may be mixing.
    ~xirr_mixer();
    xirr_mixer(const xirr_mixer &) = delete;
    xirr_mixer &operator=(const xirr_mixer &) = delete;

    // The process-wide mixer that the audio output feeds from.
    static xirr_mixer &instance();

    // Takes ownership of a fully built source and puts it at the front of the
    // active list, then reaps; while audio is not enabled the source is
    // therefore destroyed at once, unheard.  User-interface thread only.
    void register_audio_object(xirr_audio_object *source);

    // Destroys the finished sources, and every active one while audio is not
    // enabled.  User-interface thread only.
    void reap_audio_objects();

    // One output frame: the sum of every active source's pair through
    // soft_clip.  A source that ends still adds the pair of that call and is
    // then moved to the finished list.  Audio thread only (tests and
    // benchmarks call it directly).
    void mix_frame(int16_t &left, int16_t &right);

    // `frames` interleaved left, right frames, each as mix_frame, under one
    // hold of the lists' locks.  Never allocates, frees, logs or touches
    // files.  Audio thread.
    void mix_frames(int16_t *out, unsigned long frames);

    // The compression curve from a 32-bit sum to a 16-bit sample: linear to
    // 16383, then half the slope at every doubling, ending at +-32767.
    static int16_t soft_clip(int32_t sum);

    // Active and finished sources now (for tests).  User-interface thread.
    int active_count();
    int finished_count();

    // Written by the user-interface thread, read by the audio thread.
    std::atomic<int> enabled{0};
    // 1 from a successful start until the first callback has run.
    std::atomic<int> starting{0};

private:
    static void destroy_list(xirr_audio_object *head);

    std::mutex active_mutex_;
    std::mutex finished_mutex_;
    xirr_audio_object *active_ = nullptr;
    xirr_audio_object *finished_ = nullptr;
};

#endif

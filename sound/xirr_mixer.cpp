#include "sound/xirr_mixer.h"

xirr_mixer::~xirr_mixer()
{
    destroy_list(active_);
    destroy_list(finished_);
}

xirr_mixer &xirr_mixer::instance()
{
    // Never destroyed: PortAudio's thread may still be winding down at exit.
    static xirr_mixer *mixer = new xirr_mixer;
    return *mixer;
}

void xirr_mixer::destroy_list(xirr_audio_object *head)
{
    while (head) {
        xirr_audio_object *next = head->link;
        delete head;
        head = next;
    }
}

void xirr_mixer::register_audio_object(xirr_audio_object *source)
{
    if (!source)
        return;
    {
        std::lock_guard<std::mutex> hold(active_mutex_);
        source->link = active_;
        active_ = source;
    }
    reap_audio_objects();
}

// The lists are detached under their locks and destroyed after, so the audio
// thread never waits for a destructor.
void xirr_mixer::reap_audio_objects()
{
    xirr_audio_object *dropped = nullptr;
    if (!enabled.load()) {
        std::lock_guard<std::mutex> hold(active_mutex_);
        dropped = active_;
        active_ = nullptr;
    }
    destroy_list(dropped);
    xirr_audio_object *done;
    {
        std::lock_guard<std::mutex> hold(finished_mutex_);
        done = finished_;
        finished_ = nullptr;
    }
    destroy_list(done);
}

void xirr_mixer::mix_frame(int16_t &left, int16_t &right)
{
    int16_t pair[2];
    mix_frames(pair, 1);
    left = pair[0];
    right = pair[1];
}

// The active list is held for the whole buffer and sources that end are
// chained locally, then handed to the finished list in one step: one lock
// pair per buffer instead of one per frame.
void xirr_mixer::mix_frames(int16_t *out, unsigned long frames)
{
    xirr_audio_object *ended = nullptr;
    xirr_audio_object *ended_last = nullptr;
    std::lock_guard<std::mutex> hold(active_mutex_);
    for (unsigned long i = 0; i < frames; ++i, out += 2) {
        int32_t sum_left = 0;
        int32_t sum_right = 0;
        xirr_audio_object **prev = &active_;
        xirr_audio_object *source = active_;
        while (source) {
            xirr_audio_object *next = source->link;
            int16_t l = 0;
            int16_t r = 0;
            // The pair of the call that reports the end is still heard: a
            // synthesised sound writes its last sample on that call.
            int more = source->next_sample(l, r);
            sum_left += l;
            sum_right += r;
            if (more) {
                prev = &source->link;
            } else {
                *prev = next;
                source->link = ended;
                ended = source;
                if (!ended_last)
                    ended_last = source;
            }
            source = next;
        }
        out[0] = soft_clip(sum_left);
        out[1] = soft_clip(sum_right);
    }
    if (ended) {
        std::lock_guard<std::mutex> hold_finished(finished_mutex_);
        ended_last->link = finished_;
        finished_ = ended;
    }
}

int16_t xirr_mixer::soft_clip(int32_t s)
{
    if (s > 262143)
        return 32767;
    if (s >= 131072)
        return static_cast<int16_t>((s >> 5) + 24576);
    if (s >= 65536)
        return static_cast<int16_t>((s >> 4) + 20480);
    if (s >= 32768)
        return static_cast<int16_t>((s >> 3) + 16384);
    if (s >= 16384)
        return static_cast<int16_t>((s >> 2) + 12288);
    if (s >= -16383)
        return static_cast<int16_t>(s);
    if (s >= -32767)
        return static_cast<int16_t>((s >> 2) - 12288);
    if (s >= -65535)
        return static_cast<int16_t>((s >> 3) - 16384);
    if (s >= -131071)
        return static_cast<int16_t>((s >> 4) - 20480);
    if (s >= -262143)
        return static_cast<int16_t>((s >> 5) - 24575);
    return -32767;
}

int xirr_mixer::active_count()
{
    std::lock_guard<std::mutex> hold(active_mutex_);
    int n = 0;
    for (xirr_audio_object *s = active_; s; s = s->link)
        ++n;
    return n;
}

int xirr_mixer::finished_count()
{
    std::lock_guard<std::mutex> hold(finished_mutex_);
    int n = 0;
    for (xirr_audio_object *s = finished_; s; s = s->link)
        ++n;
    return n;
}

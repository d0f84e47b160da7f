// The mixer and its compression curve, driven frame by frame without a device.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "sound/xirr_audio_playout_mono_memory.h"
#include "sound/xirr_audio_wall_bump.h"
#include "sound/xirr_mixer.h"
#include "sound/xirr_playout_counter.h"

namespace {

// A source that gives the same pair a fixed number of times, counting its
// destruction.
class steady_source : public xirr_audio_object {
public:
    steady_source(int16_t value, int frames, int *destroyed = nullptr)
        : value_(value), frames_(frames), destroyed_(destroyed) {}
    ~steady_source() override
    {
        if (destroyed_)
            ++*destroyed_;
    }
    int next_sample(int16_t &left, int16_t &right) override
    {
        if (frames_-- <= 0)
            return 0;
        left = value_;
        right = static_cast<int16_t>(-value_);
        return 1;
    }

private:
    int16_t value_;
    int frames_;
    int *destroyed_;
};

struct mixer_fixture : testing::Test {
    xirr_mixer mixer;
    mixer_fixture() { mixer.enabled = 1; }
    std::pair<int, int> frame()
    {
        int16_t l = 1, r = 1;
        mixer.mix_frame(l, r);
        return {l, r};
    }
};

}  // namespace

TEST(soft_clip, curve_values)
{
    struct {
        int32_t sum;
        int16_t out;
    } cases[] = {
        {0, 0},           {16383, 16383},   {16384, 16384},   {32767, 20479},   {32768, 20480},
        {40000, 21384},   {65535, 24575},   {65536, 24576},   {131071, 28671},  {131072, 28672},
        {262143, 32767},  {262144, 32767},  {2000000000, 32767},
        {-16383, -16383}, {-16384, -16384}, {-32767, -20480}, {-32768, -20480}, {-65535, -24576},
        {-65536, -24576}, {-131071, -28672}, {-131072, -28671}, {-262143, -32767}, {-262144, -32767},
        {-300000, -32767}, {-2000000000, -32767},
    };
    for (const auto &c : cases)
        EXPECT_EQ(xirr_mixer::soft_clip(c.sum), c.out) << c.sum;
}

TEST_F(mixer_fixture, silence_without_sources)
{
    EXPECT_EQ(frame(), std::make_pair(0, 0));
}

TEST_F(mixer_fixture, overlapping_sources_sum_and_clip)
{
    mixer.register_audio_object(new steady_source(20000, 2));
    mixer.register_audio_object(new steady_source(20000, 1));
    EXPECT_EQ(frame(), std::make_pair(21384, -21384));  // 40000 on the curve
    EXPECT_EQ(frame(), std::make_pair(17288, -17288));  // one has ended: 20000 on the curve
    EXPECT_EQ(mixer.finished_count(), 1);
    EXPECT_EQ(frame(), std::make_pair(0, 0));
    EXPECT_EQ(mixer.active_count(), 0);
    EXPECT_EQ(mixer.finished_count(), 2);
}

TEST_F(mixer_fixture, mono_playout_is_heard_on_both_channels_and_its_end_adds_nothing)
{
    const int16_t samples[] = {1000, -2000, 3000};
    xirr_playout_counter counter;
    mixer.register_audio_object(new xirr_audio_playout_mono_memory(samples, sizeof samples, &counter));
    mixer.register_audio_object(new steady_source(5, 10));
    EXPECT_EQ(counter.value(), 1);
    EXPECT_EQ(frame(), std::make_pair(1005, 995));
    EXPECT_EQ(frame(), std::make_pair(-1995, -2005));
    EXPECT_EQ(frame(), std::make_pair(3005, 2995));
    EXPECT_EQ(frame(), std::make_pair(5, -5));
    // The playout has ended but is freed only by the user-interface thread.
    EXPECT_EQ(counter.value(), 1);
    mixer.reap_audio_objects();
    EXPECT_EQ(counter.value(), 0);
    EXPECT_EQ(mixer.active_count(), 1);
}

// A synthesised sound writes its last sample on the call that reports its
// end; that sample is heard, so the wall bump lasts all of its 661 samples.
TEST_F(mixer_fixture, a_sound_ending_is_heard_to_its_last_sample)
{
    mixer.register_audio_object(new xirr_audio_wall_bump);
    std::vector<int16_t> out(2 * 662, 9);
    mixer.mix_frames(out.data(), 662);
    EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 4), (std::vector<int16_t>{74, 74, 148, 148}));
    EXPECT_EQ(std::vector<int16_t>(out.begin() + 2 * 658, out.end()),
              (std::vector<int16_t>{518, 518, 444, 444, 370, 370, 0, 0}));
    EXPECT_EQ(mixer.active_count(), 0);
    EXPECT_EQ(mixer.finished_count(), 1);
}

TEST_F(mixer_fixture, a_source_registered_while_audio_is_off_is_destroyed_unheard)
{
    int destroyed = 0;
    mixer.register_audio_object(new steady_source(100, 5, &destroyed));
    mixer.enabled = 0;
    mixer.register_audio_object(new steady_source(200, 5, &destroyed));
    EXPECT_EQ(destroyed, 2);  // the new one and the one still playing
    EXPECT_EQ(mixer.active_count(), 0);
    EXPECT_EQ(frame(), std::make_pair(0, 0));
}

TEST_F(mixer_fixture, mix_frames_interleaves_left_then_right)
{
    mixer.register_audio_object(new steady_source(7, 2));
    int16_t out[6] = {9, 9, 9, 9, 9, 9};
    mixer.mix_frames(out, 3);
    EXPECT_EQ(std::vector<int16_t>(out, out + 6), (std::vector<int16_t>{7, -7, 7, -7, 0, 0}));
}

// An audio thread mixes without pause while this thread plays and reaps
// sources, as the client does; run under ThreadSanitizer it shows the two
// locks keep the lists consistent.
TEST(mixer_threads, playing_and_reaping_while_mixing)
{
    xirr_mixer mixer;
    mixer.enabled = 1;
    std::atomic<bool> stop{false};
    std::atomic<long> frames{0};
    std::thread audio([&] {
        int16_t buffer[2 * 256];
        while (!stop) {
            mixer.mix_frames(buffer, 256);
            frames += 256;
        }
    });
    static const int16_t samples[64] = {1, 2, 3};
    xirr_playout_counter counter;
    int destroyed = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int started = 0;
    while (std::chrono::steady_clock::now() < until) {
        mixer.register_audio_object(new xirr_audio_playout_mono_memory(samples, sizeof samples, &counter));
        mixer.register_audio_object(new steady_source(3, 100, &destroyed));
        started += 2;
        mixer.reap_audio_objects();
        std::this_thread::yield();
    }
    stop = true;
    audio.join();
    mixer.enabled = 0;
    mixer.reap_audio_objects();
    EXPECT_EQ(counter.value(), 0);
    EXPECT_EQ(destroyed, started / 2);
    EXPECT_GT(frames.load(), 0);
}

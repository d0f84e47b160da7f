// The sound sources on their own, sample by sample.
#include <gtest/gtest.h>

#include <vector>

#include "sound/xirr_audio_noise_tick.h"
#include "sound/xirr_audio_playout_mono_memory.h"
#include "sound/xirr_audio_playout_stereo_memory.h"
#include "sound/xirr_audio_wall_bump.h"
#include "sound/xirr_audio_white_noise.h"
#include "sound/xirr_mixer.h"
#include "sound/xirr_playout_counter.h"

namespace {

// The call count includes the final call that reports the end.
struct played {
    std::vector<int> left, right;
    int calls = 0;
};

// Asks the source until it ends, keeping the pairs it gave before the end.
played play(xirr_audio_object &source, int limit = 100000)
{
    // The limit stops a source that never ends. A finite source takes one more call than the pairs
    // it gave.
    played p;
    for (; p.calls < limit; ) {
        int16_t l = 0, r = 0;
        ++p.calls;
        if (!source.next_sample(l, r))
            break;
        p.left.push_back(l);
        p.right.push_back(r);
    }
    return p;
}

}  // namespace

TEST(memory_playouts, whole_samples_only)
{
    // Read as little-endian 16-bit samples, these bytes are 16, -1, -32768 and 0x1234.
    const unsigned char bytes[8] = {0x10, 0x00, 0xff, 0xff, 0x00, 0x80, 0x34, 0x12};
    struct {
        bool stereo;
        size_t size;
        std::vector<int> left, right;
    } cases[] = {
        {false, 4, {16, -1}, {16, -1}},
        {false, 5, {16, -1}, {16, -1}},
        {false, 1, {}, {}},
        {true, 8, {16, -32768}, {-1, 0x1234}},
        {true, 7, {16}, {-1}},
        {true, 3, {}, {}},
    };
    for (const auto &c : cases) {
        // The counter rises as a playout is built and falls as it is destroyed. Each source here
        // is destroyed when its branch's scope closes.
        xirr_playout_counter counter;
        played p;
        if (c.stereo) {
            xirr_audio_playout_stereo_memory source(bytes, c.size, &counter);
            EXPECT_EQ(counter.value(), 1);
            p = play(source);
        } else {
            xirr_audio_playout_mono_memory source(bytes, c.size, &counter);
            p = play(source);
        }
        // The source has gone out of scope by now, whichever branch ran.
        EXPECT_EQ(counter.value(), 0);
        EXPECT_EQ(p.left, c.left) << c.stereo << " " << c.size;
        EXPECT_EQ(p.right, c.right) << c.stereo << " " << c.size;
    }
}

TEST(wall_bump, triangle_samples)
{
    xirr_audio_wall_bump bump;
    played p = play(bump);
    // The 661st call reports the end, and play() keeps no pair from that call.
    EXPECT_EQ(p.calls, 661);
    ASSERT_EQ(p.left.size(), 660u);
    EXPECT_EQ(std::vector<int>(p.left.begin(), p.left.begin() + 3), (std::vector<int>{74, 148, 222}));
    // The rise is 74 per sample: 111 × 74 = 8214, after which each sample falls by 74.
    EXPECT_EQ(p.left[110], 8214);  // the 111th sample turns the triangle
    EXPECT_EQ(p.left[111], 8140);
    EXPECT_EQ(p.left, p.right);
    int low = 0;
    for (int v : p.left)
        low = std::min(low, v);
    // The lowest point lies within one step of 74 below -8192.
    EXPECT_LE(low, -8192);
    EXPECT_GT(low, -8192 - 74);
}

TEST(noise_tick, designed_samples_repeat_every_time)
{
    // Two separate instances must give the same samples, so the noise does not depend on when or
    // how often it is built.
    xirr_audio_noise_tick first, second;
    played a = play(first);
    played b = play(second);
    EXPECT_EQ(a.calls, 352);
    ASSERT_EQ(a.left.size(), 351u);
    // State 689052 * 1103515245 + 12345 mod 2^32 gives noise -1627 at
    // envelope 2048: -1627 * 2048 / 4096.
    EXPECT_EQ(std::vector<int>(a.left.begin(), a.left.begin() + 5), (std::vector<int>{-813, -574, -898, -140, -748}));
    // The last samples fade toward zero.
    EXPECT_EQ(std::vector<int>(a.left.end() - 2, a.left.end()), (std::vector<int>{-5, -2}));
    EXPECT_EQ(a.left, a.right);
    EXPECT_EQ(a.left, b.left);
}

TEST(white_noise, length_and_range)
{
    xirr_audio_white_noise noise(10);
    played p = play(noise);
    EXPECT_EQ(p.calls, 441);
    EXPECT_EQ(p.left.size(), 440u);
    bool differ = false;
    for (size_t i = 0; i < p.left.size(); ++i) {
        EXPECT_GE(p.left[i], -2048);
        EXPECT_LE(p.left[i], 2047);
        EXPECT_GE(p.right[i], -2048);
        EXPECT_LE(p.right[i], 2047);
        // At least once the two channels must differ, so each channel gets its own noise.
        differ = differ || p.left[i] != p.right[i];
    }
    EXPECT_TRUE(differ);
}

// The helpers the drawn buttons and the automap call play through the
// process-wide mixer, which drops them at once while audio is off.
TEST(sound_hooks, play_nothing_while_audio_is_off)
{
    // The mixer is shared by the whole process, so this test needs no earlier test to have left
    // audio on.
    ASSERT_EQ(xirr_mixer::instance().enabled.load(), 0);
    play_button_click_sound();
    play_wall_bump_sound();
    EXPECT_EQ(xirr_mixer::instance().active_count(), 0);
}

TEST(sound_hooks, play_through_the_mixer_while_audio_is_on)
{
    xirr_mixer &mixer = xirr_mixer::instance();
    // Setting the flag by hand turns audio on without opening a device, so frames can be mixed
    // directly.
    mixer.enabled = 1;
    play_wall_bump_sound();
    play_button_click_sound();
    int16_t l, r;
    mixer.mix_frame(l, r);
    // The bump's first sample, 74, is added to -813, the same first sample the noise tick gives.
    EXPECT_EQ(l, 74 - 813);
    EXPECT_EQ(r, 74 - 813);
    mixer.enabled = 0;
    // With audio off, the reap also empties the active list, which leaves the shared mixer empty
    // for the tests after this one.
    mixer.reap_audio_objects();
    EXPECT_EQ(mixer.active_count(), 0);
}

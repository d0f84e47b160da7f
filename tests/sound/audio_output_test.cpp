// The PortAudio output on a real ALSA device: without a sound card, a file
// device paced by pv at 44100 frames per second writes the mixed output to a
// raw file in the test's HOME.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "sound/audio_output.h"
#include "sound/xirr_audio_playout_mono_memory.h"
#include "sound/xirr_audio_wall_bump.h"
#include "sound/xirr_mixer.h"
#include "support/debug_log.h"
#include "tests/common/log_tail.h"
#include "tests/common/ogg_files.h"
#include "tests/common/test_home.h"
#include "tests/common/poll_until.h"

namespace {

std::string asoundrc()
{
    return test_home() + "/.asoundrc";
}

// Waits until done() holds or ms pass.
template <class F>
bool wait_until(F done, int ms)
{
    return poll_until(done, ms, 10);
}

long file_size(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// The output once pv has written all of it: its size stops changing.
std::vector<int16_t> captured(const std::string &path)
{
    long last = -2;
    wait_until(
        [&] {
            long now = file_size(path);
            bool still = now == last && now > 0;
            last = now;
            // pv writes in bursts: a size that held for a fifth of a second is final.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return still;
        },
        10000);
    std::string bytes = read_file(path);
    std::vector<int16_t> out(bytes.size() / 2);
    memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}


struct audio_output_fixture : testing::Test {
    int saved_level = debug_level;
    audio_output_fixture() { debug_level = log_verbose; }
    ~audio_output_fixture() override
    {
        if (xirr_mixer::instance().enabled.load())
            stop_audio();
        remove(asoundrc().c_str());
        debug_level = saved_level;
    }
};

}  // namespace

TEST_F(audio_output_fixture, without_a_device_audio_stays_off)
{
    remove(asoundrc().c_str());
    log_tail log;
    EXPECT_EQ(start_audio(), 0);
    EXPECT_EQ(xirr_mixer::instance().enabled.load(), 0);
    EXPECT_EQ(xirr_mixer::instance().starting.load(), 0);
    EXPECT_TRUE(log.contains("Error in start_audio_internal()")) << log.text();
    // A source built now is never heard.
    play_wall_bump_sound();
    EXPECT_EQ(xirr_mixer::instance().active_count(), 0);
    log_tail stop_log;
    stop_audio();
    EXPECT_TRUE(stop_log.contains("Error in stop_audio(), audio not enabled.\n"));
}

TEST_F(audio_output_fixture, a_start_in_progress_is_refused)
{
    xirr_mixer &mixer = xirr_mixer::instance();
    mixer.starting = 1;
    log_tail log;
    EXPECT_EQ(start_audio(), 0);
    mixer.starting = 0;
    EXPECT_TRUE(log.contains("Error in start_audio(), startup already in progress.\n"));
    EXPECT_EQ(mixer.enabled.load(), 0);
}

TEST_F(audio_output_fixture, sources_reach_the_alsa_device)
{
    std::string raw = test_home() + "/out.raw";
    ASSERT_TRUE(write_bytes(asoundrc(), "pcm.!default {\n    type file\n    slave.pcm \"null\"\n    file \"|pv -q -L "
                                        "176400 > " + raw + "\"\n    format \"raw\"\n}\n"));
    xirr_mixer &mixer = xirr_mixer::instance();
    log_tail log;
    ASSERT_EQ(start_audio(), 1) << log.text();
    EXPECT_TRUE(log.contains("Requested output latency = "));
    EXPECT_TRUE(log.contains("1024 frames per buffer.\n."));
    ASSERT_TRUE(wait_until([&] { return mixer.starting.load() == 0; }, 5000));
    log_tail again;
    EXPECT_EQ(start_audio(), 0);
    EXPECT_TRUE(again.contains("Error in start_audio(), audio already enabled.\n"));

    std::vector<int16_t> ramp(4410);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<int16_t>(3 * i + 1);
    mixer.register_audio_object(new xirr_audio_playout_mono_memory(ramp.data(), ramp.size() * 2, nullptr));
    ASSERT_TRUE(wait_until([&] { return mixer.active_count() == 0; }, 5000));
    play_wall_bump_sound();
    ASSERT_TRUE(wait_until([&] { return mixer.active_count() == 0; }, 5000));
    EXPECT_EQ(mixer.finished_count(), 1);  // the bump waits for this thread
    stop_audio();
    EXPECT_EQ(mixer.enabled.load(), 0);
    EXPECT_EQ(mixer.finished_count(), 0);

    std::vector<int16_t> out = captured(raw);
    ASSERT_GT(out.size(), 2 * ramp.size());
    long at = find_run(out, ramp);
    EXPECT_GE(at, 0);
    long bump = find_run(out, {74, 148, 222, 296});
    EXPECT_GT(bump, at);
}

// A start in the background tells its result once, from another thread, and
// finish_audio_start answers it once; a source played while the device was
// being opened is heard when it opened and dropped when it did not.
TEST_F(audio_output_fixture, a_start_in_the_background_reports_once)
{
    std::string raw = test_home() + "/background.raw";
    for (bool device : {false, true}) {
        remove(asoundrc().c_str());
        if (device) {
            ASSERT_TRUE(write_bytes(asoundrc(), "pcm.!default {\n    type file\n    slave.pcm \"null\"\n    file \"|pv -q "
                                                "-L 176400 > " + raw + "\"\n    format \"raw\"\n}\n"));
        }
        xirr_mixer &mixer = xirr_mixer::instance();
        std::atomic<int> calls{0}, result{-1};
        std::atomic<bool> other_thread{false};
        std::thread::id caller = std::this_thread::get_id();
        start_audio_in_background([&](int r) {
            result = r;
            other_thread = std::this_thread::get_id() != caller;
            calls++;
        });
        EXPECT_EQ(mixer.enabled.load(), 1);
        std::vector<int16_t> ramp(441, 1000);
        mixer.register_audio_object(new xirr_audio_playout_mono_memory(ramp.data(), ramp.size() * 2, nullptr));
        EXPECT_EQ(finish_audio_start(), device ? 1 : 0);
        EXPECT_EQ(finish_audio_start(), -1) << "answered once";
        EXPECT_EQ(calls.load(), 1);
        EXPECT_EQ(result.load(), device ? 1 : 0);
        EXPECT_TRUE(other_thread.load());
        EXPECT_EQ(mixer.enabled.load(), device ? 1 : 0);
        if (device)
            EXPECT_TRUE(wait_until([&] { return mixer.active_count() == 0 && mixer.finished_count() == 1; }, 5000));
        else
            EXPECT_EQ(mixer.active_count(), 0) << "never heard";
        if (device)
            stop_audio();
    }
}

// A start refused at once (one is already under way) reports 0 on the
// calling thread and opens nothing.
TEST_F(audio_output_fixture, a_background_start_while_one_runs_is_refused)
{
    xirr_mixer &mixer = xirr_mixer::instance();
    mixer.starting = 1;
    log_tail log;
    int result = -1;
    start_audio_in_background([&](int r) { result = r; });
    mixer.starting = 0;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(finish_audio_start(), 0);
    EXPECT_TRUE(log.contains("Error in start_audio(), startup already in progress.\n"));
    EXPECT_EQ(mixer.enabled.load(), 0);
}

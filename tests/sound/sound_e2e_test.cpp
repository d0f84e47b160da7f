// The real client playing the server's sound records into a paced ALSA file
// device (PLATFORM: "Audio without a sound card"), its raw output captured in
// the test's HOME and compared with the decoded soundpack files.
#include <wx/defs.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "tests/common/client_session.h"
#include "tests/common/log_tail.h"
#include "tests/common/ogg_files.h"
#include "tests/common/test_home.h"

namespace {

// Every wait on the client's output or exit in this file gives up after ten seconds.
const int wait_ms = 10000;

// Records can be joined into one string and sent together, as the tone burst and the flood do.
std::string record(const std::string &payload)
{
    return ";ssound;" + payload + ";esound;";
}

// The client names loaded files from the .Veymoor folder onward, as in 'soundpack/test/tone.ogg'.
std::string pack_dir()
{
    return test_home() + "/.Veymoor/soundpack";
}

// The client's audio goes to raw, paced at 44100 frames per second.
void capture_audio_to(const std::string &raw)
{
    // The pipe is paced at 176400 bytes a second, which is 44100 frames of two 16-bit channels. It
    // must be written before the client starts so that ALSA reads it when the device is opened.
    write_bytes(test_home() + "/.asoundrc", "pcm.!default {\n type file\n slave.pcm \"null\"\n file \"|pv -q -L 176400 > " +
                                                raw + "\"\n format \"raw\"\n}\n");
}

// The whole output so far is searched, so text that came before the call also counts.
bool wait_for_output(client_session &s, const std::string &text, int ms = wait_ms)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (s.output().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void pause_ms(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The raw file is read as native 16-bit samples and an odd trailing byte is dropped. It can be
// read while pv is still writing.
std::vector<int16_t> read_raw(const std::string &path)
{
    std::string bytes = read_file(path);
    std::vector<int16_t> out(bytes.size() / 2);
    memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}


// An empty vector counts as silent.
bool all_silent(const std::vector<int16_t> &out)
{
    for (int16_t s : out)
        if (s != 0)
            return false;
    return true;
}

}  // namespace

TEST(sound_e2e, sound_records_play_soundpack_files)
{
    std::string raw = test_home() + "/records.raw";
    capture_audio_to(raw);
    // Lengths well apart from each other so that one cannot match another.
    ASSERT_TRUE(make_ogg(pack_dir() + "/test/tone.ogg", 44100, 1, "4000s", "sine 523"));
    ASSERT_TRUE(make_ogg(pack_dir() + "/test/over.ogg", 44100, 1, "3000s", "sine 700"));
    // The custom copy has its own waveform, so the output shows which of the two 'test/over' files
    // was played.
    ASSERT_TRUE(make_ogg(pack_dir() + "/custom/over.ogg", 44100, 1, "3000s", "square 150"));
    ASSERT_TRUE(make_ogg(pack_dir() + "/test/slow.ogg", 22050, 1, "2000s"));
    // This file lies outside the soundpack and can be named only by climbing out with '..'.
    ASSERT_TRUE(make_ogg(test_home() + "/.Veymoor/secret.ogg", 44100, 1, "2000s", "sine 900"));
    std::vector<int16_t> tone = decoded_samples(pack_dir() + "/test/tone.ogg");
    std::vector<int16_t> packed_over = decoded_samples(pack_dir() + "/test/over.ogg");
    std::vector<int16_t> custom_over = decoded_samples(pack_dir() + "/custom/over.ogg");
    std::vector<int16_t> secret = decoded_samples(test_home() + "/.Veymoor/secret.ogg");
    ASSERT_EQ(tone.size(), 4000u);

    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    // This line in the output is taken as the sign that the device is open.
    ASSERT_TRUE(wait_for_output(s, "1024 frames per buffer.")) << s.output();

    // One at a time, each given time to end, so each comes out unmixed.
    s.server.send(record("test/tone"));
    EXPECT_TRUE(wait_for_output(s, "loaded sound 'soundpack/test/tone.ogg'.")) << s.output();
    pause_ms(300);
    s.server.send(record("test/over"));
    EXPECT_TRUE(wait_for_output(s, "got custom sound 'test/over'.")) << s.output();
    pause_ms(300);
    s.server.send(record("test/slow"));
    EXPECT_TRUE(wait_for_output(s, "Error in xirr_soundpack::load_from_file() - file '" + pack_dir() +
                                       "/test/slow.ogg' had unusable sample rate 22050.\n"))
        << s.output();
    // Both names climb out of the soundpack, one of them through the custom folder, and each must
    // be refused.
    s.server.send(record("../secret"));
    s.server.send(record("custom/../../secret"));
    EXPECT_TRUE(wait_for_output(s, "refused sound name in 'custom/../../secret'")) << s.output();
    EXPECT_NE(s.output().find("refused sound name in '../secret'"), std::string::npos);
    pause_ms(200);
    // Four copies of the tone come in one send, so the client must refuse at least one of them as
    // too many at once.
    s.server.send(record("test/tone") + record("test/tone") + record("test/tone") + record("test/tone"));
    EXPECT_TRUE(wait_for_output(s, "too many simultaneous playouts of 'soundpack/test/tone.ogg'")) << s.output();
    pause_ms(300);

    // Quitting drops what the device has not taken yet: wait until the
    // paced device has passed the three tones.
    auto tones_captured = [&] {
        std::vector<int16_t> so_far = read_raw(raw);
        long custom = find_run(so_far, custom_over);
        if (custom < 0)
            return false;
        size_t at = 2 * (custom + custom_over.size());
        while (at < so_far.size() && so_far[at] == 0)
            at += 2;
        // 8000 interleaved samples are 4000 frames, the length of one tone.
        return at + 8000 < so_far.size();
    };
    // This waits for at most 200 × 50 ms, which is ten seconds.
    for (int i = 0; i < 200 && !tones_captured(); i++)
        pause_ms(50);
    s.type("//quit");
    s.key("Return");
    EXPECT_EQ(s.wait_exit(wait_ms), 0);
    std::vector<int16_t> out = read_raw(raw);
    // 44100 interleaved samples are half a second of stereo.
    ASSERT_GT(out.size(), 44100u) << "the device wrote too little";
    long tone_at = find_run(out, tone);
    long custom_at = find_run(out, custom_over);
    EXPECT_GE(tone_at, 0);
    EXPECT_GT(custom_at, tone_at);
    // The packed 'test/over' must be replaced by the custom one, so it never sounds.
    EXPECT_EQ(find_run(out, packed_over), -1);
    // Only the first 200 samples of the secret sound are searched for.
    EXPECT_EQ(find_run(out, std::vector<int16_t>(secret.begin(), secret.begin() + 200)), -1);
    // Between the custom sound and the three tones nothing sounds: the
    // refused and unusable requests add nothing.
    ASSERT_GT(custom_at, 0);
    size_t quiet_from = 2 * (custom_at + custom_over.size());
    size_t three_at = quiet_from;
    while (three_at < out.size() && out[three_at] == 0)
        three_at += 2;
    // 2 × 44100 / 10 = 8820 samples, or 4410 frames, which is a tenth of a second of silence at
    // least.
    EXPECT_GT(three_at - quiet_from, 2u * 44100 / 10) << "something played between the sounds";
    ASSERT_LT(three_at + 8000, out.size());
    EXPECT_FALSE(all_silent(std::vector<int16_t>(out.begin() + three_at, out.begin() + three_at + 8000)));
}

TEST(sound_e2e, a_flood_of_sound_records_does_not_hold_up_the_text_and_quitting_while_sounds_play_is_clean)
{
    capture_audio_to(test_home() + "/flood.raw");
    // This is a two-channel file, so each playout is long enough that the flood overlaps itself.
    ASSERT_TRUE(make_ogg(pack_dir() + "/test/long.ogg", 44100, 2, "3"));
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    ASSERT_TRUE(wait_for_output(s, "1024 frames per buffer.")) << s.output();
    // The same wait for text without a flood, as a yardstick for the report.
    auto plain_sent = std::chrono::steady_clock::now();
    s.server.send("\033[1m\033[32mbefore the flood\033[0m\n");
    screenshot plain;
    // The bold green line counts as shown once more than 20 pixels of that colour appear inside
    // the region.
    EXPECT_TRUE(wait_for_screen(
        &plain, [](const screenshot &shot) { return shot.count_ink(0x55FF55, 0, 0, 984 - 101, 728 - 48) > 20; },
        wait_ms));
    std::cout << "plain text shown "
              << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - plain_sent)
                     .count()
              << " ms after it was sent\n";
    std::string flood;
    // Odd records play the long sound. Even ones name a different missing file each time, fifty of
    // each.
    for (int i = 0; i < 100; ++i)
        flood += record(i % 2 ? "test/long" : "test/missing" + std::to_string(i));
    auto sent = std::chrono::steady_clock::now();
    // The red line follows the flood in the same send, so the time until it appears shows how long
    // the flood held up the text.
    s.server.send(flood + "\033[1m\033[31mafter the flood\033[0m\n");
    screenshot shot;
    EXPECT_TRUE(wait_for_screen(
        &shot, [](const screenshot &shot) { return shot.count_ink(0xFF5555, 0, 0, 984 - 101, 728 - 48) > 20; },
        wait_ms));
    auto shown = std::chrono::steady_clock::now();
    std::cout << "text shown "
              << std::chrono::duration_cast<std::chrono::milliseconds>(shown - sent).count()
              << " ms after the flood was sent\n";
    // The flood of long sounds must reach the client's limit on playouts at once.
    EXPECT_NE(s.output().find("too many simultaneous playouts of 'soundpack/test/long.ogg'"), std::string::npos);
    // The quit comes while long sounds are still playing, and the client must still exit with
    // status 0.
    s.type("//quit");
    s.key("Return");
    EXPECT_EQ(s.wait_exit(wait_ms), 0);
}

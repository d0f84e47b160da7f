// The soundpack store and the "sound" record on real Ogg files, heard
// through a mixer driven frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/xirr_mixer.h"
#include "sound/xirr_soundpack.h"
#include "support/debug_log.h"
#include "tests/common/log_tail.h"
#include "tests/common/ogg_files.h"
#include "tests/common/test_home.h"

namespace {


// Each test gets its own directory from a static counter, so one test's files never answer
// another's lookups. The mixer is enabled so that requests start playouts.
struct soundpack_fixture : testing::Test {
    std::string dir;
    xirr_mixer mixer;
    xirr_soundpack *pack;
    int saved_level = debug_level;

    soundpack_fixture()
    {
        static int n = 0;
        dir = test_home() + "/pack" + std::to_string(++n);
        debug_level = log_verbose;
        mixer.enabled = 1;
        pack = new xirr_soundpack(mixer);
        pack->set_directory(dir.c_str());
    }
    ~soundpack_fixture() override
    {
        // Playouts read the store's samples: they go first.
        mixer.enabled = 0;
        mixer.reap_audio_objects();
        delete pack;
        debug_level = saved_level;
    }
    // The payload is passed with an explicit length. Only its leading name is used, as the mono
    // test shows.
    void request(const std::string &payload) { pack->parse_audio_tag(payload.c_str(), int(payload.size())); }
    // A name maps to soundpack/NAME.ogg under the test directory. A custom file is looked up by
    // the last part of the name only, so "combat/hit" finds custom/hit.ogg.
    std::string in_pack(const std::string &name) { return dir + "/soundpack/" + name + ".ogg"; }
    std::string in_custom(const std::string &name) { return dir + "/soundpack/custom/" + name + ".ogg"; }
    // The next n frames, interleaved.
    std::vector<int16_t> mix(size_t n)
    {
        std::vector<int16_t> out(2 * n);
        mixer.mix_frames(out.data(), n);
        return out;
    }
};

// Duplicates each mono sample to left and right, which is what the mixer must produce for a
// one-channel sound.
std::vector<int16_t> as_stereo(const std::vector<int16_t> &mono)
{
    std::vector<int16_t> out;
    for (int16_t s : mono) {
        out.push_back(s);
        out.push_back(s);
    }
    return out;
}

}  // namespace

TEST_F(soundpack_fixture, a_stereo_sound_plays_its_decoded_samples)
{
    ASSERT_TRUE(make_ogg(in_pack("door/open"), 44100, 2, "2000s", "sine 300 sine 500"));
    std::vector<int16_t> decoded = decoded_samples(in_pack("door/open"));
    // 2000 frames × 2 channels = 4000 samples.
    ASSERT_EQ(decoded.size(), 4000u);
    log_tail log;
    request("door/open");
    // Mixing exactly the sound's length must give the decoded samples unchanged. The next frame is
    // silence because the playout has ended.
    EXPECT_EQ(mix(2000), decoded);
    EXPECT_EQ(mix(1), (std::vector<int16_t>{0, 0}));
    EXPECT_TRUE(log.contains("xirr_soundpack::get_sound_data() - loaded sound 'soundpack/door/open.ogg'.\n"));
}

TEST_F(soundpack_fixture, a_mono_sound_is_heard_on_both_sides)
{
    ASSERT_TRUE(make_ogg(in_pack("step"), 44100, 1, "1500s", "square 200"));
    std::vector<int16_t> decoded = decoded_samples(in_pack("step"));
    ASSERT_EQ(decoded.size(), 1500u);
    // The rest of the payload is not part of the name.
    request("step quietly\nnow");
    // 1500 mono frames come out as 1500 stereo pairs with equal sides.
    EXPECT_EQ(mix(1500), as_stereo(decoded));
}

// A missing file is searched for again on each request, so it is logged twice. Misses add no
// entry, even over 200 different names. Once the file exists, the next request loads and plays it.
TEST_F(soundpack_fixture, a_missing_file_is_looked_for_on_every_request_and_keeps_no_entry)
{
    log_tail log;
    request("weather/rain");
    request("weather/rain");
    std::string text = log.text();
    std::string not_found = "xirr_soundpack::get_sound_data() - file 'soundpack/weather/rain.ogg' not found.\n";
    size_t first = text.find(not_found);
    ASSERT_NE(first, std::string::npos) << text;
    // The search starts past the first match, so success means a second, separate message.
    EXPECT_NE(text.find(not_found, first + 1), std::string::npos);
    EXPECT_TRUE(log.contains("xirr_soundpack::parse_audio_tag - no sound available for 'weather/rain'\n"));
    EXPECT_EQ(pack->entry_count(), 0);
    for (int i = 0; i < 200; ++i)
        request("made/up" + std::to_string(i));
    EXPECT_EQ(pack->entry_count(), 0);

    ASSERT_TRUE(make_ogg(in_pack("weather/rain"), 44100, 1, "100s"));
    request("weather/rain");
    EXPECT_EQ(mixer.active_count(), 1);
    EXPECT_EQ(pack->entry_count(), 1);
}

TEST_F(soundpack_fixture, a_custom_file_wins)
{
    ASSERT_TRUE(make_ogg(in_pack("combat/hit"), 44100, 1, "1000s", "sine 440"));
    ASSERT_TRUE(make_ogg(in_custom("hit"), 44100, 1, "1000s", "square 97"));
    std::vector<int16_t> custom = decoded_samples(in_custom("hit"));
    log_tail log;
    request("combat/hit");
    // The custom square wave is heard, not the soundpack's sine.
    EXPECT_EQ(mix(1000), as_stereo(custom));
    EXPECT_TRUE(log.contains("xirr_soundpack::get_sound_data() - got custom sound 'combat/hit'.\n"));
}

TEST_F(soundpack_fixture, an_unusable_custom_file_falls_back_to_the_soundpack)
{
    ASSERT_TRUE(make_ogg(in_pack("combat/hit"), 44100, 1, "1000s", "sine 440"));
    ASSERT_TRUE(write_bytes(in_custom("hit"), "not a sound"));
    std::vector<int16_t> packed = decoded_samples(in_pack("combat/hit"));
    log_tail log;
    request("combat/hit");
    EXPECT_EQ(mix(1000), as_stereo(packed));
    EXPECT_TRUE(log.contains("Error in xirr_soundpack::load_from_file() - bad file format for '" + in_custom("hit") +
                             "'.\n"));
    // Loaded from the soundpack now: the custom file is not read again.
    log_tail again;
    // The second request plays the entry loaded from the soundpack and does not decode the custom
    // file again.
    request("combat/hit");
    EXPECT_FALSE(again.contains("bad file format"));
    EXPECT_EQ(mixer.active_count(), 2);  // the first has one more frame to go
}

// A rate other than 44100 Hz fails the load. Unlike a missing file, the failure is remembered: the
// next request logs no decode error and only reports that no sound is available.
TEST_F(soundpack_fixture, only_44100_hz_is_played_and_an_unusable_file_is_never_tried_again)
{
    for (int rate : {22050, 48000}) {
        std::string name = "rate" + std::to_string(rate);
        ASSERT_TRUE(make_ogg(in_pack(name), rate, 2, "0.1"));
        log_tail log;
        request(name);
        EXPECT_TRUE(log.contains("Error in xirr_soundpack::load_from_file() - file '" + in_pack(name) +
                                 "' had unusable sample rate " + std::to_string(rate) + ".\n"));
        EXPECT_TRUE(log.contains("xirr_soundpack::get_sound_data() - file 'soundpack/" + name + ".ogg' failed decode.\n"));
        log_tail again;
        request(name);
        EXPECT_FALSE(again.contains("unusable sample rate"));
        EXPECT_TRUE(again.contains("no sound available for '" + name + "'"));
    }
    // Neither rejected rate started a playout.
    EXPECT_EQ(mixer.active_count(), 0);
}

TEST_F(soundpack_fixture, at_most_three_playouts_of_one_sound)
{
    ASSERT_TRUE(make_ogg(in_pack("bell"), 44100, 1, "100s"));
    log_tail log;
    for (int i = 0; i < 4; ++i)
        request("bell");
    // The fourth request is refused because three playouts of this sound are still running.
    EXPECT_EQ(mixer.active_count(), 3);
    EXPECT_TRUE(log.contains("xirr_soundpack::parse_audio_tag() - too many simultaneous playouts of "
                             "'soundpack/bell.ogg'\n"));
    // Each playout has 100 frames, so 101 frames take all three past their end. Ended playouts no
    // longer count toward the cap, and the next request starts one.
    mix(101);  // all three end
    request("bell");
    EXPECT_EQ(mixer.active_count(), 1);
}

TEST_F(soundpack_fixture, the_decode_limit_is_1764000_bytes)
{
    // 441000 stereo frames × 4 bytes = 1764000 bytes, exactly the limit. One frame more, 1764004
    // bytes, goes over it. get_sound_data is called directly and returns the entry or null.
    ASSERT_TRUE(make_ogg(in_pack("ten_seconds"), 44100, 2, "441000s"));
    ASSERT_TRUE(make_ogg(in_pack("one_frame_more"), 44100, 2, "441001s"));
    log_tail log;
    xirr_soundpack::entry *fits = pack->get_sound_data("ten_seconds");
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(fits->size, 1764000u);
    EXPECT_EQ(pack->get_sound_data("one_frame_more"), nullptr);
    EXPECT_TRUE(log.contains("Error in xirr_soundpack::load_from_file() - file '" + in_pack("one_frame_more") +
                             "' exceeds available decode space.\n"));
}

// A name from the server may not reach a file outside the soundpack, even
// one that would decode.
TEST_F(soundpack_fixture, names_that_leave_the_soundpack_play_nothing)
{
    // Decodable files are placed outside the soundpack directory and in custom/, so a name that
    // escaped would find something to play.
    ASSERT_TRUE(make_ogg(dir + "/secret.ogg", 44100, 1, "100s"));
    ASSERT_TRUE(make_ogg(dir + "/soundpack/custom/secret.ogg", 44100, 1, "100s"));
    // The names try parent components, an absolute path, the test directory itself, backslashes, a
    // control character, a bare "..", and an over-long name.
    const std::string names[] = {"../secret",     "a/../../secret", "custom/../../secret", "/etc/secret",
                                 dir + "/secret", "a\\..\\secret",   std::string("sec\x01ret"), "..",
                                 std::string(986, 'a')};
    for (const std::string &name : names) {
        log_tail log;
        request(name);
        EXPECT_TRUE(log.contains("Warning in xirr_soundpack::parse_audio_tag(), refused sound name in '")) << name;
        // The refusal comes before any lookup, since get_sound_data never logs.
        EXPECT_FALSE(log.contains("get_sound_data")) << name;
    }
    EXPECT_EQ(mixer.active_count(), 0);
    EXPECT_EQ(pack->entry_count(), 0);
    // Dots inside a name are fine.
    ASSERT_TRUE(make_ogg(in_pack("a..b/c.d"), 44100, 1, "100s"));
    // "a..b" holds two dots inside a component, not a ".." component, so it is accepted.
    request("a..b/c.d");
    EXPECT_EQ(mixer.active_count(), 1);
}

TEST_F(soundpack_fixture, an_unusable_custom_file_leaks_no_descriptor)
{
    // The custom file starts with "OggS" but is otherwise unusable, and no soundpack file exists
    // behind it.
    ASSERT_TRUE(write_bytes(in_custom("broken"), std::string("OggS") + std::string(300, '\x01')));
    request("x/broken");
    // The count is taken after one request, and 50 more must leave it unchanged and keep no entry.
    int before = open_descriptors();
    for (int i = 0; i < 50; ++i)
        request("x/broken");
    EXPECT_EQ(open_descriptors(), before);
    EXPECT_EQ(pack->entry_count(), 0);
}

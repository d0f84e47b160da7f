// The Ogg Vorbis decoder wrapper on real, broken and crafted files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "sound/xirr_ogg_decode.h"
#include "support/debug_log.h"
#include "tests/common/log_tail.h"
#include "tests/common/ogg_files.h"
#include "tests/common/test_home.h"

namespace {


// Computes the Ogg page checksum: a CRC-32 with polynomial 0x04c11db7, fed most significant bit
// first, starting from zero and with no final XOR. The caller must zero the page's checksum field
// before passing the page in.
uint32_t ogg_crc(const std::string &page)
{
    uint32_t crc = 0;
    for (unsigned char byte : page) {
        // Each byte is XORed into the top eight bits of the register, and then eight shift steps
        // follow for that byte.
        crc ^= static_cast<uint32_t>(byte) << 24;
        for (int i = 0; i < 8; ++i)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// The file with the granule position of its last page replaced and the
// page's checksum made right again, so the decoder believes the new length.
std::string with_last_granule(const std::string &file, int64_t granule)
{
    // The last "OggS" capture pattern marks the start of the last page, and the page is taken to
    // run to the end of the file.
    size_t at = file.rfind("OggS");
    std::string out = file;
    // The granule position is the 64-bit little-endian field at offset 6 of the page header.
    // Casting to uint64_t keeps the shift defined for negative values, so -7 is stored as its
    // two's-complement bytes.
    for (int i = 0; i < 8; ++i)
        out[at + 6 + i] = static_cast<char>(static_cast<uint64_t>(granule) >> (8 * i));
    // The checksum covers the whole page with its own field, offsets 22 to 25, set to zero.
    // Without this step the new CRC would include the old one.
    for (int i = 0; i < 4; ++i)
        out[at + 22 + i] = 0;
    uint32_t crc = ogg_crc(out.substr(at));
    // The new checksum is stored little-endian, in the same four bytes.
    for (int i = 0; i < 4; ++i)
        out[at + 22 + i] = static_cast<char>(crc >> (8 * i));
    return out;
}

// The fixture raises debug_level to verbose so the messages that log_tail checks are written, and
// restores the old level afterwards. It also owns result.data and frees it at the end.
struct decode_fixture : testing::Test {
    std::string dir = test_home() + "/decode";
    xirr_ogg_decode_result result;
    int saved_level = debug_level;
    decode_fixture() { debug_level = log_verbose; }
    ~decode_fixture() override
    {
        free(result.data);
        debug_level = saved_level;
    }
    // The buffer from the previous call is freed first, so one test can decode many times. The
    // default limit 1764000 is ten seconds of 16-bit stereo at 44100 Hz (44100 × 2 × 2 × 10).
    int decode(const std::string &path, long limit = 1764000)
    {
        free(result.data);
        return xirr_ogg_decode_from_file_to_memory(path.c_str(), limit, &result);
    }
};

}  // namespace

TEST_F(decode_fixture, stereo_and_mono_files)
{
    ASSERT_TRUE(make_ogg(dir + "/s.ogg", 44100, 2, "4410s", "sine 440 sine 660"));
    ASSERT_TRUE(make_ogg(dir + "/m.ogg", 22050, 1, "1000s"));
    EXPECT_EQ(decode(dir + "/s.ogg"), 0);
    // The size is in bytes: 4410 frames × 2 channels × 2 bytes = 17640.
    EXPECT_EQ(result.size, 4410 * 4);
    EXPECT_EQ(result.rate, 44100);
    EXPECT_EQ(result.channels, 2);
    EXPECT_EQ(decode(dir + "/m.ogg"), 0);
    // 1000 mono frames × 2 bytes = 2000.
    EXPECT_EQ(result.size, 2000);
    EXPECT_EQ(result.rate, 22050);
    EXPECT_EQ(result.channels, 1);
}

TEST_F(decode_fixture, failures_give_their_codes_and_messages)
{
    ASSERT_TRUE(make_ogg(dir + "/s.ogg", 44100, 2, "4410s"));
    ASSERT_TRUE(write_bytes(dir + "/text.ogg", "this is not an Ogg Vorbis file at all"));
    log_tail log;
    // A limit under 1024 is refused with code 3. The codes seen here are 1 when the file can't be
    // opened, 2 when it is not Ogg, and 3 for a size limit.
    EXPECT_EQ(decode(dir + "/s.ogg", 1023), 3);
    EXPECT_EQ(decode(dir + "/none.ogg"), 1);
    EXPECT_EQ(decode(dir + "/text.ogg"), 2);
    // The estimate of 17640 is four bytes over this limit. A limit exactly equal to the size
    // decodes, so the bound is inclusive.
    EXPECT_EQ(decode(dir + "/s.ogg", 4410 * 4 - 4), 3);
    EXPECT_EQ(decode(dir + "/s.ogg", 4410 * 4), 0);
    EXPECT_TRUE(log.contains("xirr_ogg_decode_from_file_to_memory() - max size smaller than 1024 bytes."));
    EXPECT_TRUE(log.contains("Warning in xirr_ogg_decode_from_file_to_memory() - unable to open file '" + dir +
                             "/none.ogg'."));
    EXPECT_TRUE(log.contains("Warning in xirr_ogg_decode_from_file_to_memory() - not an Ogg bitstream?"));
    EXPECT_TRUE(log.contains(
        "Warning in xirr_ogg_decode_from_file_to_memory() - file is too large for constraint, estimated size 17640."));
}

// A stream whose length claims are wrong must neither pass the limit by
// overflow nor let the decoder write past the buffer it was given.
TEST_F(decode_fixture, crafted_lengths)
{
    ASSERT_TRUE(make_ogg(dir + "/s.ogg", 44100, 2, "0.5"));
    std::string good = read_file(dir + "/s.ogg");
    ASSERT_FALSE(good.empty());
    struct {
        int64_t granule;
        int code;
    } cases[] = {
        {0, 2},
        {-7, 2},
        {100, 0},  // the decoder has 22050 frames to give, not 100
    };
    for (const auto &c : cases) {
        std::string path = dir + "/crafted.ogg";
        ASSERT_TRUE(write_bytes(path, with_last_granule(good, c.granule)));
        EXPECT_EQ(decode(path), c.code) << c.granule;
        if (c.code == 0) {
            // 100 frames × 2 channels × 2 bytes = 400. The output follows the claimed length, not
            // the 22050 frames the stream holds, so the decoder stops at the buffer it was given.
            EXPECT_EQ(result.size, 400);
        }
    }
}

TEST_F(decode_fixture, broken_files_release_the_stream)
{
    ASSERT_TRUE(make_ogg(dir + "/s.ogg", 44100, 1, "1"));
    std::string good = read_file(dir + "/s.ogg");
    // The first 200 bytes, the first half, and a copy with every seventh byte from one third
    // onward XORed with 0x5a each give a different kind of broken stream.
    ASSERT_TRUE(write_bytes(dir + "/head.ogg", good.substr(0, 200)));
    ASSERT_TRUE(write_bytes(dir + "/half.ogg", good.substr(0, good.size() / 2)));
    std::string garbled = good;
    for (size_t i = good.size() / 3; i < good.size(); i += 7)
        garbled[i] = static_cast<char>(garbled[i] ^ 0x5a);
    ASSERT_TRUE(write_bytes(dir + "/garbled.ogg", garbled));
    // The descriptor count is taken around 80 decodes, so a stream left open on any failing path
    // would raise it.
    int before = open_descriptors();
    for (int i = 0; i < 20; ++i) {
        for (const char *name : {"/head.ogg", "/half.ogg", "/garbled.ogg", "/s.ogg"}) {
            // s.ogg is 44100 mono frames, 88200 bytes, so the 2000-byte limit rejects it.
            int code = decode(dir + name, 2000);  // s.ogg: too large
            EXPECT_TRUE(code == 0 || code == 2 || code == 3) << name << " " << code;
        }
    }
    EXPECT_EQ(open_descriptors(), before);
}

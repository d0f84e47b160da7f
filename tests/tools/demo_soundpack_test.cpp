// The demo soundpack that scripts/demo publishes on its loopback web server.
#include "skiff_test_paths.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/common/log_tail.h"
#include "tests/common/test_home.h"

namespace {

std::string run(const std::string &command)
{
    std::string out;
    FILE *p = popen(command.c_str(), "r");
    if (!p)
        return out;
    out = read_stream(p);
    pclose(p);
    return out;
}

// The manifest of a pack built into DIR: "HASH SIZE PATH" lines.
std::string build_pack(const std::string &dir)
{
    run("python3 '" SKIFF_SOURCE_DIR "/tools/demo_soundpack/make_demo_soundpack' '" + dir + "' >/dev/null 2>&1");
    return run("zcat '" + dir + "/soundpack/file_manifest_audio.txt.gz'");
}

}  // namespace

// Two builds give the same bytes, so a rebuilt but unchanged pack is not
// fetched again; and every sound the demo server asks for is in it.
TEST(demo_soundpack, builds_are_identical_and_hold_every_sound_the_demo_asks_for)
{
    std::string first = build_pack(test_home() + "/pack1");
    std::string second = build_pack(test_home() + "/pack2");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    for (const char *path : {" demo/step.ogg\n", " demo/door.ogg\n", " demo/sword_hit.ogg\n", " weather/thunder.ogg\n"})
        EXPECT_NE(first.find(path), std::string::npos) << path << " missing from\n" << first;
    EXPECT_EQ(first.find("thunder.wav"), std::string::npos) << first;
}

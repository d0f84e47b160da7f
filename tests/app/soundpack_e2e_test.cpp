// The real client fetching its soundpack from a loopback web server while
// it plays against a loopback game server, on the test display.
#include <wx/defs.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/client_session.h"
#include "tests/common/http_soundpack.h"
#include "tests/common/log_tail.h"
#include "tests/common/test_home.h"
#include "tests/common/poll_until.h"
#include "tools/lib/http_test_server.h"

namespace {

// Longer than the other suites' waits, because every soundpack file here is served with a delay.
const int wait_ms = 20000;

// Six files of 30000, 31000, ..., 35000 bytes. Each byte depends on both the file index and the
// position, so a swapped, truncated or misplaced file never matches. The paths contain a space.
std::vector<remote_file> demo_files()
{
    std::vector<remote_file> files;
    for (int i = 0; i < 6; i++) {
        std::string body;
        for (int j = 0; j < 30000 + i * 1000; j++)
            body += static_cast<char>((i * 13 + j * 7) & 0xff);
        files.push_back({"effects/sound " + std::to_string(i) + ".ogg", body});
    }
    return files;
}

// Compares every file's full content under dir, so one short or stale file makes it false.
bool pack_arrived(const std::string &dir, const std::vector<remote_file> &files)
{
    for (const remote_file &f : files)
        if (read_file(dir + f.path) != f.body)
            return false;
    return true;
}

bool wait_until(const std::function<bool()> &ok, int ms)
{
    return poll_until(ok, ms, 50);
}

// Inside the shared test home, so each test has to clear it first (see remove_soundpack).
std::string soundpack_dir()
{
    return test_home() + "/.Veymoor/soundpack/";
}

// Tests of one process share the home: each starts without a soundpack.
void remove_soundpack()
{
    remove_tree(soundpack_dir());
}

}  // namespace

// The updater must run beside the game: a command typed during the download reaches the server
// before the pack is done.
TEST(soundpack_e2e, pack_arrives_while_the_game_stays_responsive)
{
    remove_soundpack();
    std::vector<remote_file> files = demo_files();
    http_test_server web;
    ASSERT_TRUE(web.start());
    serve_soundpack(web, files);
    // Slow files keep the updater busy while the player types.
    for (const remote_file &f : files) {
        http_test_response slow;
        slow.body = f.body;
        slow.delay_ms = 300;
        web.set("/soundpack/" + f.path, slow);
    }
    client_session s;
    ASSERT_TRUE(s.start({"--soundpack-server", "127.0.0.1:" + std::to_string(web.port())})) << s.failure();
    // Two requests mean the updater is already fetching before the player types.
    ASSERT_TRUE(web.wait_for_requests(2, wait_ms));
    s.type("look");
    s.key("Return");
    EXPECT_TRUE(s.server.wait_for_received("look\n", 5000));
    // The manifest plus six files would be 7 requests. Fewer than that means the command got
    // through before the download finished.
    EXPECT_LT(web.requests().size(), files.size() + 1) << "the pack finished before the command was answered";
    EXPECT_TRUE(wait_until([&] { return pack_arrived(soundpack_dir(), files); }, wait_ms));
    EXPECT_TRUE(wait_until([&] { return s.output().find("Soundpack update success, sleeping six hours.") !=
                                        std::string::npos; },
                           wait_ms))
        << s.output();
    // All six files must be reported as updated, not only the closing success line.
    EXPECT_NE(std::string::npos, s.output().find("6/6 files successfully updated."));
    s.type("still here");
    s.key("Return");
    EXPECT_TRUE(s.server.wait_for_received("still here\n", 5000));
}

// A gated manifest keeps the first client's update open until release(), so the second client
// starts while the lock is held.
TEST(soundpack_e2e, a_second_client_with_the_same_home_finds_the_lock)
{
    remove_soundpack();
    std::vector<remote_file> files = demo_files();
    http_test_server web;
    ASSERT_TRUE(web.start());
    serve_soundpack(web, files);
    http_test_response held;
    held.kind = http_test_response::gated;
    // The manifest is served gzipped, matching its ".gz" path.
    held.body = http_test_server::gzip(manifest_text(files));
    web.set("/soundpack/file_manifest_audio.txt.gz", held);
    std::vector<std::string> args = {"--soundpack-server", "127.0.0.1:" + std::to_string(web.port())};

    client_session first;
    ASSERT_TRUE(first.start(args)) << first.failure();
    ASSERT_TRUE(web.wait_for_requests(1, wait_ms));
    client_session second;
    ASSERT_TRUE(second.start(args)) << second.failure();
    EXPECT_TRUE(wait_until([&] { return second.output().find("Soundpack update already in progress, doing nothing.") !=
                                        std::string::npos; },
                           wait_ms))
        << second.output();
    // Only the first client's held manifest request has arrived, so the second client fetched
    // nothing.
    EXPECT_EQ(1u, web.requests().size());
    web.release();
    EXPECT_TRUE(wait_until([&] { return pack_arrived(soundpack_dir(), files); }, wait_ms));
    // Even after release the manifest was fetched once, by the first client alone.
    EXPECT_EQ(1, web.request_count("/soundpack/file_manifest_audio.txt.gz"));
}

// Started with no extra arguments, the client reports the updater off and no soundpack directory
// is made.
TEST(soundpack_e2e, none_turns_the_updater_off)
{
    remove_soundpack();
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    EXPECT_TRUE(wait_until([&] { return s.output().find("Soundpack updater turned off.") != std::string::npos; },
                           wait_ms));
    EXPECT_FALSE(file_exists(soundpack_dir()));
}

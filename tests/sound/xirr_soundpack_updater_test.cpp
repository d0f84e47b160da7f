/*
 * These tests run xirr_soundpack_updater against a local http_test_server serving a two-file pack.
 * run_once performs one round and returns the wait in milliseconds before the next: 21600000 (six
 * hours) after success, and 600000 (ten minutes) after a failure or while another process holds
 * download.lck. Files land under config_directory/soundpack/ beside the updater's own download.lck
 * and update_manifest.lst, which served names must not replace. run_loop repeats rounds on a
 * worker thread until stop(), and the tests also pin how often overall_progress logs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "sound/xirr_soundpack_updater.h"
#include "support/debug_log.h"
#include "support/lock_file.h"
#include "tests/common/http_soundpack.h"
#include "tests/common/log_watch.h"
#include "tests/common/test_home.h"
#include "tools/lib/http_test_server.h"

namespace {

// A name with a space checks that such names are fetched and stored as they are.
const std::vector<remote_file> pack = {
    {"weather/rain.ogg", std::string(40000, 'r')},
    {"a b.ogg", "space"},
};

class SoundpackUpdaterTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        serve_soundpack(server, pack);
        settings.config_directory = test_path("config");
        settings.host = "127.0.0.1";
        settings.port = server.port();
        settings.idle_limit_ms = 500;
    }

    // The trailing slash lets file names be appended directly.
    std::string sound_dir() const { return settings.config_directory + "/soundpack/"; }

    http_test_server server;
    xirr_soundpack_updater_settings settings;
};

TEST_F(SoundpackUpdaterTest, ASuccessfulRoundFetchesThePackAndSleepsSixHours)
{
    xirr_soundpack_updater updater(settings);
    log_watch log;
    EXPECT_EQ(21600000, updater.run_once());
    EXPECT_TRUE(log.contains("2 files to update.\n"));
    EXPECT_TRUE(log.contains("2/2 files successfully updated.\n"));
    EXPECT_TRUE(log.contains("Soundpack update success, sleeping six hours.\n"));
    EXPECT_EQ(pack[0].body, read_file(sound_dir() + "weather/rain.ogg"));
    EXPECT_EQ("space", read_file(sound_dir() + "a b.ogg"));
    // Only the two sound files and the updater's two own files remain, with no temporary file left
    // behind.
    EXPECT_EQ((std::vector<std::string>{"a b.ogg", "download.lck", "update_manifest.lst", "weather/rain.ogg"}),
              list_files(sound_dir()));

    // Nothing changed: the next round only reads the manifest.
    server.clear_requests();
    // The manifest is unchanged, so this round makes a single request and fetches no files.
    EXPECT_EQ(21600000, updater.run_once());
    EXPECT_EQ(1u, server.requests().size());
}

TEST_F(SoundpackUpdaterTest, AnUnreachableServerIsRetriedInTenMinutes)
{
    // Starting and then stopping a server yields a port with nothing listening, so the first fetch
    // fails.
    http_test_server gone;
    ASSERT_TRUE(gone.start());
    settings.port = gone.port();
    gone.stop();
    xirr_soundpack_updater updater(settings);
    log_watch log;
    EXPECT_EQ(600000, updater.run_once());
    EXPECT_TRUE(log.contains("Error fetching update file 'file_manifest_audio.txt.gz' from remote server, aborting "
                             "update.\n"));
    EXPECT_TRUE(log.contains("Soundpack update failed?  Trying again in ten minutes.\n"));
}

TEST_F(SoundpackUpdaterTest, TheServerCannotOverwriteTheUpdatersOwnFiles)
{
    // The hostile pack adds entries that name the lock file, the manifest, and a temporary path.
    std::vector<remote_file> hostile = pack;
    hostile.push_back({"download.lck", "x"});
    hostile.push_back({"update_manifest.lst", "0123456789 1 evil\n"});
    hostile.push_back({"tmp/update.tmp", "x"});
    serve_soundpack(server, hostile);
    xirr_soundpack_updater updater(settings);
    EXPECT_EQ(21600000, updater.run_once());
    // The lock file stays empty, the manifest keeps its generated header, and download.lck is
    // never requested.
    EXPECT_EQ("", read_file(sound_dir() + "download.lck"));
    EXPECT_EQ(0u, read_file(sound_dir() + "update_manifest.lst").find("# This is an automatically generated"));
    EXPECT_EQ(0, server.request_count("/soundpack/download.lck"));
}

// lockf locks belong to a process: another process holds this one.
TEST_F(SoundpackUpdaterTest, ALockHeldByAnotherProcessMeansDoingNothing)
{
    // The directory must exist before the child can create the lock file in it.
    ASSERT_EQ(0, system(("mkdir -p '" + sound_dir() + "'").c_str()));
    // The ready pipe tells the parent that the child holds the lock. The done pipe keeps the
    // child, and so the lock, alive until the parent's round has finished.
    int ready[2], done[2];
    ASSERT_EQ(0, pipe(ready));
    ASSERT_EQ(0, pipe(done));
    pid_t child = fork();
    if (child == 0) {
        int fd = xirr_lock_file((sound_dir() + "download.lck").c_str());
        char c = fd >= 0 ? 'y' : 'n';
        // _exit skips atexit handlers and static destructors in the forked child, leaving the
        // parent's test state untouched.
        if (write(ready[1], &c, 1) != 1 || read(done[0], &c, 1) < 0)
            _exit(1);
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(1, read(ready[0], &c, 1));
    ASSERT_EQ('y', c);
    xirr_soundpack_updater updater(settings);
    log_watch log;
    EXPECT_EQ(600000, updater.run_once());
    EXPECT_TRUE(log.contains("Soundpack update already in progress, doing nothing.\n"));
    EXPECT_EQ(0u, server.requests().size());
    // Releasing the child lets it exit, which frees its lock, so the next round runs and succeeds.
    EXPECT_EQ(1, write(done[1], "x", 1));
    waitpid(child, nullptr, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        close(fd);
    EXPECT_EQ(21600000, updater.run_once());
}

TEST_F(SoundpackUpdaterTest, PercentageIsLoggedAtMostOncePerSecond)
{
    xirr_soundpack_updater updater(settings);
    log_watch log;
    // 50 of 200 is 25.0%, padded to width five. The first call logs at once, and later calls
    // within the same second are dropped.
    updater.overall_progress(50, 200);
    updater.overall_progress(60, 200);
    updater.overall_progress(70, 200);
    std::string text = log.text();
    EXPECT_EQ(0u, text.find("Soundpack  25.0% complete.\n"));
    size_t lines = 0;
    for (size_t at = text.find("complete."); at != std::string::npos; at = text.find("complete.", at + 1))
        lines++;
    // Three calls within at most one second boundary.
    EXPECT_LE(lines, 2u);

    xirr_soundpack_updater other(settings);
    log_watch log2;
    // A fresh updater logs its first call at once. With a total of 0, the line reads 300.0%.
    other.overall_progress(3, 0);
    EXPECT_EQ("Soundpack 300.0% complete.\n", log2.text());
}

// The updater thread runs its rounds while this thread plays the user
// interface: it logs and reads the soundpack's files as they arrive.  Built
// with -fsanitize=thread this is the race check of the two threads.
TEST_F(SoundpackUpdaterTest, TheThreadRunsBesideTheUserInterfaceThread)
{
    http_test_response slow;
    slow.body = pack[0].body;
    // The 100 ms delay keeps the download in progress long enough for the reading loop to catch
    // it.
    slow.delay_ms = 100;
    server.set("/soundpack/weather/rain.ogg", slow);
    // Short waits let run_loop go through several rounds within the test.
    settings.first_wait_ms = 10;
    settings.success_pause_ms = 20;
    settings.failure_pause_ms = 20;
    xirr_soundpack_updater updater(settings);
    std::thread worker([&updater] { updater.run_loop(); });
    std::string seen;
    // The loop reads every 10 ms, up to 400 times, until the whole new file is seen.
    for (int i = 0; i < 400 && seen != pack[0].body; i++) {
        if (debug_level >= log_verbose)
            debug_log("user interface tick %d\n", i);
        seen = read_file(sound_dir() + "weather/rain.ogg");
        // A reader sees the old file or the whole new one, never a part.
        EXPECT_TRUE(seen.empty() || seen == pack[0].body);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Five requests within 10 seconds show that the loop went on past its first round.
    EXPECT_TRUE(server.wait_for_requests(5, 10000));
    updater.stop();
    worker.join();
    EXPECT_EQ(pack[0].body, seen);
}

TEST_F(SoundpackUpdaterTest, StopEndsTheFirstWait)
{
    // With a 60-second first wait, stop() must end run_loop before any request is made.
    settings.first_wait_ms = 60000;
    xirr_soundpack_updater updater(settings);
    std::thread worker([&updater] { updater.run_loop(); });
    updater.stop();
    worker.join();
    EXPECT_EQ(0u, server.requests().size());
}

}  // namespace

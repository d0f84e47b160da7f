// The debug log is the one thing the soundpack updater's thread shares with
// the main thread.  The updater runs round after round against a loopback
// HTTP server while the main thread moves the log between files and changes
// the level through the player's commands.  The same test is built with
// -fsanitize=thread as its own program (tsan_debug_log), where any race on
// the log is reported and fails the run.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/debug_commands.h"
#include "sound/xirr_soundpack_updater.h"
#include "support/debug_log.h"
#include "tests/common/http_soundpack.h"
#include "tests/common/log_tail.h"
#include "tests/common/poll_until.h"
#include "tests/common/test_home.h"
#include "tools/lib/http_test_server.h"

TEST(debug_log_threads, the_updater_logs_while_the_main_thread_switches_file_and_level)
{
    http_test_server server;
    ASSERT_TRUE(server.start());
    const std::vector<remote_file> pack = {{"weather/rain.ogg", std::string(30000, 'r')}, {"bell.ogg", "ding"}};
    serve_soundpack(server, pack);
    xirr_soundpack_updater_settings settings;
    settings.config_directory = test_path("config");
    settings.host = "127.0.0.1";
    settings.port = server.port();
    settings.first_wait_ms = 0;
    settings.success_pause_ms = 1;
    settings.failure_pause_ms = 1;
    std::string before = debug_file_path();
    const std::string files[] = {test_path("one.log"), test_path("two.log"), test_path("three.log")};
    const char *const levels[] = {"3", "1", "0", "2"};
    const std::string success = "Soundpack update success, sleeping six hours.\n";
    auto logged = [&files](const std::string &text) {
        for (const std::string &f : files)
            if (read_file(f).find(text) != std::string::npos)
                return true;
        return false;
    };

    xirr_soundpack_updater updater(settings);
    std::thread worker([&updater] { updater.run_loop(); });
    int switches = 0;
    // Ten rounds of the updater at least, each while files and levels change,
    // and one of them logged at a level that shows its success.
    bool rounds = poll_until(
        [&] {
            EXPECT_EQ(debug_filename_command(("//debugfile " + files[switches % 3]).c_str()),
                      "\nDebug logfile changed.\n\n");
            debug_level_command((std::string("//debuglevel ") + levels[switches % 4]).c_str());
            if (debug_level >= log_errors)
                debug_log("main thread switch %d\n", switches);
            ++switches;
            return server.request_count("/soundpack/file_manifest_audio.txt.gz") >= 10 && switches >= 100 &&
                   logged(success);
        },
        60000, 1);
    updater.stop();
    worker.join();
    debug_level = log_verbose;
    change_debug_file(before.c_str());
    EXPECT_TRUE(rounds);

    for (const std::string &f : files) {
        std::string text = read_file(f);
        // Whole messages only: nothing written to a closed or half-switched file.
        EXPECT_TRUE(text.empty() || text.back() == '\n') << f;
    }
    EXPECT_TRUE(logged(success));
    EXPECT_TRUE(logged("main thread switch 0\n"));
    EXPECT_EQ(pack[1].body, read_file(settings.config_directory + "/soundpack/bell.ogg"));
}

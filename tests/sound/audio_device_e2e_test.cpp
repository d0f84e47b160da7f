// The real client and the audio device at start and at the end: without a
// device, and with a slow piped ALSA device (PLATFORM: "Audio without a
// sound card").
#include <wx/defs.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "tests/common/client_session.h"
#include "tests/common/log_tail.h"
#include "tests/common/ogg_files.h"
#include "tests/common/poll_until.h"
#include "tests/common/save_log_dialog.h"
#include "tests/common/test_home.h"

namespace {

const int wait_ms = 10000;

std::string fresh_home(const char *name)
{
    std::string dir = test_home() + "/" + name;
    mkdir(dir.c_str(), 0700);
    return dir;
}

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

int occurrences(const std::string &text, const std::string &part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}

}  // namespace

// No audio device: the sound library's probe messages go to the debug log,
// not the terminal; sound is off for this run, the player reads why once in
// the main output (not on every tick, not again at login), and the saved
// switch stays on so that the next start tries the device again.
TEST(audio_device_e2e, without_a_device_the_library_is_quiet_and_the_saved_switch_stays_on)
{
    for (int run = 0; run < 2; run++) {
        client_session s;
        s.home = fresh_home("no-audio-device");
        s.stderr_path = s.home + "/stderr.txt";
        ASSERT_TRUE(s.start()) << s.failure();
        ASSERT_TRUE(wait_for_output(s, "unable to open audio path.  Disabling in config.\n")) << s.output();
        EXPECT_NE(s.output().find("ALSA lib: "), std::string::npos) << "the library's messages are logged";
        // A login starts what waits for the first paint too, if it has not run.
        s.server.send(";slogin;Tester;elogin;");
        ASSERT_TRUE(s.server.wait_for_received("sklstatus ", wait_ms)) << s.server.received();
        std::string log = s.home + "/main-output-" + std::to_string(run) + ".txt";
        ASSERT_TRUE(save_from_dialog(s, "Down", log, ""));
        ASSERT_TRUE(poll_until([&] { return !read_file(log).empty(); }, wait_ms, 20));
        EXPECT_EQ(occurrences(read_file(log), "No audio device could be opened: sound is off until the next start.\n"),
                  1)
            << read_file(log);
        s.type("//quit");
        s.key("Return");
        ASSERT_EQ(s.wait_exit(wait_ms), 0);
        std::string errors = read_file(s.stderr_path);
        for (const char *library : {"ALSA", "jack", "JACK", "Cannot connect", "Jack"})
            EXPECT_EQ(errors.find(library), std::string::npos) << library << " on standard error:\n" << errors;
        std::string saved = read_file(s.home + "/.Veymoor/veymoor.cfg");
        EXPECT_NE(saved.find("<system_audio_enable>1</system_audio_enable>"), std::string::npos)
            << "run " << run << ":\n" << saved;
    }
}

// Quitting while the device still has sound queued: the client drops it and
// ends without waiting for the device to take it all.  The device here is a
// pipe to a reader paced at a tenth of real time, which drains for seconds
// after the client lets go; the client must be gone while it still runs.
TEST(audio_device_e2e, quitting_does_not_wait_for_the_device_to_drain)
{
    client_session s;
    s.home = fresh_home("slow-audio-device");
    std::string reader_pid = s.home + "/reader.pid";
    write_bytes(s.home + "/.asoundrc", "pcm.!default {\n type file\n slave.pcm \"null\"\n file \"|echo $$ > " +
                                           reader_pid + "; exec pv -q -L 17640 > /dev/null\"\n format \"raw\"\n}\n");
    ASSERT_TRUE(s.start()) << s.failure();
    ASSERT_TRUE(wait_for_output(s, "frames per buffer.")) << s.output();
    for (int i = 0; i < 500 && read_file(reader_pid).empty(); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    pid_t reader = static_cast<pid_t>(atoi(read_file(reader_pid).c_str()));
    ASSERT_GT(reader, 1);
    // The device is written unpaced, so once the reader has read a little
    // the pipe in front of it is full: seconds of sound at its pace.
    auto bytes_read = [&] {
        std::string io = read_file("/proc/" + std::to_string(reader) + "/io");
        size_t at = io.find("rchar: ");
        return at == std::string::npos ? 0L : atol(io.c_str() + at + 7);
    };
    for (int i = 0; i < 500 && bytes_read() < 8192; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(bytes_read(), 8192);
    s.type("//quit");
    s.key("Return");
    EXPECT_EQ(s.wait_exit(wait_ms), 0) << s.output();
    EXPECT_EQ(kill(reader, 0), 0) << "the client waited until the device had drained";
    kill(reader, SIGTERM);
}

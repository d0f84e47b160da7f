/*
 * Runs a speech-dispatcher child confined to a mkdtemp directory under /tmp. start writes a
 * configuration whose only module appends each message to spoken.txt, plus a HOME whose ALSA
 * default device is null, then waits until the unix socket accepts a connection. stop sends
 * SIGTERM and then SIGKILL after three seconds; the destructor stops the child and passes the
 * directory to remove_tree. spoken, wait_until and wait_for_line reread spoken.txt on each call.
 * scoped_speechd_address sets SPEECHD_ADDRESS for a scope and restores its earlier value or
 * absence.
 */
#include "tests/common/private_speech_dispatcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "tests/common/test_home.h"

namespace {

bool write_file(const std::string &path, const std::string &text)
{
    std::ofstream out(path);
    out << text;
    // The result reflects the stream state after writing, so it is false when the file could not
    // be opened.
    return static_cast<bool>(out);
}

bool socket_answers(const std::string &path)
{
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // snprintf truncates a path longer than sun_path instead of overrunning it.
    snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    // connect succeeds only once the dispatcher listens on the path; the probe connection is
    // closed at once.
    bool ok = connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

long long now_ms()
{
    using namespace std::chrono;
    // The steady clock keeps deadlines unaffected by wall-clock changes.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

private_speech_dispatcher::private_speech_dispatcher()
{
    // Short: a unix socket path holds at most 107 bytes.
    char pattern[] = "/tmp/skiff-spd.XXXXXX";
    // mkdtemp fills in XXXXXX in place; on failure dir_ stays empty and start returns false.
    if (mkdtemp(pattern))
        dir_ = pattern;
}

private_speech_dispatcher::~private_speech_dispatcher()
{
    stop();
    if (!dir_.empty())
        remove_tree(dir_);
}

bool private_speech_dispatcher::start()
{
    if (dir_.empty())
        return false;
    const std::string d = dir_;
    // mkdir results are not checked; a missing directory shows up as a write_file failure below.
    mkdir((d + "/conf").c_str(), 0700);
    mkdir((d + "/conf/modules").c_str(), 0700);
    mkdir((d + "/home").c_str(), 0700);
    mkdir((d + "/log").c_str(), 0700);
    bool ok = write_file(d + "/conf/speechd.conf",
                         "CommunicationMethod \"unix_socket\"\n"
                         "SocketPath \"" + d + "/speechd.sock\"\n"
                         "LogDir \"" + d + "/log\"\n"
                         "AudioOutputMethod \"alsa\"\n"
                         "AddModule \"tofile\" \"sd_generic\" \"tofile.conf\"\n"
                         "DefaultModule \"tofile\"\n"
                         "DefaultLanguage \"en\"\n");
    // The backslash runs are C++ escapes for the configuration file's own quoting; the module runs
    // printf on each message and appends it to spoken.txt as one line.
    ok = ok && write_file(d + "/conf/modules/tofile.conf",
                          "GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> " + d +
                              "/spoken.txt\"\n"
                          "AddVoice \"en\" \"male1\" \"default\"\n"
                          "GenericLanguage \"en\" \"en\" \"utf-8\"\n");
    // A null ALSA default device makes any audio output go nowhere.
    ok = ok && write_file(d + "/home/.asoundrc", "pcm.!default {\n  type null\n}\n");
    if (!ok)
        return false;
    unlink((d + "/pid").c_str());
    pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // HOME is changed only in the child, so the test process keeps its own.
        setenv("HOME", (d + "/home").c_str(), 1);
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execlp("speech-dispatcher", "speech-dispatcher", "-s", "-t", "0", "-C", (d + "/conf").c_str(), "-c",
               "unix_socket", "-S", (d + "/speechd.sock").c_str(), "-L", (d + "/log").c_str(), "-P",
               (d + "/pid").c_str(), static_cast<char *>(nullptr));
        // Reached only when exec fails; the waitpid below then sees the child exit.
        _exit(127);
    }
    pid_ = child;
    long long deadline = now_ms() + 10000;
    while (now_ms() < deadline) {
        if (socket_answers(d + "/speechd.sock"))
            return true;
        int status = 0;
        // WNOHANG reaps a child that exited early, so start fails at once instead of waiting out
        // the 10 seconds.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // On timeout the child is stopped so it does not outlive a failed start.
    stop();
    return false;
}

void private_speech_dispatcher::stop()
{
    if (pid_ <= 0)
        return;
    // The pid it wrote is the process started here (it does not fork with -s).
    kill(pid_, SIGTERM);
    long long deadline = now_ms() + 3000;
    // Polls every 10 ms for up to 3000 ms before forcing the kill.
    while (waitpid(pid_, nullptr, WNOHANG) != pid_) {
        if (now_ms() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // With pid_ at -1, running() is false and a repeated stop returns at once.
    pid_ = -1;
}

std::vector<std::string> private_speech_dispatcher::spoken() const
{
    std::vector<std::string> lines;
    // A missing spoken.txt, as before anything was said, gives an empty list.
    std::ifstream in(dir_ + "/spoken.txt");
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

bool private_speech_dispatcher::wait_until(const std::function<bool(const std::vector<std::string> &)> &done,
                                           int wait_ms) const
{
    long long deadline = now_ms() + wait_ms;
    for (;;) {
        // The condition is checked before the deadline, so wait_ms 0 still checks once.
        if (done(spoken()))
            return true;
        if (now_ms() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool private_speech_dispatcher::wait_for_line(const std::string &text, int wait_ms) const
{
    return wait_until(
        [&](const std::vector<std::string> &lines) {
            for (const std::string &l : lines)
                if (l == text)
                    return true;
            return false;
        },
        wait_ms);
}

scoped_speechd_address::scoped_speechd_address(const std::string &address)
{
    const char *old = getenv("SPEECHD_ADDRESS");
    // had_ separates an unset variable from one set to "", so the destructor restores exactly the
    // earlier state.
    had_ = old != nullptr;
    if (old)
        old_ = old;
    setenv("SPEECHD_ADDRESS", address.c_str(), 1);
}

scoped_speechd_address::~scoped_speechd_address()
{
    if (had_)
        setenv("SPEECHD_ADDRESS", old_.c_str(), 1);
    else
        unsetenv("SPEECHD_ADDRESS");
}

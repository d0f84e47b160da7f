#ifndef SKIFF_TESTS_COMMON_PRIVATE_SPEECH_DISPATCHER_H
#define SKIFF_TESTS_COMMON_PRIVATE_SPEECH_DISPATCHER_H

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// A speech-dispatcher of the test's own: its configuration directory, log
// and socket in a fresh directory under the test's HOME, an ALSA null
// device in a HOME of its own, and an output module (the generic one) that
// appends each message it is given as a line to spoken.txt.  The desktop's
// service is never involved.  Stopped (by the pid it wrote) when the object
// goes away.
class private_speech_dispatcher {
public:
    private_speech_dispatcher();
    ~private_speech_dispatcher();
    private_speech_dispatcher(const private_speech_dispatcher &) = delete;
    private_speech_dispatcher &operator=(const private_speech_dispatcher &) = delete;

    // Starts the service and waits until it answers; false when it did not.
    bool start();
    // Kills it by its pid and waits until it is gone.
    void stop();
    bool running() const { return pid_ > 0; }

    // "unix_socket:PATH", for SPEECHD_ADDRESS.
    std::string address() const { return "unix_socket:" + dir_ + "/speechd.sock"; }
    const std::string &directory() const { return dir_; }

    // The lines spoken so far, oldest first.
    std::vector<std::string> spoken() const;
    // Waits (up to wait_ms) until the spoken lines satisfy the condition.
    bool wait_until(const std::function<bool(const std::vector<std::string> &)> &done, int wait_ms) const;
    // Waits until a spoken line equals text.
    bool wait_for_line(const std::string &text, int wait_ms) const;

private:
    std::string dir_;
    pid_t pid_ = -1;
};

// Sets SPEECHD_ADDRESS for the scope and restores it afterwards.
class scoped_speechd_address {
public:
    explicit scoped_speechd_address(const std::string &address);
    ~scoped_speechd_address();

private:
    bool had_ = false;
    std::string old_;
};

#endif

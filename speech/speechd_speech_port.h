#ifndef SKIFF_SPEECH_SPEECHD_SPEECH_PORT_H
#define SKIFF_SPEECH_SPEECHD_SPEECH_PORT_H

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "speech/speech_port.h"

// The speech port over speech-dispatcher (libspeechd), client name "skiff".
// The address is the library's default, which the SPEECHD_ADDRESS
// environment variable overrides; the service is started on demand only
// when that variable is not set (a chosen address belongs to whoever
// started the service there).
//
// speech-dispatcher drops a "text" message that is still waiting when the
// next one comes, so the worker hands over one game text message at a time
// and the next only when the service reports the end (or the stop) of the
// one before; the client's own messages ("important") go at once.  So
// every line is said, in order, and keeping up is the controller's job.
//
// libspeechd's calls block on a service that stops reading, so every call
// into the library runs on one worker thread that this object owns.  The
// main thread only moves messages into a bounded queue (queue_limit; the
// oldest game text gives way first) and sets flags, under a mutex that the
// worker never holds across a library call.  A failed connection or a
// failed message drops the queue and everything after it until open().
// The destructor stops the worker; if it is stuck in the library, the
// connection's socket is shut down to free it.  All public calls: main
// thread only.
class speechd_speech_port : public speech_port {
public:
    static const size_t queue_limit = 256;

    speechd_speech_port();
    ~speechd_speech_port() override;
    speechd_speech_port(const speechd_speech_port &) = delete;
    speechd_speech_port &operator=(const speechd_speech_port &) = delete;

    void open() override;
    void close() override;
    void say(speech_priority priority, const std::string &text) override;
    void cancel() override;
    bool take_failure(std::string *why) override;

private:
    struct message {
        speech_priority priority;
        std::string text;
    };

    void run();
    // libspeechd's event thread: a message of ours ended or was stopped.
    static void on_speech_event(size_t message_id, size_t client_id, int state);
    void message_done(long long message_id);
    // Worker thread, under mutex_: true when the next message may go.
    bool may_send() const;
    // Worker thread: what the library reported; sets the failure.
    void fail(const std::string &why);
    bool connect_service();
    void disconnect_service();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<message> queue_;
    bool stopping_ = false;
    bool cancel_wanted_ = false;
    bool close_wanted_ = false;
    bool opened_ = false;
    bool failed_ = false;
    bool failure_unreported_ = false;
    bool finished_ = false;
    long long in_flight_ = -1;   // the game text message being said, or -1
    long long done_up_to_ = -1;  // the highest message id reported done
    std::chrono::steady_clock::time_point sent_at_;
    std::string failure_;

    // Worker thread only, except socket_ (read under socket_mutex_ to free
    // a stuck worker).
    void *connection_ = nullptr;
    std::mutex socket_mutex_;
    int socket_ = -1;

    std::thread worker_;
};

#endif

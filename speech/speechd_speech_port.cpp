#include "speech/speechd_speech_port.h"

#include <libspeechd.h>
#include <signal.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>

#include "speech/speech_text.h"
#include "support/debug_log.h"

namespace {

SPDConnection *as_connection(void *p) { return static_cast<SPDConnection *>(p); }

}  // namespace

speechd_speech_port::speechd_speech_port() : worker_([this] { run(); }) {}

speechd_speech_port::~speechd_speech_port()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // A worker blocked on a service that does not answer is woken by
    // shutting its socket; the library then returns an error.
    bool finished = false;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        finished = wake_.wait_for(lock, std::chrono::milliseconds(500), [this] { return finished_; });
    }
    if (!finished) {
        std::lock_guard<std::mutex> lock(socket_mutex_);
        if (socket_ >= 0)
            ::shutdown(socket_, SHUT_RDWR);
    }
    worker_.join();
}

void speechd_speech_port::open()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        opened_ = true;
        failed_ = false;
        failure_unreported_ = false;
        close_wanted_ = false;
    }
    wake_.notify_all();
}

void speechd_speech_port::close()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        opened_ = false;
        queue_.clear();
        close_wanted_ = true;
    }
    wake_.notify_all();
}

void speechd_speech_port::say(speech_priority priority, const std::string &text)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!opened_ || failed_ || text.empty())
            return;
        if (queue_.size() >= queue_limit) {
            auto oldest_text = queue_.begin();
            while (oldest_text != queue_.end() && oldest_text->priority != speech_priority::text)
                ++oldest_text;
            queue_.erase(oldest_text != queue_.end() ? oldest_text : queue_.begin());
        }
        queue_.push_back({priority, text});
    }
    wake_.notify_all();
}

void speechd_speech_port::cancel()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.clear();
        cancel_wanted_ = true;
    }
    wake_.notify_all();
}

bool speechd_speech_port::take_failure(std::string *why)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!failure_unreported_)
        return false;
    failure_unreported_ = false;
    if (why)
        *why = failure_;
    return true;
}

void speechd_speech_port::fail(const std::string &why)
{
    if (debug_level > 0)
        debug_log("Error in speechd_speech_port::run(), %s\n", why.c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    failed_ = true;
    failure_unreported_ = true;
    failure_ = why;
    queue_.clear();
}

bool speechd_speech_port::connect_service()
{
    char *error = nullptr;
    // Only the service at the default address is started on demand.
    int autospawn = getenv("SPEECHD_ADDRESS") ? 0 : 1;
    SPDConnection *c = spd_open2("skiff", "main", nullptr, SPD_MODE_SINGLE, nullptr, autospawn, &error);
    if (!c) {
        fail(std::string("could not connect to speech-dispatcher") + (error ? ": " : "") + (error ? error : ""));
        free(error);
        return false;
    }
    free(error);
    std::lock_guard<std::mutex> lock(socket_mutex_);
    connection_ = c;
    socket_ = c->socket;
    return true;
}

void speechd_speech_port::disconnect_service()
{
    if (!connection_)
        return;
    SPDConnection *c = as_connection(connection_);
    {
        std::lock_guard<std::mutex> lock(socket_mutex_);
        connection_ = nullptr;
        socket_ = -1;
    }
    spd_close(c);
}

void speechd_speech_port::run()
{
    // A write to a service that died must fail, not end the process.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || cancel_wanted_ || close_wanted_ || !queue_.empty(); });
        if (stopping_)
            break;
        bool cancel = cancel_wanted_;
        bool close = close_wanted_ || failed_;
        cancel_wanted_ = close_wanted_ = false;
        bool have_message = !queue_.empty() && !close;
        message next;
        if (have_message) {
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        lock.unlock();
        if (close) {
            disconnect_service();
        } else {
            if (cancel && connection_ && spd_cancel(as_connection(connection_)) < 0)
                fail("speech-dispatcher stopped answering");
            if (have_message && (connection_ || connect_service())) {
                SPDPriority p = next.priority == speech_priority::important ? SPD_IMPORTANT : SPD_TEXT;
                if (spd_say(as_connection(connection_), p, latin1_to_utf8(next.text).c_str()) < 0)
                    fail("speech-dispatcher stopped answering");
            }
        }
        lock.lock();
        if (failed_ && connection_) {
            lock.unlock();
            disconnect_service();
            lock.lock();
        }
    }
    lock.unlock();
    disconnect_service();
    lock.lock();
    finished_ = true;
    lock.unlock();
    wake_.notify_all();
}

/*
 * Sends speech to speech-dispatcher through libspeechd on a worker thread; the main thread only
 * changes state under mutex_ and notifies wake_. The worker connects at the first message to send
 * and sends one text message at a time. It waits for that message's end or cancel event, or for a
 * timeout, while important messages go at once. Cancel and close are flags the worker acts on, and
 * fail() records a failure that take_failure reports once and that closes the connection. The
 * destructor stops the worker and shuts its socket if it does not finish in time.
 */
#include "speech/speechd_speech_port.h"

#include <libspeechd.h>
#include <signal.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <map>

#include "speech/speech_text.h"
#include "support/debug_log.h"

namespace {

SPDConnection *as_connection(void *p) { return static_cast<SPDConnection *>(p); }

// The events carry the service's client id but no pointer of ours.
std::mutex registry_mutex;
// Maps the service's client id to its port; filled on connect and emptied on disconnect, so the
// library's callbacks can find their port.
std::map<size_t, speechd_speech_port *> registry;

// A message whose end never comes (a module that hangs) holds the queue
// only this long.
const auto longest_message = std::chrono::seconds(30);

}  // namespace

void speechd_speech_port::on_speech_event(size_t message_id, size_t client_id, int)
{
    // The lock is held through message_done, so the port cannot be unregistered meanwhile.
    std::lock_guard<std::mutex> lock(registry_mutex);
    auto found = registry.find(client_id);
    if (found != registry.end())
        found->second->message_done(static_cast<long long>(message_id));
}

void speechd_speech_port::message_done(long long message_id)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // done_up_to_ only moves forward, so a late event for an older message changes nothing.
        if (message_id > done_up_to_)
            done_up_to_ = message_id;
    }
    wake_.notify_all();
}

bool speechd_speech_port::may_send() const
{
    if (queue_.empty())
        return false;
    // Important messages, and the first text after a cancel or a reconnect (in_flight_ at -1), go
    // at once.
    if (queue_.front().priority == speech_priority::important || in_flight_ < 0)
        return true;
    // Otherwise a text waits for the previous one's end, or until longest_message has passed since
    // it was sent.
    return done_up_to_ >= in_flight_ || std::chrono::steady_clock::now() - sent_at_ > longest_message;
}

speechd_speech_port::speechd_speech_port() = default;

speechd_speech_port::~speechd_speech_port()
{
    // Without a worker, open() never ran and there is nothing to stop.
    if (!worker_.joinable())
        return;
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
        // The worker sets finished_ after disconnecting; it gets 500 ms before its socket is shut.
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
        // Clearing failed_ lets say() queue again, and clearing close_wanted_ keeps a close the
        // worker has not yet seen from ending the new session.
        opened_ = true;
        failed_ = false;
        failure_unreported_ = false;
        close_wanted_ = false;
    }
    // The worker exists from the first time speech is turned on: a player
    // who never turns it on pays no thread.
    if (!worker_.joinable())
        worker_ = std::thread([this] { run(); });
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
        // When full, the oldest text message goes, or the oldest of all if only important ones
        // wait.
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
        // Only the request is set here; the worker calls spd_cancel.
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
    if (debug_level >= log_errors)
        debug_log("Error in speechd_speech_port::run(), %s\n", why.c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    // failed_ makes say() drop text and the worker disconnect; failure_unreported_ lets one
    // take_failure report it.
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
    SPDConnection *c = spd_open2("skiff", "main", nullptr, SPD_MODE_THREADED, nullptr, autospawn, &error);
    if (!c) {
        fail(std::string("could not connect to speech-dispatcher") + (error ? ": " : "") + (error ? error : ""));
        free(error);
        return false;
    }
    free(error);
    // An end and a cancel both count as the message being done.
    c->callback_end = c->callback_cancel = [](size_t m, size_t id, SPDNotificationType t) {
        on_speech_event(m, id, static_cast<int>(t));
    };
    // The port is registered before notifications are turned on, so no event can arrive before its
    // port is found.
    int id = spd_get_client_id(c);
    {
        std::lock_guard<std::mutex> lock(registry_mutex);
        registry[static_cast<size_t>(id)] = this;
    }
    if (spd_set_notification_on(c, SPD_END) < 0 || spd_set_notification_on(c, SPD_CANCEL) < 0) {
        // The connection is stored even on failure, so the worker's check after fail() disconnects
        // it.
        std::lock_guard<std::mutex> lock(socket_mutex_);
        connection_ = c;
        socket_ = c->socket;
        fail("speech-dispatcher refused to report the end of messages");
        return false;
    }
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
        // Cleared before spd_close, so the destructor never shuts a socket that is being closed.
        connection_ = nullptr;
        socket_ = -1;
    }
    {
        std::lock_guard<std::mutex> lock(registry_mutex);
        for (auto i = registry.begin(); i != registry.end();)
            i = i->second == this ? registry.erase(i) : std::next(i);
    }
    spd_close(c);
    std::lock_guard<std::mutex> lock(mutex_);
    // -1 lets the first message after reconnecting go without waiting.
    in_flight_ = done_up_to_ = -1;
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
        // Woken by the end of a message; the timeout frees a queue held by
        // a message whose end never came.
        wake_.wait_for(lock, std::chrono::milliseconds(500),
                       [this] { return stopping_ || cancel_wanted_ || close_wanted_ || may_send(); });
        if (stopping_)
            break;
        // Requests are read and cleared under the lock, then acted on with it released, so library
        // calls never block say() or cancel().
        bool cancel = cancel_wanted_;
        bool close = close_wanted_ || failed_;
        cancel_wanted_ = close_wanted_ = false;
        // After a cancel nothing is in flight, so the next text goes at once.
        if (cancel)
            in_flight_ = -1;
        bool have_message = !close && may_send();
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
            // The connection is made only when a message is to be sent.
            if (have_message && (connection_ || connect_service())) {
                bool text = next.priority == speech_priority::text;
                int id = spd_say(as_connection(connection_), text ? SPD_TEXT : SPD_IMPORTANT,
                                 latin1_to_utf8(next.text).c_str());
                if (id < 0)
                    fail("speech-dispatcher stopped answering");
                std::lock_guard<std::mutex> relock(mutex_);
                // Only text messages are tracked; important ones never hold back the queue.
                if (id >= 0 && text) {
                    in_flight_ = id;
                    sent_at_ = std::chrono::steady_clock::now();
                }
            }
        }
        lock.lock();
        // A failure while connecting or sending closes the connection at once.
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

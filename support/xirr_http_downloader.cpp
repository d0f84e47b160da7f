/*
 * Runs one HTTP GET per download. run_download resets the per-download counters, connects the
 * socket under a deadline, and wires a xirr_http_data_processor_oline engine to the forwarding
 * functions below. send_request then pushes the engine's request bytes, and receive_response feeds
 * the received bytes back into the engine. The engine reports through the callback members: these
 * check status and size limits, open the output file only on a 200 head, write or pass on body
 * bytes, and set complete_. On any failure the socket is closed and discard_output removes a file
 * this download opened. set_connection must come first, because run_download connects to the
 * stored address, port and TLS flag.
 */
#include "support/xirr_http_downloader.h"

#include <chrono>
#include <cstring>
#include <unistd.h>

#include "support/debug_log.h"
#include "support/xirr_http_data_processor_oline.h"

namespace {

// Deadline for the TCP connect and any TLS handshake together, passed to connect_with_timeout.
const int connect_limit_ms = 5000;
// Longest single poll wait per read or write; receive_response shortens it when less idle time is
// left, so the idle limit is checked at least this often.
const int io_wait_ms = 5000;
// Size of the stack buffer that send_request fills from the engine on each round.
const int piece = 8192;
// Reads take what the socket has up to this much: a whole soundpack passes
// through here, and larger reads cost fewer wake-ups per megabyte.
const int read_piece = 65536;

// Monotonic clock, so idle and write timing is not moved by wall-clock changes.
long long now_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Recovers the downloader that run_download registered with set_user_data(this).
xirr_http_downloader *owner(void *user)
{
    return static_cast<xirr_http_downloader *>(user);
}

// The engine takes plain function pointers; each of these forwards one event to the member of the
// same role.
int on_message_received(xirr_http_data_processor_oline *engine, void *user)
{
    return owner(user)->callback_message_received(engine);
}

int on_content_data(xirr_http_data_processor_oline *, void *user, const char *data, int count)
{
    return owner(user)->callback_content_data_received(data, count);
}

int on_message_complete(xirr_http_data_processor_oline *engine, void *user)
{
    return owner(user)->callback_message_complete(engine);
}

void on_close(xirr_http_data_processor_oline *, void *user)
{
    owner(user)->callback_close_connection();
}

// Only GET is started, which has no body to send, so a call here is reported and refused with -1.
int on_tx_data(xirr_http_data_processor_oline *, void *, char *, int)
{
    xirr_report("Error in xirr_http_downloader::callback_content_body_get_tx_data(), this callback should never be "
                "invoked.",
                4);
    return -1;
}

// Status 1xx: 100 and 199 are interim, 200 is not.
bool interim(int status)
{
    return status >= 100 && status <= 199;
}

}  // namespace

// No destination and no callbacks until set; expected_ -1 means no announced length and
// size_limit_ -1 means no limit.
xirr_http_downloader::xirr_http_downloader()
    : ssl_(0), port_(80), address_(), output_(nullptr), output_opened_(false), expected_(-1), received_(0),
      size_limit_(-1), idle_limit_ms_(default_idle_limit_ms), status_(0), complete_(false), data_callback_(nullptr),
      progress_callback_(nullptr), user_(nullptr)
{
}

xirr_http_downloader::~xirr_http_downloader()
{
    if (output_)
        fclose(output_);
    socket_.close();
}

void xirr_http_downloader::set_progress_callback(progress_callback callback, void *user)
{
    progress_callback_ = callback;
    user_ = user;
}

void xirr_http_downloader::set_data_callback(data_callback callback, void *user)
{
    data_callback_ = callback;
    // user_ is shared with set_progress_callback, so whichever setter runs last decides the
    // pointer both callbacks receive.
    user_ = user;
}

int xirr_http_downloader::set_connection(const char *host, int port, int ssl)
{
    if (!host) {
        xirr_report("Error in xirr_http_downloader::set_connection(), NULL host name.", 4);
        return 0;
    }
    port_ = port;
    ssl_ = ssl;
    // Resolved once here and reused by later downloads; the host passed to download only goes into
    // the request.
    return resolve_host(host, &address_) ? 1 : 0;
}

int xirr_http_downloader::download(const char *host, const char *path, const char *file)
{
    if (!host || !path || !file) {
        xirr_report(!host   ? "Error in xirr_http_downloader::download(), NULL host."
                    : !path ? "Error in xirr_http_downloader::download(), NULL path."
                            : "Error in xirr_http_downloader::download(), NULL destination file name.",
                    4);
        return 0;
    }
    // callback_content_data_received prefers the data callback over the file, so file mode is
    // refused once a callback is set.
    if (data_callback_) {
        xirr_report("Error in xirr_http_downloader::download(), attempt to do file based download after setting data "
                    "callback.",
                    4);
        return 0;
    }
    // A non-empty file_name_ selects file mode in every callback below.
    file_name_.set(file);
    return run_download(host, path);
}

int xirr_http_downloader::download(const char *host, const char *path)
{
    if (!host || !path) {
        xirr_report(!host ? "Error in xirr_http_downloader::download(), NULL host."
                          : "Error in xirr_http_downloader::download(), NULL path.",
                    4);
        return 0;
    }
    // An empty file_name_ selects callback mode; run_download then requires data_callback_.
    file_name_.clear();
    return run_download(host, path);
}

bool xirr_http_downloader::send_request(xirr_http_data_processor_oline &engine)
{
    char buffer[piece];
    int n;
    // Takes the request from the engine in chunks of up to piece bytes, and writes each chunk
    // whole before asking for the next.
    while (socket_.get_state() == xirr_tcp_socket::connected && (n = engine.get_tx_data(buffer, piece)) > 0) {
        long long started = now_ms();
        for (int sent = 0; sent < n;) {
            int w = socket_.write_with_timeout(buffer + sent, n - sent, io_wait_ms);
            // A zero write is a timed-out wait; the download gives up only once this chunk has
            // been pending longer than idle_limit_ms_, timed from when the chunk started.
            if (w < 0 || (w == 0 && now_ms() - started > idle_limit_ms_)) {
                xirr_report("Error in xirr_http_downloader::download(), blocking write failed.", 2);
                return false;
            }
            sent += w;
        }
    }
    // The loop also ends when the socket drops or the engine has nothing more to send; the
    // engine's failure flag then decides the result.
    return !engine.failed();
}

// Reads until the engine is done or the connection ends; true when the
// response was received whole.
bool xirr_http_downloader::receive_response(xirr_http_data_processor_oline &engine)
{
    // thread_local static: the 64 KiB buffer stays off the stack, and each thread has its own.
    static thread_local char buffer[read_piece];
    long long last_data = now_ms();
    while (!engine.finished()) {
        long long idle = now_ms() - last_data;
        if (idle >= idle_limit_ms_)
            break;
        long long left = idle_limit_ms_ - idle;
        // Waits the smaller of io_wait_ms and the idle time left; with a 60000 ms limit and 58000
        // ms idle, the wait is 2000 ms, not 5000.
        int n = socket_.read_with_timeout(buffer, read_piece, left < io_wait_ms ? static_cast<int>(left) : io_wait_ms);
        // 0 is a timeout or a retryable condition; the idle check at the top of the loop decides
        // whether to keep waiting.
        if (n == 0)
            continue;
        if (n < 0) {
            // read_error 0 marks an orderly end of stream, which is passed to the engine so that a
            // body delimited by the close can finish; any other error leaves the engine
            // unfinished.
            if (socket_.get_read_error() == 0)
                engine.connection_closed();
            break;
        }
        last_data = now_ms();
        if (engine.process_rx_data(buffer, n) < 0) {
            xirr_report("Error in xirr_http_downloader::download(), http data fetch failed.", 2);
            return false;
        }
    }
    // complete_ is set only by callback_message_complete on a 200, so it decides success rather
    // than engine.finished().
    if (complete_)
        return true;
    if (engine.failed())
        return false;
    xirr_report(file_name_.empty()
                    ? "Error in xirr_http_downloader::download(), blocking read failed, not all bytes read."
                    : "Error in xirr_http_downloader::download(), blocking read failed, unknown file state.  Deleting "
                      "file.",
                2);
    return false;
}

int xirr_http_downloader::run_download(const char *host, const char *path)
{
    // Checked here because download(host, path) does not check for a data callback.
    if (file_name_.empty() && !data_callback_) {
        xirr_report("Error in xirr_http_downloader::download(), NULL destination file name and NULL download data "
                    "callback.",
                    4);
        return 0;
    }
    // Reset so that received(), expected() and status_code() describe only this download.
    received_ = 0;
    expected_ = -1;
    status_ = 0;
    complete_ = false;
    output_opened_ = false;
    // Closes any leftover socket first, because enable_ssl and disable_ssl refuse unless the
    // socket is unconnected.
    socket_.close();
    if (ssl_)
        socket_.enable_ssl();
    else
        socket_.disable_ssl();
    // connect_with_timeout returns 1 only after both the TCP connect and any handshake have
    // finished.
    if (socket_.connect_with_timeout(address_, port_, connect_limit_ms) != 1) {
        socket_.close();
        xirr_report("Error in xirr_http_downloader::download(), connect failed.", 128);
        return 0;
    }
    // The engine lives on the stack for this one download and reaches this object through the user
    // pointer.
    xirr_http_data_processor_oline engine;
    engine.set_user_data(this);
    engine.set_callback_message_received(on_message_received);
    engine.set_callback_content_data_received(on_content_data);
    engine.set_callback_message_complete(on_message_complete);
    engine.set_callback_close_connection(on_close);
    engine.set_callback_content_body_get_tx_data(on_tx_data);
    // One request per connection; a body with no length then ends at the server's close.
    engine.set_close_requested(true);
    bool ok = false;
    if (!engine.start_http_GET(host, path))
        xirr_report("Error in xirr_http_downloader::download(), unable to start HTTP GET?", 2);
    else
        ok = send_request(engine) && receive_response(engine);
    socket_.close();
    // On any failure the partly written file is closed and, if this download opened it, removed.
    if (!ok)
        discard_output();
    return ok ? 1 : 0;
}

// Closes the output file: false when buffered data could not be written.
bool xirr_http_downloader::close_output()
{
    if (!output_)
        return true;
    // The flush result is kept even when fclose succeeds, so a write error reported at flush still
    // fails the download.
    bool ok = fflush(output_) == 0;
    ok = fclose(output_) == 0 && ok;
    // Cleared even when fclose fails, since the FILE cannot be used afterward.
    output_ = nullptr;
    return ok;
}

void xirr_http_downloader::discard_output()
{
    close_output();
    // Only a file this download opened is deleted; a non-200 answer never opens one, so an
    // existing file of that name survives.
    if (output_opened_)
        unlink(file_name_.c_str());
    output_opened_ = false;
}

int xirr_http_downloader::callback_message_received(xirr_http_data_processor_oline *engine)
{
    if (file_name_.empty() && !data_callback_) {
        xirr_report("Error in xirr_http_downloader::callback_message_received(), NULL destination file name and NULL "
                    "download data callback.",
                    4);
        return 0;
    }
    // Stored for interim heads too, which callback_message_complete later skips.
    status_ = engine->status_code();
    // An interim answer: the real one follows on the same connection.
    if (interim(status_))
        return 1;
    received_ = 0;
    expected_ = engine->content_length();
    // With an announced length over the limit (limit 1000, Content-Length 1500) the download
    // aborts before any body arrives; with no length (-1) only the running check in
    // callback_content_data_received applies.
    if (status_ == 200 && size_limit_ >= 0 && expected_ > size_limit_) {
        fixed_text message;
        message.appendf("Warning in xirr_http_downloader::callback_message_received(), announced length %lld is above "
                        "the %lld bytes allowed.  Aborting download.",
                        expected_, size_limit_);
        xirr_report(message.c_str(), 2);
        return 0;
    }
    // Callback mode accepts only 200 and opens no file.
    if (file_name_.empty()) {
        if (status_ == 200)
            return 1;
        xirr_report("Warning in xirr_http_downloader::callback_message_received(), download failed in callback mode.",
                    2);
        return 0;
    }
    fixed_text message("Warning in xirr_http_downloader::callback_message_received(), ");
    if (status_ == 200) {
        // The file is created or truncated only here, after a 200 head.
        output_ = fopen(file_name_.c_str(), "wb");
        if (output_) {
            output_opened_ = true;
            return 1;
        }
        message.append("unable to open output file '");
    } else {
        message.append("download failed for file '");
    }
    message.append(file_name_.c_str());
    message.append("'.  Aborting download.");
    xirr_report(message.c_str(), 2);
    return 0;
}

int xirr_http_downloader::callback_content_data_received(const char *data, int count)
{
    // A count of 0 or less returns 0, the same result the refusals below give.
    if (count <= 0)
        return 0;
    // Running-total check: with a limit of 10000 and 9000 bytes received, a 2000-byte chunk is
    // refused before any of it is written.
    if (size_limit_ >= 0 && received_ + count > size_limit_) {
        fixed_text message;
        message.appendf("Warning in xirr_http_downloader::callback_content_data_received(), body larger than the %lld "
                        "bytes allowed.  Aborting download.",
                        size_limit_);
        xirr_report(message.c_str(), 2);
        return 0;
    }
    // On the first body bytes, progress begins with a report of 0 against the announced length.
    if (received_ == 0 && progress_callback_)
        progress_callback_(user_, 0, expected_);
    if (data_callback_) {
        if (!data_callback_(user_, data, count))
            return 0;
    } else if (output_) {
        if (fwrite(data, 1, static_cast<size_t>(count), output_) != static_cast<size_t>(count)) {
            xirr_report("Warning in xirr_http_downloader::callback_content_data_received(), unable to write all data "
                        "to disk.  Bailing.",
                        2);
            return 0;
        }
    } else {
        xirr_report("Warning in xirr_http_downloader::callback_content_data_received(), attempt to download data via "
                    "callback, only no callback set.",
                    2);
        return 0;
    }
    // received_ counts only bytes the callback or the file accepted.
    received_ += count;
    if (progress_callback_)
        progress_callback_(user_, received_, expected_);
    return 1;
}

int xirr_http_downloader::callback_message_complete(xirr_http_data_processor_oline *engine)
{
    // The end of an interim message is skipped, since the final answer follows.
    if (interim(engine->status_code()))
        return 1;
    // In callback mode output_ is null and close_output returns true.
    if (!close_output()) {
        fixed_text message("Warning in xirr_http_downloader::callback_message_complete(), unable to close output file '");
        message.append(file_name_.c_str());
        message.append("'.  Aborting download.");
        xirr_report(message.c_str(), 2);
        return 0;
    }
    complete_ = status_ == 200;
    return 1;
}

void xirr_http_downloader::callback_close_connection()
{
    // Closing sets the unconnected state, which ends send_request's loop and makes any further
    // read fail with ENOTCONN.
    socket_.close();
}

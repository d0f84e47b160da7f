/*
 * Serves scripted HTTP/1.1 responses on loopback. An accept thread gives each connection its own
 * worker thread, which reads the request head, records the path and head, looks up the response
 * the test set for that path and writes it in the chosen style. Routes, recorded requests,
 * released_ and stopping_ are shared under mutex_, and changed_ wakes both request waiters and
 * gated responses. A connection whose head arrives gets one answer and is then half-closed and
 * drained until the client closes. stop sets stopping_, shuts the listener and joins the accept
 * thread, then every worker.
 */
#include "tools/lib/http_test_server.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <zlib.h>

namespace {

// Decodes %XX only when two hex digits follow, so "a%20b" becomes "a b" while "%2" and "%zz" stay
// as written. '+' is left unchanged.
std::string percent_decode(const std::string &s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] == '%' && i + 2 < s.size() && isxdigit((unsigned char)s[i + 1]) &&
            isxdigit((unsigned char)s[i + 2])) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string status_line(int status)
{
    // Only 200 and 404 get their usual reason phrase; every other status is sent with "Other".
    const char *reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Other";
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
}

}  // namespace

http_test_server::~http_test_server()
{
    stop();
}

bool http_test_server::start()
{
    std::signal(SIGPIPE, SIG_IGN);
    // The listener blocks, so run polls it with a 100 ms timeout before each accept in order to
    // notice stopping_.
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0)
        return false;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, (sockaddr *)&address, sizeof address) != 0 || listen(listener_, 64) != 0 ||
        getsockname(listener_, (sockaddr *)&address, &length) != 0) {
        close(listener_);
        listener_ = -1;
        return false;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { run(); });
    return true;
}

void http_test_server::stop()
{
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // Returns at once if stop already ran or start never opened a listener, so the destructor
        // after an explicit stop does nothing. The notify wakes workers waiting on a gated
        // response.
        if (stopping_ || listener_ < 0)
            return;
        stopping_ = true;
        changed_.notify_all();
    }
    // Shutting the listener wakes the accept loop. Workers are joined only after that thread ends,
    // so no new worker can appear during the joins.
    shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable())
        thread_.join();
    close(listener_);
    for (worker &w : workers_)
        w.thread.join();
    workers_.clear();
}

bool http_test_server::stopping() const
{
    std::lock_guard<std::mutex> hold(mutex_);
    return stopping_;
}

void http_test_server::run()
{
    while (!stopping()) {
        pollfd p = {listener_, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Finished workers are joined only when a new connection arrives. The rest wait for stop.
        for (auto w = workers_.begin(); w != workers_.end();) {
            if (*w->done) {
                w->thread.join();
                w = workers_.erase(w);
            } else {
                ++w;
            }
        }
        auto done = std::make_shared<std::atomic<bool>>(false);
        workers_.push_back({std::thread([this, fd, done] {
                                serve(fd);
                                *done = true;
                            }),
                            done});
    }
}

void http_test_server::set(const std::string &path, const http_test_response &response)
{
    std::lock_guard<std::mutex> hold(mutex_);
    // Replaces any earlier response for the path. Matching is exact against the decoded request
    // target, query string included.
    routes_[path] = response;
}

void http_test_server::set_file(const std::string &path, const std::string &body)
{
    http_test_response r;
    r.body = body;
    set(path, r);
}

void http_test_server::remove(const std::string &path)
{
    std::lock_guard<std::mutex> hold(mutex_);
    routes_.erase(path);
}

void http_test_server::release()
{
    std::lock_guard<std::mutex> hold(mutex_);
    // Stays set: every gated response, whether waiting now or arriving later, goes ahead.
    released_ = true;
    changed_.notify_all();
}

std::vector<std::string> http_test_server::requests() const
{
    std::lock_guard<std::mutex> hold(mutex_);
    return requests_;
}

std::vector<std::string> http_test_server::request_heads() const
{
    std::lock_guard<std::mutex> hold(mutex_);
    return heads_;
}

int http_test_server::request_count(const std::string &path) const
{
    std::lock_guard<std::mutex> hold(mutex_);
    int n = 0;
    for (const std::string &r : requests_)
        n += r == path;
    return n;
}

void http_test_server::clear_requests()
{
    std::lock_guard<std::mutex> hold(mutex_);
    requests_.clear();
    heads_.clear();
}

bool http_test_server::wait_for_requests(size_t n, int ms) const
{
    std::unique_lock<std::mutex> hold(mutex_);
    // Requests are recorded before any delay or gate, so this returns once the heads have arrived,
    // not once they have been answered.
    return changed_.wait_for(hold, std::chrono::milliseconds(ms), [&] { return requests_.size() >= n; });
}

namespace {

// Generated bodies repeat every 65,536 bytes; a seed only shifts where a
// body starts, so one block serves every body of any size.
const long long generated_period = 65536;

unsigned char pattern_byte(long long offset)
{
    // Example: offset 0 gives 0, offset 1 gives 7, and offset 256 gives (1792 + 13) & 0xff = 13.
    return static_cast<unsigned char>((offset * 7 + (offset >> 8) * 13) & 0xff);
}

const std::string &pattern_block()
{
    static const std::string block = [] {
        // Two periods let any start offset below 65,536 read up to one full period in a single
        // contiguous slice. The function-local static is built once, even under concurrent first
        // calls.
        std::string b(2 * generated_period, '\0');
        for (long long i = 0; i < 2 * generated_period; i++)
            b[i] = static_cast<char>(pattern_byte(i % generated_period));
        return b;
    }();
    return block;
}

}  // namespace

unsigned char http_test_server::generated_byte(unsigned seed, long long offset)
{
    // Matches what answer's generated case sends. For example, seed 1 at offset 0 gives the
    // pattern byte at 4099.
    return pattern_byte((offset + seed * 4099LL) % generated_period);
}

std::string http_test_server::gzip(const std::string &text, int level)
{
    z_stream z = {};
    // windowBits 31 (15 + 16) selects the gzip wrapper. The bound plus 64 spare bytes leaves room
    // for one Z_FINISH call to write the whole stream.
    deflateInit2(&z, level, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, text.size()) + 64, '\0');
    z.next_in = (Bytef *)text.data();
    z.avail_in = (uInt)text.size();
    z.next_out = (Bytef *)&out[0];
    z.avail_out = (uInt)out.size();
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Reads until a blank line ends the head or 64 KiB have been gathered; the second case returns
// true without a terminator. Body bytes that arrive in the same reads stay in head. Returns false
// on stop, client EOF or error.
bool http_test_server::read_head(int fd, std::string *head)
{
    char buffer[4096];
    while (head->find("\r\n\r\n") == std::string::npos && head->size() < 65536) {
        pollfd p = {fd, POLLIN, 0};
        int r = poll(&p, 1, 100);
        if (stopping())
            return false;
        if (r <= 0)
            continue;
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        head->append(buffer, (size_t)n);
    }
    return true;
}

// Blocking send that retries EINTR and moves past partial writes. It returns false on an error or
// a zero-byte write.
bool http_test_server::send_all(int fd, const char *data, size_t n)
{
    while (n > 0) {
        ssize_t w = send(fd, data, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        data += w;
        n -= (size_t)w;
    }
    return true;
}

// Waits until the client closes its side (or the server stops).
void http_test_server::wait_for_client_close(int fd)
{
    char buffer[4096];
    while (!stopping()) {
        pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        if (recv(fd, buffer, sizeof buffer, 0) <= 0)
            return;
    }
}

void http_test_server::serve(int fd)
{
    std::string head;
    if (!read_head(fd, &head)) {
        close(fd);
        return;
    }
    size_t sp1 = head.find(' ');
    size_t sp2 = head.find(' ', sp1 + 1);
    // The path is the text between the first two spaces of the request line, or empty if either
    // space is missing.
    std::string path = sp1 == std::string::npos || sp2 == std::string::npos ? "" : head.substr(sp1 + 1, sp2 - sp1 - 1);
    path = percent_decode(path);
    http_test_response r;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        requests_.push_back(path);
        heads_.push_back(head);
        auto found = routes_.find(path);
        if (found != routes_.end()) {
            r = found->second;
        } else {
            r.status = 404;
            r.body = "not found\n";
        }
        changed_.notify_all();
    }
    if (r.delay_ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(r.delay_ms));
    // Waits until release() or stop, then answers as a normal response.
    if (r.kind == http_test_response::gated) {
        std::unique_lock<std::mutex> hold(mutex_);
        changed_.wait(hold, [this] { return released_ || stopping_; });
        r.kind = http_test_response::normal;
    }
    answer(fd, r);
    // Half-close, then drain, so unread request bytes never turn the close
    // into a reset that would destroy the response in flight.
    shutdown(fd, SHUT_WR);
    wait_for_client_close(fd);
    close(fd);
}

// accept_close sends nothing, and serve then just closes. raw sends the body with no status line
// or headers.
void http_test_server::answer(int fd, const http_test_response &r)
{
    std::string head = status_line(r.status) + r.extra_headers;
    switch (r.kind) {
    case http_test_response::accept_close:
        return;
    case http_test_response::raw:
        send_all(fd, r.body);
        return;
    case http_test_response::chunked: {
        std::string out = head + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        // Example: a 10-byte body with chunk_size 4 becomes "4\r\n" + 4 bytes, "4\r\n" + 4 bytes,
        // "2\r\n" + 2 bytes, each followed by CRLF, then "0\r\n\r\n".
        for (size_t i = 0; i < r.body.size(); i += r.chunk_size) {
            std::string piece = r.body.substr(i, r.chunk_size);
            char size[32];
            snprintf(size, sizeof size, "%zx\r\n", piece.size());
            out += size + piece + "\r\n";
        }
        send_all(fd, out + "0\r\n\r\n");
        return;
    }
    case http_test_response::no_length:
        // With no length the body ends only when the connection closes.
        send_all(fd, head + "Connection: close\r\n\r\n" + r.body);
        return;
    case http_test_response::endless: {
        send_all(fd, head + "Connection: close\r\n\r\n");
        std::string block(65536, 'x');
        // Streams 'x' blocks until stop or until a send fails.
        while (!stopping() && send_all(fd, block)) {
        }
        return;
    }
    case http_test_response::generated: {
        send_all(fd, head + "Content-Length: " + std::to_string(r.generated_size) + "\r\nConnection: close\r\n\r\n");
        const std::string &block = pattern_block();
        for (long long sent = 0; sent < r.generated_size && !stopping();) {
            // Example: seed 2 and sent 0 start at offset 8198 and read up to 65,536 bytes, ending
            // at most at 73,733, inside the two-period block.
            size_t offset = (size_t)((sent + r.generated_seed * 4099LL) % generated_period);
            size_t n = (size_t)std::min<long long>(generated_period, r.generated_size - sent);
            if (!send_all(fd, block.data() + offset, n))
                return;
            sent += (long long)n;
        }
        return;
    }
    default:
        break;
    }
    std::string full = head + "Content-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n";
    if (r.kind == http_test_response::drop_half || r.kind == http_test_response::stall_mid_body) {
        // Sends the full Content-Length head but only half the body: 5 bytes of an 11-byte body.
        // stall_mid_body then holds the connection until the client closes, while drop_half shuts
        // both directions at once.
        send_all(fd, full + r.body.substr(0, r.body.size() / 2));
        if (r.kind == http_test_response::stall_mid_body)
            wait_for_client_close(fd);
        else
            // The connection ends in the middle of the announced body.
            shutdown(fd, SHUT_RDWR);
        return;
    }
    // The normal case: a Content-Length head followed by the whole body.
    send_all(fd, full + r.body);
}

#ifndef SKIFF_TOOLS_LIB_HTTP_TEST_SERVER_H
#define SKIFF_TOOLS_LIB_HTTP_TEST_SERVER_H

#include <condition_variable>
#include <atomic>
#include <list>
#include <memory>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// How the server answers one path.
struct http_test_response {
    enum kind_t {
        normal,          // status, Content-Length, body
        chunked,         // status, chunked body in pieces of chunk_size
        no_length,       // status, body, then the connection closes
        drop_half,       // announces the whole body, sends half, closes
        accept_close,    // closes without a word
        stall_mid_body,  // announces the whole body, sends half, then silence
        endless,         // no length, bytes until the client goes away
        raw,             // sends body as it stands (any framing), then closes
        generated,       // Content-Length generated_size of pattern bytes
        gated,           // waits for release(), then answers as normal
    };
    kind_t kind = normal;
    int status = 200;
    std::string body;
    std::string extra_headers;  // each line ending in "\r\n"
    size_t chunk_size = 1000;
    long long generated_size = 0;
    unsigned generated_seed = 0;
    int delay_ms = 0;  // before the answer
};

// A small HTTP/1.1 server on 127.0.0.1 (ephemeral port) for tests, benchmarks
// and the demo: answers GET requests from a table of paths (anything else is
// 404), one thread per connection, always closing after the response.  Each
// request's decoded path and head are recorded.  Every public function may be
// called from any thread.
class http_test_server {
public:
    http_test_server() = default;
    ~http_test_server();
    http_test_server(const http_test_server &) = delete;
    http_test_server &operator=(const http_test_server &) = delete;

    // false when the port cannot be opened.  Ignores SIGPIPE process-wide.
    bool start();
    void stop();
    int port() const { return port_; }

    // Paths as the client asks for them, decoded ("/soundpack/a b.ogg").
    void set(const std::string &path, const http_test_response &response);
    void set_file(const std::string &path, const std::string &body);
    void remove(const std::string &path);
    // Lets every gated answer go.
    void release();

    // Decoded paths of the requests so far, in order, and their heads.
    std::vector<std::string> requests() const;
    std::vector<std::string> request_heads() const;
    int request_count(const std::string &path) const;
    void clear_requests();
    // Waits up to ms for n requests in all.
    bool wait_for_requests(size_t n, int ms) const;

    // The byte at offset of a generated body.
    static unsigned char generated_byte(unsigned seed, long long offset);
    // text compressed as a gzip member.
    static std::string gzip(const std::string &text, int level = 6);

private:
    void run();
    void serve(int fd);
    bool read_head(int fd, std::string *head);
    void answer(int fd, const http_test_response &r);
    bool send_all(int fd, const char *data, size_t n);
    bool send_all(int fd, const std::string &s) { return send_all(fd, s.data(), s.size()); }
    void wait_for_client_close(int fd);
    bool stopping() const;

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    bool released_ = false;
    std::map<std::string, http_test_response> routes_;
    std::vector<std::string> requests_;
    std::vector<std::string> heads_;
    struct worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    // Connections being served; finished ones are joined as new ones come.
    std::list<worker> workers_;
};

#endif

#ifndef SKIFF_SUPPORT_XIRR_HTTP_DOWNLOADER_H
#define SKIFF_SUPPORT_XIRR_HTTP_DOWNLOADER_H

#include <cstdio>
#include <netinet/in.h>

#include "support/fixed_text.h"
#include "support/xirr_tcp_socket.h"

class xirr_http_data_processor_oline;

// Fetches one resource with an HTTP GET ("Connection: close") over a blocking
// loop on a TCP socket, the body going to a file or to a data callback.
//
// A download succeeds only when a status 200 head arrived and the whole body
// after it: the full Content-Length, the final chunk, or (without either) an
// orderly close of the connection; in file mode the output file must also
// have been flushed and closed without error.  A failed download in file
// mode deletes the file it had opened; a non-200 answer never creates or
// truncates it.  A body larger than the size limit fails, and so does a
// connection that sends nothing for the idle limit.
//
// Used by one thread at a time; calls block that thread.
class xirr_http_downloader {
public:
    // Body bytes; nonzero to go on.
    typedef int (*data_callback)(void *user, const char *data, int count);
    // Bytes received so far against the announced length (-1 when none).
    typedef void (*progress_callback)(void *user, long long received, long long expected);

    static const int default_idle_limit_ms = 60000;

    xirr_http_downloader();
    ~xirr_http_downloader();
    xirr_http_downloader(const xirr_http_downloader &) = delete;
    xirr_http_downloader &operator=(const xirr_http_downloader &) = delete;

    // Stores port and TLS flag and resolves the host.  1 on success.
    int set_connection(const char *host, int port, int ssl);
    // File mode: the body goes to file (created or truncated at the 200
    // head).  1 on success.
    int download(const char *host, const char *path, const char *file);
    // Callback mode (a data callback must be set).  1 on success.
    int download(const char *host, const char *path);

    void set_progress_callback(progress_callback callback, void *user);
    void set_data_callback(data_callback callback, void *user);
    // Most body bytes one download may receive; below 0 means no limit.
    void set_size_limit(long long bytes) { size_limit_ = bytes; }
    // Milliseconds without any byte from the server before a download fails.
    void set_idle_limit_ms(int ms) { idle_limit_ms_ = ms; }

    long long received() const { return received_; }
    long long expected() const { return expected_; }
    int status_code() const { return status_; }

    // Engine callbacks (public for the engine's function pointers).
    int callback_message_received(xirr_http_data_processor_oline *engine);
    int callback_content_data_received(const char *data, int count);
    int callback_message_complete(xirr_http_data_processor_oline *engine);
    void callback_close_connection();

private:
    int run_download(const char *host, const char *path);
    bool send_request(xirr_http_data_processor_oline &engine);
    bool receive_response(xirr_http_data_processor_oline &engine);
    bool close_output();
    void discard_output();

    int ssl_;
    int port_;
    sockaddr_in address_;
    fixed_text file_name_;
    xirr_tcp_socket socket_;
    FILE *output_;
    bool output_opened_;
    long long expected_;
    long long received_;
    long long size_limit_;
    int idle_limit_ms_;
    int status_;
    bool complete_;
    data_callback data_callback_;
    progress_callback progress_callback_;
    void *user_;
};

#endif

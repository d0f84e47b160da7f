#ifndef SKIFF_SUPPORT_XIRR_HTTP_DATA_PROCESSOR_OLINE_H
#define SKIFF_SUPPORT_XIRR_HTTP_DATA_PROCESSOR_OLINE_H

#include "support/xirr_http_cookie.h"
#include "support/xirr_socket_data_queue.h"

class xirr_http_data_processor_oline;

// Callbacks of the engine, each given the engine and the user data.
// Results: message received / data received / message complete: 0 aborts
// the exchange (the engine fails).  Body source: bytes written into buffer,
// 0 none yet, -1 end of data, below -1 an error.
typedef int (*http_message_callback)(xirr_http_data_processor_oline *engine, void *user);
typedef int (*http_content_data_callback)(xirr_http_data_processor_oline *engine, void *user, const char *data,
                                          int count);
typedef void (*http_close_callback)(xirr_http_data_processor_oline *engine, void *user);
typedef int (*http_tx_data_callback)(xirr_http_data_processor_oline *engine, void *user, char *buffer, int count);

// An HTTP/1.x message engine for either role.  It builds request or response
// heads into an outgoing byte queue and parses incoming bytes, in any split,
// into a first line, header fields and a body (plain, with a length, until
// the connection ends, or chunked), reporting each stage through callbacks.
// It knows nothing of sockets: the owner moves the bytes.  After any error
// every call fails until reset.
//
// Bounds: a head line holds at most 4095 bytes and a head at most 256 lines;
// lengths and chunk sizes above INT_MAX are errors.
//
// One thread at a time; nothing is shared between engines.
class xirr_http_data_processor_oline {
public:
    enum { max_line = 4095, max_head_lines = 256, tx_piece = 8192 };
    enum content_type_code {
        type_text_plain = 1,
        type_text_html = 2,
        type_form = 10,
        type_xml = 11,
        type_rss = 12,
        type_json = 13,
        type_unknown = 99,
    };

    xirr_http_data_processor_oline();
    ~xirr_http_data_processor_oline();
    xirr_http_data_processor_oline(const xirr_http_data_processor_oline &) = delete;
    xirr_http_data_processor_oline &operator=(const xirr_http_data_processor_oline &) = delete;

    // Empties everything: options, state, cookies, callbacks, queue.
    void reset();

    // Options (all off after reset).
    void set_expect_continue(bool on) { expect_continue_option_ = on; }
    void set_force_http10(bool on) { force_http10_ = on; }
    void set_allow_chunked(bool on) { allow_chunked_ = on; }
    void set_close_requested(bool on) { close_requested_ = on; }

    void set_user_data(void *user) { user_ = user; }
    void set_callback_message_received(http_message_callback f) { on_message_received_ = f; }
    void set_callback_message_complete(http_message_callback f) { on_message_complete_ = f; }
    void set_callback_content_data_received(http_content_data_callback f) { on_content_data_ = f; }
    void set_callback_close_connection(http_close_callback f) { on_close_ = f; }
    void set_callback_content_body_get_tx_data(http_tx_data_callback f) { on_tx_data_ = f; }

    // 0 when either text was too long (cut to 63 characters, reported).
    int set_basic_authentication_credentials(const char *user, const char *password);
    // 0 when the prefix has 32 characters or more (refused, reported).
    int set_cookie_prefix(const char *prefix);

    // Starting a message: 1 on success, 0 refused (failed engine, close
    // already sent, or the previous message's body still pending).
    int start_http_GET(const char *host, const char *path);
    int start_http_HEAD(const char *host, const char *path);
    int start_http_POST(const char *host, const char *path, int content_type, int length);
    int send_response(int code, int content_type, int length, const char *reason);
    int send_response_100();
    int send_response_301(const char *location);
    int send_response_400(const char *reason);
    int send_response_413(const char *reason);
    int send_response_415(const char *reason);
    int send_response_501();
    // Pulls pending body bytes from the body source.  1 on success.
    int fill_content_body();

    // Up to max outgoing bytes into buffer: the count, 0 when nothing is
    // queued, -1 when the engine has failed.
    int get_tx_data(char *buffer, int max);
    bool has_tx_data() const { return !queue_.is_empty(); }

    // Feeds incoming bytes: 1 all consumed, 0 the engine has finished and
    // dropped the rest, -1 error.
    int process_rx_data(const char *data, int count);
    // The peer closed the connection.  1 when that completes the current
    // message (a body without length or chunking ends with the connection),
    // 0 otherwise.
    int connection_closed();

    // Steps of the parser, public because their reports name them.
    // 0 accepted or ignored, 1 or 2 bad line.
    int header_line_parse(const char *line);
    // 10 for 1.0, 11 for 1.1, 0 below 1.0, 20 for anything else.
    int try_extract_http_version_number(const char *text);

    bool failed() const { return error_; }
    bool finished() const { return finished_; }
    int status_code() const { return status_code_; }
    long long content_length() const { return content_length_; }
    long long body_received() const { return body_received_; }
    int version_code() const { return version_code_; }
    const char *reason() const { return reason_; }
    const char *transfer_coding() const { return transfer_coding_; }
    int content_type() const { return content_type_code_; }
    const char *request_method() const { return in_method_; }
    const char *request_host() const { return in_host_; }
    const char *request_path() const { return in_path_; }
    const char *request_query() const { return in_query_; }
    bool expect_continue_received() const { return expect_received_; }
    bool is_chunked() const { return chunked_; }

    xirr_http_cookie_list &received_cookies() { return received_cookies_; }
    xirr_http_cookie_list &outgoing_cookies() { return outgoing_cookies_; }

private:
    enum rx_state { rx_head, rx_body_length, rx_body_until_close, rx_chunk_size, rx_chunk_data, rx_chunk_end };
    enum pair_byte { pair_none, pair_after_cr, pair_after_lf };

    int fail();
    bool can_start(const char *operation);
    void start_request_line(const char *method, const char *path, bool encode);
    int start_bodyless_request(const char *caller, const char *method, const char *host, const char *path,
                               bool encode);
    void put_common_lines(long long length, bool response);
    void put_cookie_lines();
    int start_response_line(int code, const char *reason);
    void put_version();

    void put_last_chunk();
    int feed_line_byte(char c);
    int feed_body(const char *data, int count);
    int line_complete();
    int head_line(const char *line);
    int bad_head_line();
    int first_line(const char *line);
    int parse_status_line(const char *line);
    int parse_request_line(const char *line);
    int end_of_head();
    bool message_has_body() const;
    int message_complete();
    int deliver_body(const char *data, int count);
    int chunk_size_line(const char *line);
    void reset_message_state();

    int parse_content_length(const char *value, const char *line);
    int parse_content_type(const char *value, const char *line);
    int parse_connection(const char *value, const char *line);
    int parse_expect(const char *value, const char *line);
    int parse_transfer_encoding(const char *value, const char *line);
    int parse_host(const char *value, const char *line);
    void parse_cookies(const char *value);

    // Options.
    bool expect_continue_option_;
    bool force_http10_;
    bool allow_chunked_;
    bool close_requested_;

    bool error_;
    bool finished_;
    bool client_role_;
    long long tx_body_left_;  // 0 none pending, -1 until the source ends
    bool tx_chunked_;
    bool close_after_message_;
    bool close_sent_;

    rx_state rx_;
    bool chunked_;
    long long chunk_left_;
    bool in_body_;
    long long body_received_;
    int head_lines_;
    bool in_message_;  // a first line has been seen
    pair_byte pair_;
    char line_[max_line + 1];
    int line_length_;

    char out_method_[32];
    char version_text_[32];
    int version_code_;
    bool expect_received_;
    char transfer_coding_[256];
    char content_type_[64];
    int content_type_code_;
    int status_code_;
    char reason_[256];
    char in_method_[32];
    char in_host_[256];
    char in_path_[256];
    char in_query_[256];
    long long content_length_;

    void *user_;
    http_message_callback on_message_received_;
    http_message_callback on_message_complete_;
    http_content_data_callback on_content_data_;
    http_close_callback on_close_;
    http_tx_data_callback on_tx_data_;

    char auth_user_[64];
    char auth_password_[64];
    char cookie_prefix_[32];
    xirr_http_cookie_list received_cookies_;
    xirr_http_cookie_list outgoing_cookies_;
    xirr_socket_data_queue queue_;
};

// The text of a content type code ("binary/unknown" for any other).
const char *http_content_type_text(int code);

#endif

/*
 * An HTTP/1.x message engine that builds outgoing messages and parses incoming ones, acting as
 * client once it has started a request. Outgoing heads go straight into queue_; body bytes are
 * pulled through on_tx_data_ by fill_content_body, when a message starts and again from
 * get_tx_data, which the caller drains. Incoming bytes go through process_rx_data, a state machine
 * over rx_: line states collect head lines, chunk sizes and chunk ends, and data states pass body
 * bytes to on_content_data_. on_message_received_ fires at the end of each head and
 * on_message_complete_ at the end of each message; a callback returning 0 sets the sticky error.
 */
#include "support/xirr_http_data_processor_oline.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include <openssl/evp.h>

#include "support/debug_log.h"
#include "support/fixed_text.h"
#include "support/numbers.h"
#include "support/strings.h"
#include "support/words.h"

namespace {

struct type_name {
    int code;
    const char *text;
};

// Type codes and the MIME names used both to write Content-Type and, in parse_content_type, to
// recognise incoming types by exact length and case-blind match.
const type_name content_types[] = {
    {xirr_http_data_processor_oline::type_text_plain, "text/plain"},
    {xirr_http_data_processor_oline::type_text_html, "text/html"},
    {xirr_http_data_processor_oline::type_form, "application/x-www-form-urlencoded"},
    {xirr_http_data_processor_oline::type_xml, "application/xml"},
    {xirr_http_data_processor_oline::type_rss, "application/rss+xml"},
    {xirr_http_data_processor_oline::type_json, "application/json"},
};

// Joins message, line and an optional tail into one report; the category number is passed through
// to xirr_report unchanged.
void report_line(const char *message, const char *line, const char *tail, int category)
{
    fixed_text text(message);
    text.append(line);
    if (tail)
        text.append(tail);
    xirr_report(text.c_str(), category);
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// Copies a header value with commas and semicolons turned into spaces, so
// the word functions see one token per word.
void copy_as_words(char *dest, size_t size, const char *value)
{
    safe_strcpy(dest, value, size);
    for (char *p = dest; *p; p++)
        if (*p == ',' || *p == ';')
            *p = ' ';
}

// Decimal digits with an overflow check: the value, or -1 when the text is
// not a number of 0 to INT_MAX followed only by blanks.
long long parse_length(const char *text)
{
    // '+42 ' gives 42; '', '-1', '4x' and '2147483648' give -1. The check after each digit stops
    // the value long before long long could overflow.
    long long value = 0;
    const char *p = text;
    if (*p == '+')
        p++;
    if (*p < '0' || *p > '9')
        return -1;
    for (; *p >= '0' && *p <= '9'; p++) {
        value = value * 10 + (*p - '0');
        if (value > INT_MAX)
            return -1;
    }
    while (is_blank(*p))
        p++;
    return *p ? -1 : value;
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

const char *http_content_type_text(int code)
{
    for (const type_name &t : content_types)
        if (t.code == code)
            return t.text;
    // Codes missing from the table are written as this name.
    return "binary/unknown";
}

xirr_http_data_processor_oline::xirr_http_data_processor_oline()
{
    reset();
}

xirr_http_data_processor_oline::~xirr_http_data_processor_oline() = default;

void xirr_http_data_processor_oline::reset_message_state()
{
    content_length_ = -1;
    // 20 is what try_extract_http_version_number gives for anything it does not know, so until a
    // message says otherwise the peer counts as newer than 1.0 and may get chunked bodies.
    version_code_ = 20;
    version_text_[0] = 0;
    chunked_ = false;
    chunk_left_ = 0;
    in_body_ = false;
    body_received_ = 0;
    head_lines_ = 0;
    expect_received_ = false;
    transfer_coding_[0] = 0;
    content_type_[0] = 0;
    content_type_code_ = 0;
    status_code_ = 0;
    reason_[0] = 0;
    in_method_[0] = 0;
    in_host_[0] = 0;
    in_path_[0] = 0;
    in_query_[0] = 0;
}

// The constructor calls this, so every member starts here; a later call also drops callbacks, user
// data, credentials and both cookie lists, which must then be set again.
void xirr_http_data_processor_oline::reset()
{
    expect_continue_option_ = false;
    force_http10_ = false;
    allow_chunked_ = false;
    close_requested_ = false;
    error_ = false;
    finished_ = false;
    client_role_ = false;
    tx_body_left_ = 0;
    tx_chunked_ = false;
    close_after_message_ = false;
    close_sent_ = false;
    rx_ = rx_head;
    in_message_ = false;
    pair_ = pair_none;
    line_length_ = 0;
    line_[0] = 0;
    out_method_[0] = 0;
    reset_message_state();
    user_ = nullptr;
    on_message_received_ = nullptr;
    on_message_complete_ = nullptr;
    on_content_data_ = nullptr;
    on_close_ = nullptr;
    on_tx_data_ = nullptr;
    auth_user_[0] = 0;
    auth_password_[0] = 0;
    cookie_prefix_[0] = 0;
    received_cookies_.clear();
    outgoing_cookies_.clear();
    queue_.clear();
}

// The error is sticky: process_rx_data and get_tx_data return -1 and can_start refuses new
// messages until reset.
int xirr_http_data_processor_oline::fail()
{
    error_ = true;
    return -1;
}

static int copy_credential(char *dest, const char *text)
{
    if (!text)
        text = "";
    size_t n = std::strlen(text);
    // A credential of 64 characters or more is reported and cut to 63; the cut text is stored, but
    // 0 is returned.
    if (n >= 64) {
        report_line("Error in xirr_http_data_processor_oline::set_basic_authenticaion_credentials() - incoming string '",
                    text, "' too long.", 2);
        n = 63;
    }
    std::memcpy(dest, text, n);
    dest[n] = 0;
    return std::strlen(text) < 64;
}

int xirr_http_data_processor_oline::set_basic_authentication_credentials(const char *user, const char *password)
{
    int ok_user = copy_credential(auth_user_, user);
    int ok_password = copy_credential(auth_password_, password);
    // Both are copied even when the first is too long.
    return ok_user && ok_password;
}

int xirr_http_data_processor_oline::set_cookie_prefix(const char *prefix)
{
    if (!prefix)
        prefix = "";
    if (std::strlen(prefix) >= sizeof cookie_prefix_) {
        report_line("Error in xirr_http_cookie::set_cookie_prefix() - incoming string '", prefix, "' too long.", 2);
        return 0;
    }
    std::strcpy(cookie_prefix_, prefix);
    return 1;
}

// ---------------------------------------------------------------- outgoing

bool xirr_http_data_processor_oline::can_start(const char *operation)
{
    // After an error, or once Connection: close went out in a request, no further message may
    // start here.
    if (error_ || close_sent_)
        return false;
    // A nonzero tx_body_left_ means a body is still owed: positive is bytes left, negative is a
    // body of unknown length.
    if (tx_body_left_ != 0) {
        report_line("Error in xirr_http_data_processor_oline, attempt to '", operation,
                    "' without completing previous message.", 2);
        return false;
    }
    return true;
}

void xirr_http_data_processor_oline::put_version()
{
    queue_.put_string(force_http10_ ? "HTTP/1.0" : "HTTP/1.1");
}

void xirr_http_data_processor_oline::start_request_line(const char *method, const char *path, bool encode)
{
    queue_.put_string(method);
    queue_.put_byte(' ');
    if (!path || !*path)
        path = "/";
    // With encode, spaces, controls and non-ASCII bytes become %xx in lower-case hex, so 'a b'
    // becomes 'a%20b'; HEAD and POST pass the path unchanged.
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(path); *p; p++) {
        if (encode && (*p <= 32 || *p >= 127)) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02x", *p);
            queue_.put_string(escaped);
        } else {
            queue_.put_byte(*p);
        }
    }
    queue_.put_byte(' ');
    put_version();
    queue_.put_string("\r\n");
    // Remembered so message_has_body knows a response to HEAD carries no body.
    safe_strcpy(out_method_, method, sizeof out_method_);
}

void xirr_http_data_processor_oline::put_common_lines(long long length, bool response)
{
    char text[64];
    // Chunked only for a nonzero length when allowed and the peer is newer than 1.0. Length 0
    // always gets Content-Length: 0; a negative length without chunking gets no length line, so
    // the close ends the body.
    tx_chunked_ = length != 0 && allow_chunked_ && version_code_ > 10 && !force_http10_;
    if (length == 0) {
        queue_.put_string("Content-Length: 0\r\n");
    } else if (tx_chunked_) {
        queue_.put_string("Transfer-Encoding: chunked\r\n");
    } else if (length > 0) {
        std::snprintf(text, sizeof text, "Content-Length: %lld\r\n", length);
        queue_.put_string(text);
    }
    bool old_peer = version_code_ <= 10 || force_http10_;
    if (response) {
        // A response marks the close for a requested close, a 1.0 peer or an unknown length, even
        // a chunked one; close_after_message_ records it.
        if (close_requested_ || old_peer || length < 0) {
            queue_.put_string("Connection: close\r\n");
            close_after_message_ = true;
        }
        return;
    }
    // user:password in Base64; the encoded buffer has room for 4/3 of the 128-byte plain text plus
    // the terminator EVP_EncodeBlock writes.
    if (auth_user_[0] || auth_password_[0]) {
        char plain[128];
        unsigned char encoded[4 * sizeof plain / 3 + 4];
        int n = std::snprintf(plain, sizeof plain, "%s:%s", auth_user_, auth_password_);
        EVP_EncodeBlock(encoded, reinterpret_cast<const unsigned char *>(plain), n);
        queue_.put_string("Authorization: Basic ");
        queue_.put_string(reinterpret_cast<const char *>(encoded));
        queue_.put_string("\r\n");
    }
    // Asks for no content coding, since the engine hands bodies on as they arrive.
    queue_.put_string("Accept-Encoding: identity\r\n");
    if (expect_continue_option_)
        queue_.put_string("Expect: 100-continue\r\n");
    // For a request, close_sent_ means the connection ends after the response: message_complete
    // then calls on_close_ and stops reading.
    if (close_requested_ || old_peer) {
        queue_.put_string("Connection: close\r\n");
        close_sent_ = true;
    }
}

void xirr_http_data_processor_oline::put_cookie_lines()
{
    char age[32];
    // Each outgoing cookie becomes one Set-Cookie line with cookie_prefix_ before its key: prefix
    // 'sk_' and key 'id' give 'Set-Cookie: sk_id=...'; parse_cookies strips the same prefix from
    // incoming cookies.
    for (const xirr_http_cookie *c = outgoing_cookies_.first(); c; c = c->next) {
        queue_.put_string("Set-Cookie: ");
        queue_.put_string(cookie_prefix_);
        queue_.put_string(c->key);
        queue_.put_byte('=');
        queue_.put_string(c->value);
        queue_.put_string("; Domain=");
        queue_.put_string(c->domain);
        queue_.put_string("; Path=/;");
        std::snprintf(age, sizeof age, " Max-Age=%d;", c->max_age);
        queue_.put_string(age);
        queue_.put_string(" HttpOnly");
        if (c->secure)
            queue_.put_string("; Secure");
        queue_.put_string("\r\n");
    }
}

// A request without a body: the request line, Host, the common lines and
// the cookies.
int xirr_http_data_processor_oline::start_bodyless_request(const char *caller, const char *method, const char *host,
                                                           const char *path, bool encode)
{
    if (!can_start(caller))
        return 0;
    start_request_line(method, path, encode);
    queue_.put_string("Host: ");
    queue_.put_string(host ? host : "");
    queue_.put_string("\r\n");
    put_common_lines(0, false);
    put_cookie_lines();
    queue_.put_string("\r\n");
    client_role_ = true;
    return 1;
}

int xirr_http_data_processor_oline::start_http_GET(const char *host, const char *path)
{
    return start_bodyless_request("start_http_GET", "GET", host, path, true);
}

int xirr_http_data_processor_oline::start_http_HEAD(const char *host, const char *path)
{
    return start_bodyless_request("start_http_HEAD", "HEAD", host, path, false);
}

int xirr_http_data_processor_oline::start_http_POST(const char *host, const char *path, int content_type,
                                                    int length)
{
    if (!can_start("start_http_POST"))
        return 0;
    start_request_line("POST", path, false);
    queue_.put_string("Host: ");
    queue_.put_string(host ? host : "");
    queue_.put_string("\r\nContent-Type: ");
    queue_.put_string(http_content_type_text(content_type));
    queue_.put_string("; charset=utf-8\r\n");
    put_common_lines(length, false);
    put_cookie_lines();
    queue_.put_string("\r\n");
    client_role_ = true;
    // 0 sends no body; a negative length reads the body until the source reports its end;
    // fill_content_body starts pulling it at once.
    tx_body_left_ = length;
    return fill_content_body();
}

int xirr_http_data_processor_oline::start_response_line(int code, const char *reason)
{
    char text[32];
    put_version();
    std::snprintf(text, sizeof text, " %d ", code);
    queue_.put_string(text);
    queue_.put_string(reason ? reason : "");
    queue_.put_string("\r\n");
    return 1;
}

int xirr_http_data_processor_oline::send_response(int code, int content_type, int length, const char *reason)
{
    if (!can_start("send_response"))
        return 0;
    start_response_line(code, reason);
    queue_.put_string("Content-Type: ");
    queue_.put_string(http_content_type_text(content_type));
    queue_.put_string("; charset=utf-8\r\n");
    put_common_lines(length, true);
    put_cookie_lines();
    queue_.put_string("\r\n");
    // A response to HEAD keeps its length line but sends no body bytes.
    tx_body_left_ = strcasecmp(in_method_, "HEAD") == 0 ? 0 : length;
    return fill_content_body();
}

int xirr_http_data_processor_oline::send_response_100()
{
    if (!can_start("send_response_100"))
        return 0;
    // An interim answer: the real response and its header lines follow.
    start_response_line(100, "continue");
    queue_.put_string("\r\n");
    return 1;
}

int xirr_http_data_processor_oline::send_response_301(const char *location)
{
    if (!can_start("send_response_301"))
        return 0;
    start_response_line(301, "Moved Permanently");
    queue_.put_string("Location: ");
    queue_.put_string(location ? location : "");
    queue_.put_string("\r\n");
    put_common_lines(0, true);
    queue_.put_string("\r\n");
    return 1;
}

static const char *or_default(const char *reason, const char *fallback)
{
    return reason && *reason ? reason : fallback;
}

int xirr_http_data_processor_oline::send_response_400(const char *reason)
{
    if (!can_start("send_response_400"))
        return 0;
    start_response_line(400, or_default(reason, "Bad request"));
    // Set before the common lines so they add Connection: close and mark close_after_message_.
    close_requested_ = true;
    put_common_lines(0, true);
    queue_.put_string("\r\n");
    return 1;
}

int xirr_http_data_processor_oline::send_response_413(const char *reason)
{
    if (!can_start("send_response_413"))
        return 0;
    start_response_line(413, or_default(reason, "Content Body Too Large"));
    put_common_lines(0, true);
    queue_.put_string("\r\n");
    return 1;
}

int xirr_http_data_processor_oline::send_response_415(const char *reason)
{
    if (!can_start("send_response_415"))
        return 0;
    start_response_line(415, or_default(reason, "Content Body in Unsupported Format"));
    put_common_lines(0, true);
    queue_.put_string("\r\n");
    return 1;
}

int xirr_http_data_processor_oline::send_response_501()
{
    if (!can_start("send_response_501"))
        return 0;
    start_response_line(501, "Unimplemented");
    put_common_lines(0, true);
    queue_.put_string("\r\n");
    return 1;
}

void xirr_http_data_processor_oline::put_last_chunk()
{
    queue_.put_string("0\r\n\r\n");
    tx_body_left_ = 0;
}

// Pulls body bytes from on_tx_data_ into the queue, at most tx_piece at a time. The callback
// returns a count, 0 for nothing yet (asked again on the next get_tx_data) or -1 for the end of
// the data.
int xirr_http_data_processor_oline::fill_content_body()
{
    if (tx_body_left_ == 0)
        return 1;
    if (!on_tx_data_) {
        xirr_report("Error in xirr_http_data_processor_oline::fill_content_body(), tx callback function was NULL.", 2);
        fail();
        return 0;
    }
    char buffer[tx_piece];
    while (tx_body_left_ != 0) {
        // A known remainder below tx_piece asks for just that much; an unknown length (negative)
        // always asks for a full piece.
        int want = tx_body_left_ > 0 && tx_body_left_ < tx_piece ? static_cast<int>(tx_body_left_) : tx_piece;
        int n = on_tx_data_(this, user_, buffer, want);
        if (n < -1 || n > want) {
            fail();
            return 0;
        }
        if (n == 0)
            return 1;
        if (n == -1) {
            if (tx_chunked_) {
                put_last_chunk();
                return 1;
            }
            // -1 is the proper end of an unknown-length body; with a known length it means the
            // data ran out early, which is an error.
            bool complete = tx_body_left_ < 0;
            tx_body_left_ = 0;
            if (!complete)
                fail();
            return complete;
        }
        if (tx_chunked_) {
            char size[32];
            // A chunk opens with its size in hex and CR LF: 300 bytes give '12c'.
            std::snprintf(size, sizeof size, "%x%s", n, "\r\n");
            queue_.put_string(size);
        }
        queue_.put_bytes(buffer, n);
        if (tx_body_left_ > 0)
            tx_body_left_ -= n;
        if (tx_chunked_) {
            queue_.put_string("\r\n");
            // With a known length, the zero chunk follows the piece that uses it up.
            if (tx_body_left_ == 0)
                put_last_chunk();
        }
    }
    return 1;
}

int xirr_http_data_processor_oline::get_tx_data(char *buffer, int max)
{
    if (error_)
        return -1;
    // Pending body is pulled first, so a callback that returned 0 earlier is asked again before
    // the queue is read.
    if (tx_body_left_ != 0 && !fill_content_body())
        return -1;
    return queue_.read_block(buffer, max);
}

// ---------------------------------------------------------------- incoming

int xirr_http_data_processor_oline::try_extract_http_version_number(const char *text)
{
    // 10 for 1.0, 11 for 1.1, 0 for a number between 0 and 1 such as 0.9, and 20 for anything
    // else, including 2 and malformed text.
    if (!text || strncasecmp(text, "HTTP/", 5) != 0) {
        report_line("Warning in xirr_http_data_processor_oline::try_extract_http_version_number(), got bad http "
                    "version '",
                    text ? text : "(null)", "'.", 64);
        return 20;
    }
    const char *number = text + 5;
    if (std::strcmp(number, "1.0") == 0)
        return 10;
    if (std::strcmp(number, "1.1") == 0)
        return 11;
    char *end = nullptr;
    double value = std::strtod(number, &end);
    if (end != number && *end == 0 && value > 0 && value < 1)
        return 0;
    return 20;
}

int xirr_http_data_processor_oline::parse_status_line(const char *line)
{
    char version[32];
    int status = 0;
    size_t n = std::strcspn(line, " \t");
    const char *code = next_arg(line);
    const char *reason = code ? next_arg(code) : nullptr;
    // A status line needs a version word shorter than 32 characters, a positive status and a
    // non-empty reason; otherwise it is reported and 1 returned.
    if (n < sizeof version && parse_int(code, &status) && status > 0 && reason && *reason) {
        std::memcpy(version, line, n);
        version[n] = 0;
        safe_strcpy(version_text_, version, sizeof version_text_);
        version_code_ = try_extract_http_version_number(version);
        status_code_ = status;
        // A reason longer than the field is cut; it is only text.
        size_t r = std::strlen(reason);
        if (r >= sizeof reason_)
            r = sizeof reason_ - 1;
        std::memcpy(reason_, reason, r);
        reason_[r] = 0;
        // 0 means parsed; head_line treats anything else as a bad head line.
        return 0;
    }
    report_line("Warning in xirr_http_data_processor_oline::header_line_parse(), failed to parse response line '",
                line, "'.", 64);
    return 1;
}

static void copy_bounded(char *dest, size_t size, const char *from, size_t n)
{
    if (n >= size)
        n = size - 1;
    std::memcpy(dest, from, n);
    dest[n] = 0;
}

int xirr_http_data_processor_oline::parse_request_line(const char *line)
{
    size_t method_length = std::strcspn(line, " \t");
    const char *target = next_arg(line);
    const char *version = target ? next_arg(target) : nullptr;
    if (method_length == 0 || method_length >= sizeof in_method_ || !version) {
        report_line("Warning in xirr_http_data_processor_oline::header_line_parse(), failed to parse request line '",
                    line, "'.", 64);
        return 1;
    }
    copy_bounded(in_method_, sizeof in_method_, line, method_length);
    size_t target_length = std::strcspn(target, " \t");
    const char *end = target + target_length;
    const char *scheme = std::strstr(target, "://");
    if (scheme && scheme < end) {
        const char *host = scheme + 3;
        const char *slash = host;
        while (slash < end && *slash != '/')
            slash++;
        copy_bounded(in_host_, sizeof in_host_, host, static_cast<size_t>(slash - host));
        target = slash;
    }
    // Leading slashes are dropped: '/a/b?x=1' gives path 'a/b' and query 'x=1'.
    while (target < end && *target == '/')
        target++;
    const char *query = target;
    while (query < end && *query != '?')
        query++;
    copy_bounded(in_path_, sizeof in_path_, target, static_cast<size_t>(query - target));
    if (query < end)
        copy_bounded(in_query_, sizeof in_query_, query + 1, static_cast<size_t>(end - query - 1));
    char version_word[32];
    copy_bounded(version_word, sizeof version_word, version, std::strcspn(version, " \t"));
    safe_strcpy(version_text_, version_word, sizeof version_text_);
    version_code_ = try_extract_http_version_number(version_word);
    // Status 0 marks a request; end_of_head checks that against client_role_.
    status_code_ = 0;
    return 0;
}

int xirr_http_data_processor_oline::parse_content_length(const char *value, const char *line)
{
    long long length = value ? parse_length(value) : -1;
    if (length < 0) {
        report_line("Warning in xirr_http_data_processor_oline::header_line_parse(), got bad content length, line: ",
                    line, nullptr, 64);
        return 1;
    }
    content_length_ = length;
    return 0;
}

int xirr_http_data_processor_oline::parse_content_type(const char *value, const char *line)
{
    if (!value) {
        report_line("Warning in xirr_http_data_processor_oline::header_line_parse(), got bad content type line: ", line,
                    nullptr, 64);
        // 2 marks a bad but bearable line: head_line accepts it in the client role and answers 400
        // as a server.
        return 2;
    }
    copy_bounded(content_type_, sizeof content_type_, value, std::strlen(value));
    size_t token = std::strcspn(content_type_, "; \t");
    // Only the token before ';' or a blank decides, so 'text/html; charset=utf-8' gives
    // type_text_html; other types give type_unknown.
    content_type_code_ = type_unknown;
    for (const type_name &t : content_types)
        if (std::strlen(t.text) == token && strncasecmp(t.text, content_type_, token) == 0)
            content_type_code_ = t.code;
    return 0;
}

int xirr_http_data_processor_oline::parse_connection(const char *value, const char *line)
{
    if (!value) {
        report_line("Warning in xirr_http_data_processor_oline::header_line_parse(), got bad Connection: line: ", line,
                    nullptr, 64);
        return 2;
    }
    char words[256];
    copy_as_words(words, sizeof words, value);
    for (const char *w = words; w; w = next_arg(w)) {
        while (*w == ' ')
            w++;
        if (!*w)
            break;
        if (word_equals(w, "close")) {
            // In a response the server closes after it, so close_sent_ makes message_complete end
            // the connection; in a request, close means our response must carry Connection: close.
            if (status_code_ > 0) {
                close_sent_ = true;
            } else {
                close_after_message_ = true;
                close_requested_ = true;
            }
        } else if (!word_equals(w, "te") && !word_equals(w, "keep-alive")) {
            // te and keep-alive pass silently; other tokens are reported, yet the line still
            // succeeds.
            report_line("Warning in xirr_http_data_processor_oline::header_line_parse(), got questionable Connection: "
                        "line: ",
                        line, nullptr, 128);
        }
    }
    return 0;
}

int xirr_http_data_processor_oline::parse_expect(const char *value, const char *line)
{
    char words[256];
    copy_bounded(words, sizeof words, value ? value : "", value ? std::strlen(value) : 0);
    // Parameters after ';' are dropped before the words are checked; an Expect without
    // 100-continue gives 2.
    words[std::strcspn(words, ";")] = 0;
    for (const char *w = words; w && *w; w = next_arg(w)) {
        if (word_equals(w, "100-continue")) {
            expect_received_ = true;
            return 0;
        }
    }
    report_line("Warning in xirr_http_data_processor_oline::header_line_parse(), got bad Expect: line: ", line,
                nullptr, 64);
    return 2;
}

int xirr_http_data_processor_oline::parse_transfer_encoding(const char *value, const char *line)
{
    if (!value) {
        report_line("Warning in xirr_http_data_processor_oline::header_line_parse(), got bad transfer encoding line: ",
                    line, nullptr, 64);
        return 2;
    }
    copy_as_words(transfer_coding_, sizeof transfer_coding_, value);
    const char *first = transfer_coding_;
    while (*first == ' ')
        first++;
    // Only the first coding decides chunked reception; message_has_body looks at the whole stored
    // text.
    chunked_ = word_equals(first, "chunked") != 0;
    return 0;
}

int xirr_http_data_processor_oline::parse_host(const char *value, const char *line)
{
    if (!value) {
        report_line("Warning in xirr_http_data_processor_oline::header_line_parse(), got empty host line '", line,
                    "'.", 128);
        return 2;
    }
    char host[256];
    copy_bounded(host, sizeof host, value, std::strcspn(value, " \t"));
    // A Host line disagreeing with the host of an absolute target gives 2; the first one, or a
    // matching one, is kept.
    if (in_host_[0] && std::strcmp(in_host_, host) != 0)
        return 2;
    std::strcpy(in_host_, host);
    return 0;
}

void xirr_http_data_processor_oline::parse_cookies(const char *value)
{
    size_t prefix = std::strlen(cookie_prefix_);
    const char *p = value;
    while (p && *p) {
        p += std::strspn(p, "; \t");
        size_t pair = std::strcspn(p, "; \t");
        const char *equals = static_cast<const char *>(std::memchr(p, '=', pair));
        // Only names that start with cookie_prefix_, case-blind, and go on after it are kept,
        // stripped of the prefix: with 'sk_', 'sk_id=7' gives key 'id' and value '7', while
        // 'sk_=7' and 'other=1' are skipped.
        if (equals && strncasecmp(p, cookie_prefix_, prefix) == 0 && static_cast<size_t>(equals - p) > prefix) {
            char key[64], cookie_value[256];
            copy_bounded(key, sizeof key, p + prefix, static_cast<size_t>(equals - p) - prefix);
            copy_bounded(cookie_value, sizeof cookie_value, equals + 1, static_cast<size_t>(p + pair - equals - 1));
            received_cookies_.add_or_update(key, cookie_value);
        }
        p += pair;
    }
}

int xirr_http_data_processor_oline::header_line_parse(const char *line)
{
    if (!line)
        return 1;
    // Header names match as the first word, colon included, ignoring case; unknown headers are
    // accepted with 0.
    const char *value = next_arg(line);
    if (word_equals(line, "Content-Length:"))
        return parse_content_length(value, line);
    if (word_equals(line, "Content-Type:"))
        return parse_content_type(value, line);
    if (word_equals(line, "Connection:"))
        return parse_connection(value, line);
    if (word_equals(line, "Expect:"))
        return parse_expect(value, line);
    if (word_equals(line, "Transfer-Encoding:"))
        return parse_transfer_encoding(value, line);
    if (word_equals(line, "Host:"))
        return parse_host(value, line);
    if (word_equals(line, "Cookie:") && value)
        parse_cookies(value);
    return 0;
}

bool xirr_http_data_processor_oline::message_has_body() const
{
    // A transfer coding that does not mention identity gives a body only from a peer newer than
    // 1.0.
    bool coded = transfer_coding_[0] && !std::strstr(transfer_coding_, "identity") && version_code_ > 10;
    // A request (status 0) has a body only with a positive length or such a coding.
    if (status_code_ <= 0)
        return content_length_ > 0 || coded;
    if ((status_code_ >= 100 && status_code_ <= 199) || status_code_ == 204 || status_code_ == 304)
        return false;
    if (strcasecmp(out_method_, "HEAD") == 0)
        return false;
    // Otherwise a response has a body unless Content-Length was 0; without a length (-1) it runs
    // until the close.
    return coded || content_length_ != 0;
}

int xirr_http_data_processor_oline::message_complete()
{
    // A 1xx interim response is followed by the real one, so it never ends the connection.
    bool interim = status_code_ >= 100 && status_code_ <= 199;
    in_body_ = false;
    in_message_ = false;
    rx_ = rx_head;
    if (on_message_complete_ && !on_message_complete_(this, user_))
        return fail();
    if (close_sent_ && !interim) {
        if (on_close_)
            on_close_(this, user_);
        close_sent_ = false;
        close_after_message_ = false;
        // The connection ends here: whatever else arrives is dropped.
        finished_ = true;
    }
    return 1;
}

int xirr_http_data_processor_oline::end_of_head()
{
    bool response = status_code_ > 0;
    // A request reaching a client or a response reaching a server is a protocol error.
    if (response != client_role_)
        return fail();
    bool body = message_has_body();
    // As a server, a 1.1 POST, PUT or Expect request is answered with 100 Continue before the
    // application sees the head; it sits in the queue ahead of the real response.
    if (!client_role_ && version_code_ > 10 &&
        (expect_received_ || strcasecmp(in_method_, "PUT") == 0 || strcasecmp(in_method_, "POST") == 0))
        send_response_100();
    if (on_message_received_ && !on_message_received_(this, user_))
        return fail();
    if (!body)
        return message_complete();
    in_body_ = true;
    // Chunked wins over Content-Length; with neither, the body lasts until connection_closed.
    if (chunked_)
        rx_ = rx_chunk_size;
    else if (content_length_ > 0)
        rx_ = rx_body_length;
    else
        rx_ = rx_body_until_close;
    return 1;
}

int xirr_http_data_processor_oline::first_line(const char *line)
{
    // Per-message fields are cleared here, so a kept-alive connection starts each message fresh.
    reset_message_state();
    in_message_ = true;
    if (strncasecmp(line, "HTTP/", 5) == 0)
        return parse_status_line(line);
    return parse_request_line(line);
}

int xirr_http_data_processor_oline::bad_head_line()
{
    // A client cannot answer a bad response, so it fails; a server answers 400 with close and
    // returns 0, and finished_ makes process_rx_data stop with 0.
    if (client_role_)
        return fail();
    send_response_400("Bad Request");
    finished_ = true;
    return 0;
}

int xirr_http_data_processor_oline::head_line(const char *line)
{
    if (!in_message_) {
        // Empty lines between messages are skipped.
        if (!*line)
            return 1;
        return first_line(line) == 0 ? 1 : bad_head_line();
    }
    if (!*line)
        return end_of_head();
    // Head lines after the first are counted; one beyond max_head_lines fails even as a server.
    if (++head_lines_ > max_head_lines) {
        report_line("Warning in xirr_http_data_processor_oline::header_line_parse(), too many header lines, line: ",
                    line, nullptr, 64);
        return fail();
    }
    int r = header_line_parse(line);
    if (r == 0 || (client_role_ && r == 2))
        return 1;
    return bad_head_line();
}

int xirr_http_data_processor_oline::chunk_size_line(const char *line)
{
    const char *p = line;
    while (is_blank(*p))
        p++;
    long long size = 0;
    int digits = 0;
    // Hex digits with an overflow check: '1A' gives 26; a size above INT_MAX fails.
    for (int d; (d = hex_digit(*p)) >= 0; p++, digits++) {
        size = size * 16 + d;
        if (size > INT_MAX) {
            report_line("Warning in xirr_http_data_processor_oline::process_rx_data(), chunk size above INT_MAX, "
                        "line: ",
                        line, nullptr, 64);
            return fail();
        }
    }
    while (is_blank(*p))
        p++;
    // Chunk extensions after ';' carry nothing this engine uses.
    if (digits == 0 || (*p && *p != ';')) {
        report_line("Warning in xirr_http_data_processor_oline::process_rx_data(), bad chunk size line: ", line,
                    nullptr, 64);
        return fail();
    }
    // The zero chunk ends the body; a blank line after it is then skipped as an empty line between
    // messages.
    if (size == 0)
        return message_complete();
    chunk_left_ = size;
    rx_ = rx_chunk_data;
    return 1;
}

// A complete line in one of the line states.  1 go on, 0 finished, -1 error.
int xirr_http_data_processor_oline::line_complete()
{
    // line_length_ never exceeds max_line, because feed_line_byte fails first, so this terminator
    // stays inside line_.
    line_[line_length_] = 0;
    line_length_ = 0;
    switch (rx_) {
    case rx_head:
        return head_line(line_);
    case rx_chunk_size:
        return chunk_size_line(line_);
    case rx_chunk_end:
        // rx_chunk_end: the line end after a chunk's data must be empty.
        if (line_[0]) {
            report_line("Warning in xirr_http_data_processor_oline::process_rx_data(), data after chunk, line: ",
                        line_, nullptr, 64);
            return fail();
        }
        rx_ = rx_chunk_size;
        return 1;
    default:
        return fail();
    }
}

// One byte of a line state.  A line ends at CR LF or LF CR (both taken) or
// at a lone CR or LF: the line is handed on at the first of the two, and its
// partner, when it follows, is swallowed.
int xirr_http_data_processor_oline::feed_line_byte(char c)
{
    pair_byte pair = pair_;
    pair_ = pair_none;
    // 'a' CR LF 'b' LF gives lines 'a' and 'b', the LF after CR swallowed; LF LF gives two lines,
    // the second empty.
    if ((pair == pair_after_cr && c == '\n') || (pair == pair_after_lf && c == '\r'))
        return 1;
    if (c == '\r' || c == '\n') {
        pair_ = c == '\r' ? pair_after_cr : pair_after_lf;
        return line_complete();
    }
    // An over-long line fails the whole stream instead of being cut.
    if (line_length_ >= max_line) {
        line_[line_length_] = 0;
        report_line("Warning in xirr_http_data_processor_oline::process_rx_data(), line too long, line: ", line_,
                    nullptr, 64);
        return fail();
    }
    line_[line_length_++] = c;
    return 1;
}

int xirr_http_data_processor_oline::deliver_body(const char *data, int count)
{
    body_received_ += count;
    if (on_content_data_ && !on_content_data_(this, user_, data, count))
        return fail();
    return 1;
}

// Body bytes of the data states; the count consumed, or -1.
int xirr_http_data_processor_oline::feed_body(const char *data, int count)
{
    // The bytes this call may take: the rest of the chunk, the rest of Content-Length, or all of
    // them until the close.
    long long left = rx_ == rx_chunk_data ? chunk_left_ : rx_ == rx_body_length ? content_length_ - body_received_ : count;
    int run = left < count ? static_cast<int>(left) : count;
    if (deliver_body(data, run) < 0)
        return -1;
    if (rx_ == rx_chunk_data) {
        chunk_left_ -= run;
        if (chunk_left_ == 0)
            rx_ = rx_chunk_end;
    } else if (rx_ == rx_body_length && body_received_ == content_length_) {
        // The length is met, so the message ends here and later bytes begin the next message in
        // rx_head.
        if (message_complete() < 0)
            return -1;
    }
    return run;
}

int xirr_http_data_processor_oline::process_rx_data(const char *data, int count)
{
    if (error_)
        return -1;
    int i = 0;
    while (i < count) {
        // Once finished_ is set by a close or a 400 answer, the rest of the data is ignored and 0
        // returned.
        if (finished_)
            return 0;
        bool data_state = rx_ == rx_body_length || rx_ == rx_body_until_close || rx_ == rx_chunk_data;
        if (!data_state) {
            if (feed_line_byte(data[i++]) < 0)
                return -1;
            continue;
        }
        // The partner of the line end just before the data is not data.
        if ((pair_ == pair_after_cr && data[i] == '\n') || (pair_ == pair_after_lf && data[i] == '\r')) {
            pair_ = pair_none;
            i++;
            continue;
        }
        pair_ = pair_none;
        int used = feed_body(data + i, count - i);
        if (used < 0)
            return -1;
        i += used;
    }
    return error_ ? -1 : 1;
}

int xirr_http_data_processor_oline::connection_closed()
{
    // Only a body that runs until the close is completed here; in any other state, or after an
    // error, a close returns 0.
    if (error_ || !in_body_ || rx_ != rx_body_until_close)
        return 0;
    return message_complete() > 0 ? 1 : 0;
}

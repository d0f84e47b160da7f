/*
 * Builds the server-side responses and basic authentication on top of
 * xirr_http_data_processor_oline. Each send_* first asks can_start, then queues a status line,
 * headers and the closing blank line on tx_queue(). The calls that carry a body finish through
 * set_tx_body_left and fill_content_body. Credentials are copied with a 63-character limit,
 * cleared by the constructor and by reset, and sent by put_request_lines as an Authorization
 * header whenever either one is set. request_head_received sends a 100 continue for PUT, POST or
 * an Expect request when version_code is above 10.
 */
#include "tests/common/http_server_engine.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include <openssl/evp.h>

#include "support/debug_log.h"
#include "support/fixed_text.h"

namespace {

// The report keeps the engine's own name for the credentials call.
int copy_credential(char *dest, const char *text)
{
    if (!text)
        text = "";
    size_t n = std::strlen(text);
    // Text of 64 or more characters is reported and cut to 63, so the terminator still fits: 70
    // characters store 63 and return 0.
    if (n >= 64) {
        fixed_text report("Error in xirr_http_data_processor_oline::set_basic_authenticaion_credentials() - incoming "
                          "string '");
        report.append(text);
        report.append("' too long.");
        xirr_report(report.c_str(), 2);
        n = 63;
    }
    std::memcpy(dest, text, n);
    dest[n] = 0;
    // The original length is tested, so a cut copy reports failure.
    return std::strlen(text) < 64;
}

const char *or_default(const char *reason, const char *fallback)
{
    // A null reason and an empty one both take the fallback.
    return reason && *reason ? reason : fallback;
}

}  // namespace

http_server_engine::http_server_engine()
{
    auth_user_[0] = 0;
    auth_password_[0] = 0;
}

void http_server_engine::reset()
{
    // Credentials are cleared after the base reset, so the next request carries no Authorization
    // line.
    xirr_http_data_processor_oline::reset();
    auth_user_[0] = 0;
    auth_password_[0] = 0;
}

int http_server_engine::set_basic_authentication_credentials(const char *user, const char *password)
{
    // Both copies run even when the first fails, so the password is still stored.
    int ok_user = copy_credential(auth_user_, user);
    int ok_password = copy_credential(auth_password_, password);
    return ok_user && ok_password;
}

void http_server_engine::put_request_lines()
{
    // The header is skipped only when both are empty; a user with no password still sends "user:".
    if (!auth_user_[0] && !auth_password_[0])
        return;
    char plain[128];
    // Base64 needs 4 output bytes for each 3 input bytes, plus room for padding and the terminator
    // that EVP_EncodeBlock writes.
    unsigned char encoded[4 * sizeof plain / 3 + 4];
    int n = std::snprintf(plain, sizeof plain, "%s:%s", auth_user_, auth_password_);
    EVP_EncodeBlock(encoded, reinterpret_cast<const unsigned char *>(plain), n);
    tx_queue().put_string("Authorization: Basic ");
    tx_queue().put_string(reinterpret_cast<const char *>(encoded));
    tx_queue().put_string("\r\n");
}

int http_server_engine::start_http_POST(const char *host, const char *path, int content_type, int length)
{
    if (!can_start("start_http_POST"))
        return 0;
    start_request_line("POST", path, false);
    tx_queue().put_string("Host: ");
    tx_queue().put_string(host ? host : "");
    tx_queue().put_string("\r\nContent-Type: ");
    tx_queue().put_string(http_content_type_text(content_type));
    tx_queue().put_string("; charset=utf-8\r\n");
    put_common_lines(length, false);
    put_cookie_lines();
    tx_queue().put_string("\r\n");
    set_client_role();
    set_tx_body_left(length);
    return fill_content_body();
}

void http_server_engine::start_response_line(int code, const char *reason)
{
    char text[32];
    put_version();
    std::snprintf(text, sizeof text, " %d ", code);
    tx_queue().put_string(text);
    tx_queue().put_string(reason ? reason : "");
    tx_queue().put_string("\r\n");
}

int http_server_engine::send_response(int code, int content_type, int length, const char *reason)
{
    if (!can_start("send_response"))
        return 0;
    start_response_line(code, reason);
    tx_queue().put_string("Content-Type: ");
    tx_queue().put_string(http_content_type_text(content_type));
    tx_queue().put_string("; charset=utf-8\r\n");
    put_common_lines(length, true);
    put_cookie_lines();
    tx_queue().put_string("\r\n");
    // A HEAD response announces the length in its headers but sends no body bytes.
    set_tx_body_left(strcasecmp(request_method(), "HEAD") == 0 ? 0 : length);
    return fill_content_body();
}

int http_server_engine::send_response_100()
{
    if (!can_start("send_response_100"))
        return 0;
    // An interim answer: the real response and its header lines follow.
    start_response_line(100, "continue");
    // The blank line ends the interim answer at once, and no body length is set.
    tx_queue().put_string("\r\n");
    return 1;
}

int http_server_engine::send_response_301(const char *location)
{
    if (!can_start("send_response_301"))
        return 0;
    start_response_line(301, "Moved Permanently");
    tx_queue().put_string("Location: ");
    tx_queue().put_string(location ? location : "");
    tx_queue().put_string("\r\n");
    put_common_lines(0, true);
    tx_queue().put_string("\r\n");
    return 1;
}

// A response of the status line and the common lines only.
int http_server_engine::send_bodyless_response(const char *operation, int code, const char *reason)
{
    if (!can_start(operation))
        return 0;
    // A bad request ends the connection.
    if (code == 400)
        set_close_requested(true);
    start_response_line(code, reason);
    put_common_lines(0, true);
    tx_queue().put_string("\r\n");
    return 1;
}

int http_server_engine::send_response_400(const char *reason)
{
    return send_bodyless_response("send_response_400", 400, or_default(reason, "Bad request"));
}

int http_server_engine::send_response_413(const char *reason)
{
    return send_bodyless_response("send_response_413", 413, or_default(reason, "Content Body Too Large"));
}

int http_server_engine::send_response_415(const char *reason)
{
    return send_bodyless_response("send_response_415", 415, or_default(reason, "Content Body in Unsupported Format"));
}

int http_server_engine::send_response_501()
{
    return send_bodyless_response("send_response_501", 501, "Unimplemented");
}

void http_server_engine::request_head_received()
{
    // The interim answer is wanted when the client sent Expect or the method is PUT or POST.
    bool asks = expect_continue_received() || strcasecmp(request_method(), "PUT") == 0 ||
                strcasecmp(request_method(), "POST") == 0;
    if (version_code() > 10 && asks)
        send_response_100();
}

void http_server_engine::bad_request_received()
{
    // Always uses this fixed reason and no caller text, and like every 400 it asks for the
    // connection to close.
    send_response_400("Bad Request");
}

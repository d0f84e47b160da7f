#ifndef SKIFF_TESTS_COMMON_HTTP_SERVER_ENGINE_H
#define SKIFF_TESTS_COMMON_HTTP_SERVER_ENGINE_H

#include "support/xirr_http_data_processor_oline.h"

// The server's side of the HTTP engine, and the requests with a body or
// credentials that the client never sends: tests use it to play the peer
// of the client's engine and to check the engine's shared head and body
// writing.  Results as for the engine: 1 started, 0 refused (failed engine,
// close already sent, or the previous message's body still pending).
//
// One thread at a time.
class http_server_engine : public xirr_http_data_processor_oline {
public:
    http_server_engine();

    // Empties everything, the credentials too.
    void reset();

    // 0 when either text was too long (cut to 63 characters, reported).
    int set_basic_authentication_credentials(const char *user, const char *password);

    int start_http_POST(const char *host, const char *path, int content_type, int length);
    int send_response(int code, int content_type, int length, const char *reason);
    int send_response_100();
    int send_response_301(const char *location);
    int send_response_400(const char *reason);
    int send_response_413(const char *reason);
    int send_response_415(const char *reason);
    int send_response_501();

protected:
    void request_head_received() override;
    void bad_request_received() override;
    void put_request_lines() override;

private:
    void start_response_line(int code, const char *reason);
    int send_bodyless_response(const char *operation, int code, const char *reason);

    char auth_user_[64];
    char auth_password_[64];
};

#endif

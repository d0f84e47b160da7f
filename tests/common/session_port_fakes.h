#ifndef SKIFF_TESTS_COMMON_SESSION_PORT_FAKES_H
#define SKIFF_TESTS_COMMON_SESSION_PORT_FAKES_H

#include <string>
#include <vector>

#include "ports/abort_sender.h"
#include "ports/break_sender.h"
#include "ports/certificate_actions.h"
#include "ports/connection_control.h"
#include "ports/login_state_setter.h"
#include "ports/ping_clock.h"
#include "ports/ping_sender.h"
#include "ports/session_actions.h"

// The session core's ports as a test sees them: every call noted as words
// in the calls list it is given (shared with the host's own notes, so the
// order of the two shows), the TCP state from connected, the ping's round
// trip from ping_ms.
struct recording_session : session_actions,
                           connection_control,
                           break_sender,
                           abort_sender,
                           ping_sender,
                           certificate_actions,
                           login_state_setter,
                           ping_clock {
    explicit recording_session(std::vector<std::string> &calls) : calls(calls) {}

    std::vector<std::string> &calls;
    bool connected = true;
    long long ping_ms = 0;

    bool is_connected() override { return connected; }
    void send_line(const char *text) override { calls.push_back(std::string("send ") + text); }
    void socket_connect(int port) override { calls.push_back("connect " + std::to_string(port)); }
    void close_connection(const char *message) override { calls.push_back(std::string("close ") + message); }
    void send_break() override { calls.push_back("break"); }
    void send_abort() override { calls.push_back("abort"); }
    void send_ping() override { calls.push_back("ping"); }
    void trust_server_certificate() override { calls.push_back("trust"); }
    void show_server_certificate() override { calls.push_back("certificate"); }
    void set_login_state(login_status state) override
    {
        calls.push_back("login_state " + std::to_string(static_cast<int>(state)));
    }
    long long ping_elapsed_ms() const override { return ping_ms; }
};

#endif

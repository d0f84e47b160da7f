#ifndef SKIFF_PROTOCOL_XIRR_GAME_CONNECTION_H
#define SKIFF_PROTOCOL_XIRR_GAME_CONNECTION_H

#include <chrono>
#include <string>

#include "ports/client_state.h"
#include "protocol/xirr_outgoing_buffer.h"
#include "support/server_certificate.h"
#include "support/xirr_tcp_socket.h"

class SkiffConfig;
class main_output_port;
class server_pin_policy;
class xirr_connection_host;
class xirr_socket_data_sink;

// The one TLS connection to the game server, owned by the main frame and
// polled by its 20 ms timer: connects on the first tick, moves bytes both
// ways once per tick (incoming bytes to the sink for a few milliseconds per
// slice, at most one write of the outgoing buffer), pings, reports the
// display settings, and closes with a message and the reconnect hint.  It
// never reconnects by itself.  Nothing here waits: the TCP connect and the
// TLS handshake advance a step per tick, within connect_time_limit_ms.
// Main thread only.
class xirr_game_connection {
public:
    static const int read_chunk = 10000;
    static const int default_connect_time_limit = 5000;
    // How long one slice may read and parse before it hands back to the
    // toolkit (input and painting), in microseconds.
    static const int default_read_slice_us = 10000;

    xirr_game_connection(xirr_connection_host &host, main_output_port &output, xirr_socket_data_sink &sink,
                         SkiffConfig &config);
    ~xirr_game_connection();
    xirr_game_connection(const xirr_game_connection &) = delete;
    xirr_game_connection &operator=(const xirr_game_connection &) = delete;

    // Starts opening the connection (port <= 0: the game server's port);
    // socket_handler finishes it and sends the identification line, or
    // closes it with "Unable to connect to server." once the connect time
    // limit has passed.  Never waits.  Ignored while a connect is under way.
    void socket_connect(int port);
    // Closes the socket, gives the client its disconnected look and shows
    // the message with the reconnect hint.
    void close_connection(const char *message);
    // One poll step, every timer tick; also one slice of reading.  True when
    // the slice ran out of time with data still waiting (on the socket or
    // inside TLS): the caller should run another slice as soon as the
    // toolkit has handled pending input and painting.
    bool socket_handler();

    // The text and a line feed into the outgoing buffer, connected or not.
    void send_line(const char *text);
    // The text's bytes into the outgoing buffer; what does not fit is lost.
    void append_outgoing_string(const char *text);
    // "skping" and a fresh stopwatch, only when logged in.
    void send_ping();
    // Sends the "sklstatus" line through the command line (clears the request).
    void send_status_report();
    // The timer's check: sends the report when logged in and requested.
    void send_pending_status_report();
    void send_break();
    void send_abort();

    // The certificate check every TLS connection passes before the
    // identification line goes out; null (the default) checks nothing.  The
    // policy must outlive the connection.
    void set_pin_policy(server_pin_policy *policy) { pins_ = policy; }
    // //trust: pins the refused certificate and connects again; a message
    // when none is waiting.
    void trust_server_certificate();
    // //certificate: the current server's certificate and its pin.
    void show_server_certificate();
    // The certificate of the latest handshake (empty before one).
    const server_certificate &current_certificate() const { return certificate_; }
    // "host:port" of the latest connect, host in lower case.
    const std::string &server_address_key() const { return address_key_; }

    // Set by the tag dispatch; every close resets it.
    login_status login_state = login_status::not_logged_in;
    // Connect (and handshake) time limit in milliseconds.
    int connect_time_limit_ms = default_connect_time_limit;
    int read_slice_us = default_read_slice_us;

    bool connection_active() const { return connection_active_; }
    bool auto_connect_done() const { return auto_connect_done_; }
    // Between socket_connect and the end of the TLS handshake (or failure).
    bool connect_pending() const { return connect_pending_; }
    int ping_counter() const { return ping_counter_; }
    // Milliseconds since the latest ping (microseconds / 1000).
    long long ping_elapsed_ms() const;
    const xirr_outgoing_buffer &outgoing() const { return outgoing_; }
    xirr_tcp_socket &game_socket() { return socket_; }

private:
    xirr_connection_host &host_;
    main_output_port &output_;
    xirr_socket_data_sink &sink_;
    SkiffConfig &config_;
    xirr_tcp_socket socket_;
    xirr_outgoing_buffer outgoing_;
    bool auto_connect_done_ = false;
    bool connection_active_ = false;
    bool connect_pending_ = false;
    std::chrono::steady_clock::time_point connect_deadline_;
    int ping_counter_ = 0;
    std::chrono::steady_clock::time_point ping_started_;
    server_pin_policy *pins_ = nullptr;
    server_certificate certificate_;
    std::string address_key_;

    bool start_connect(int port);
    void advance_connect();
    void finish_connect();
    void fail_connect();
    bool certificate_accepted();
    void show_tls_failure();
    void reset_protocol_state();
    void show_closed_message(const char *message);
    void show_connect_buttons();
    bool read_slice(bool *more);
    void write_outgoing();
};

#endif

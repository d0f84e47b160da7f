#ifndef SKIFF_PROTOCOL_GAME_SESSION_H
#define SKIFF_PROTOCOL_GAME_SESSION_H

#include <chrono>
#include <memory>

#include "ports/abort_sender.h"
#include "ports/break_sender.h"
#include "ports/certificate_actions.h"
#include "ports/client_events.h"
#include "ports/client_state.h"
#include "ports/connection_control.h"
#include "ports/login_state_setter.h"
#include "ports/ping_clock.h"
#include "ports/ping_sender.h"
#include "ports/record_registry.h"
#include "ports/session_actions.h"
#include "protocol/tagged_stream_parser.h"
#include "protocol/tagged_stream_sink.h"
#include "protocol/text_run_router.h"

class SkiffConfig;
class main_output_port;
class server_pin_policy;
class xirr_game_connection;
class xirr_tag_host;

// The toolkit-free core of the game session: the game connection (with its
// outgoing buffer), the tagged-stream parser, the text-run router, the
// record registry and the upward events, joined so that server text runs
// socket -> parser -> router -> display and records parser -> dispatch ->
// the handlers registered for them, and the frame sees neither.  BEL and
// the telnet echo switches go out as client_events.  The frame owns one,
// points the router at the displays, hands it the main output, and hands
// the session's ports (connect and close, lines, break, abort, ping, the
// certificate) to the commands, keys and menus that use them; the login
// state and the ping's round trip are its own too.  Main thread
// only.
class game_session : public tagged_stream_sink,
                     public session_actions,
                     public connection_control,
                     public break_sender,
                     public abort_sender,
                     public ping_sender,
                     public certificate_actions,
                     public login_state_setter,
                     public ping_clock {
public:
    // host: what login, dirs, event and the popup diversion records do;
    // config: the router's options (may be null).
    game_session(xirr_tag_host &host, SkiffConfig *config);
    ~game_session() override;
    game_session(const game_session &) = delete;
    game_session &operator=(const game_session &) = delete;

    // Where the dispatcher's own messages go; records are dropped (with the
    // "no handler" warning path untouched) until it is set.
    void set_main_output(main_output_port *output) { output_ = output; }

    // Makes the game connection, once: its messages go to the main output
    // (set first), the server's bytes to this session's parser; config gives
    // the identification and the status report, pins checks the certificate
    // (null checks nothing; it must outlive the session).  Until then the
    // operations below do nothing and report "not connected".
    void open_connection(SkiffConfig &config, server_pin_policy *pins);
    // Null before open_connection.
    xirr_game_connection *connection() { return connection_.get(); }

    // --- the connection, as the commands, keys and menus reach it --------
    // connection_control
    void socket_connect(int port) override;
    void close_connection(const char *message) override;
    // session_actions
    bool is_connected() override;
    void send_line(const char *text) override;
    void send_break() override;
    void send_abort() override;
    void send_ping() override;
    // The tick's check: the status report when logged in and requested.
    void send_pending_status_report();
    // certificate_actions
    void trust_server_certificate() override;
    void show_server_certificate() override;
    // Set by the tag dispatch; every close resets it.
    login_status login_state() const;
    void set_login_state(login_status state) override;
    // Milliseconds since the latest ping went out.
    long long ping_elapsed_ms() const override;
    // One poll of the connection and one slice of reading; the displays
    // that got text are refreshed once for the whole slice.  True when data
    // still waits (see xirr_game_connection::socket_handler).  While data
    // keeps waiting, the refresh comes at most once per flood_refresh_ms
    // (the slices between add to it); the slice that empties the socket
    // always refreshes.
    bool read_slice();
    // A flood is shown at most this often; the screen cannot show more,
    // and each repaint costs what a few thousand lines cost to take in.
    static const int default_flood_refresh_ms = 40;
    int flood_refresh_ms = default_flood_refresh_ms;

    tagged_stream_parser &parser() { return parser_; }
    text_run_router &router() { return router_; }
    record_registry &records() { return records_; }
    client_events &events() { return events_; }

    // tagged_stream_sink
    void text_run(const char *data, int length) override;
    void process_tagged_data(const char *name, const char *payload, int length) override;
    void ring_bell() override;
    void set_hidden_input() override;
    void set_normal_input() override;

private:
    xirr_tag_host &host_;
    main_output_port *output_ = nullptr;
    // Declared before the parser and router, which may hold subscriptions.
    record_registry records_;
    client_events events_;
    text_run_router router_;
    tagged_stream_parser parser_;
    // After the parser, which it delivers to.
    std::unique_ptr<xirr_game_connection> connection_;
    // Text taken in by slices whose refresh was put off, and when the
    // displays were last refreshed.
    bool refresh_owed_ = false;
    std::chrono::steady_clock::time_point refreshed_at_;
};

#endif

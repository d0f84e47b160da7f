/*
 * Joins the connection, parser, router and record registry into one session, and forwards the
 * frame's commands to the connection. Each forwarded command does nothing until open_connection
 * has made the connection. Bytes reach the parser through the connection; text runs then go to the
 * router, tagged records to the tag dispatch with the registry, and the bell and echo switches go
 * out as client events. read_slice decides when the router's chunk is closed, putting off display
 * refreshes during a flood.
 */
#include "protocol/game_session.h"

#include "protocol/xirr_game_connection.h"
#include "protocol/xirr_tag_dispatch.h"

game_session::game_session(xirr_tag_host &host, SkiffConfig *config)
    : host_(host), router_(config, nullptr, nullptr), parser_(this)
{
    router_.handle_records(records_);
}

game_session::~game_session() = default;

void game_session::open_connection(SkiffConfig &config, server_pin_policy *pins)
{
    // A second call, or one made before set_main_output, leaves everything as it is.
    if (connection_ || !output_)
        return;
    connection_.reset(new xirr_game_connection(host_, *output_, parser_, config));
    connection_->set_pin_policy(pins);
}

void game_session::socket_connect(int port)
{
    if (connection_)
        connection_->socket_connect(port);
}

void game_session::close_connection(const char *message)
{
    if (connection_)
        connection_->close_connection(message);
}

bool game_session::is_connected()
{
    // Connected means the connected bit is set in the socket's state, not merely that a connection
    // object exists.
    return connection_ && (connection_->game_socket().get_state() & xirr_tcp_socket::connected) != 0;
}

void game_session::send_line(const char *text)
{
    if (connection_)
        connection_->send_line(text);
}

void game_session::send_break()
{
    if (connection_)
        connection_->send_break();
}

void game_session::send_abort()
{
    if (connection_)
        connection_->send_abort();
}

void game_session::send_ping()
{
    if (connection_)
        connection_->send_ping();
}

void game_session::send_pending_status_report()
{
    if (connection_)
        connection_->send_pending_status_report();
}

void game_session::trust_server_certificate()
{
    if (connection_)
        connection_->trust_server_certificate();
}

void game_session::show_server_certificate()
{
    if (connection_)
        connection_->show_server_certificate();
}

login_status game_session::login_state() const
{
    return connection_ ? connection_->login_state : login_status::not_logged_in;
}

void game_session::set_login_state(login_status state)
{
    if (connection_)
        connection_->login_state = state;
}

long long game_session::ping_elapsed_ms() const
{
    return connection_ ? connection_->ping_elapsed_ms() : 0;
}

bool game_session::read_slice()
{
    if (!connection_)
        return false;
    // The new-text marks of put-off slices stay until their refresh.
    if (!refresh_owed_)
        router_.begin_chunk();
    bool more = connection_->socket_handler();
    auto now = std::chrono::steady_clock::now();
    // With the 40 ms default and a refresh at 0 ms, busy slices at 10 and 30 ms only owe the
    // refresh; the slice at 45 ms, or any slice that leaves nothing waiting, ends the chunk and
    // restarts the clock.
    if (more && now - refreshed_at_ < std::chrono::milliseconds(flood_refresh_ms)) {
        refresh_owed_ = true;
        return more;
    }
    router_.end_chunk();
    refresh_owed_ = false;
    refreshed_at_ = now;
    return more;
}

void game_session::text_run(const char *data, int length)
{
    router_.route(data, length);
}

void game_session::process_tagged_data(const char *name, const char *payload, int length)
{
    // Records are dropped while no main output is set; the session is passed twice, as both halves
    // of the dispatcher's port pair.
    if (output_)
        dispatch_tagged_data(host_, {*this, *this}, records_, *output_, name, payload, length, &events_);
}

void game_session::ring_bell()
{
    events_.publish(client_event::bell);
}

void game_session::set_hidden_input()
{
    events_.publish(client_event::hidden_input);
}

void game_session::set_normal_input()
{
    events_.publish(client_event::normal_input);
}

/*
 * Drives the one game-server connection through the connect, the TLS handshake, the certificate
 * check, the identification line, per-tick reading and writing, and closing. socket_connect
 * resolves the address and starts a nonblocking connect; socket_handler then calls advance_connect
 * each tick until it reaches finish_connect or fail_connect. finish_connect runs
 * certificate_accepted before anything is sent. Once connected, each tick reads one time-limited
 * slice into the sink and makes one write from the outgoing buffer. close_connection is the common
 * exit: it resets the parser and the outgoing buffer and restores the logged-out look.
 */
#include "protocol/xirr_game_connection.h"

#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "protocol/server_address.h"
#include "config/skiff_config.h"
#include "ports/ansi_color_code.h"
#include "protocol/server_pin_policy.h"
#include "protocol/xirr_connection_host.h"
#include "ports/main_output_port.h"
#include "protocol/xirr_socket_data_sink.h"
#include "support/debug_log.h"
#include "support/version.h"



xirr_game_connection::xirr_game_connection(xirr_connection_host &host, main_output_port &output,
                                           xirr_socket_data_sink &sink, SkiffConfig &config)
    : host_(host), output_(output), sink_(sink), config_(config), ping_started_(std::chrono::steady_clock::now())
{
}

xirr_game_connection::~xirr_game_connection()
{
    socket_.close();
}

void xirr_game_connection::reset_protocol_state()
{
    sink_.reset_protocol_state();
    outgoing_.clear();
}

void xirr_game_connection::socket_connect(int port)
{
    // Typed while the window already says "Connecting to server...".
    if (connect_pending_)
        return;
    // Port 0 from the first tick's auto-connect lands here and becomes the game server's port.
    if (port <= 0)
        port = game_server_port();
    // Harmless after the first connect: the socket only says it is on already.
    socket_.enable_ssl();
    host_.clear_hints();
    output_.begin_message();
    output_.print("\n");
    output_.print("Connecting to server...\n");
    // Shown now: the connect itself finishes on later ticks.
    output_.refresh();
    // A connect that completes at once goes straight on to the handshake check instead of waiting
    // for the next tick.
    if (start_connect(port))
        advance_connect();
}

// Resolves and starts the TCP connect; on failure the connection is closed
// with its message and false returned.
bool xirr_game_connection::start_connect(int port)
{
    sockaddr_in address;
    if (!resolve_host(game_server_host(), &address)) {
        close_connection("Unable to look up address for game server.");
        output_.refresh();
        return false;
    }
    if (debug_level >= log_warnings)
        debug_log("xirr_mw::socket_connect() - dns lookup ok, address '%s', port %d.\n", game_server_host(), port);
    // The deadline is checked only while connect_time_limit_ms is not negative; with 5000 the
    // connect fails on the first tick at least five seconds after this point.
    connect_deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(connect_time_limit_ms);
    // The key is the lower-cased host, a colon and the port, for example "host:4000"; the pin
    // policy files certificates under it.
    address_key_ = game_server_host();
    for (char &c : address_key_)
        c = (char)tolower((unsigned char)c);
    address_key_ += ":" + std::to_string(port);
    // Reset for this connect; finish_connect fills it from the handshake.
    certificate_ = server_certificate();
    // Set before the connect call, so fail_connect and a repeated socket_connect both see a
    // connect in progress.
    connect_pending_ = true;
    if (socket_.start_nonblocking_connect(address, port) < 0) {
        fail_connect();
        return false;
    }
    return true;
}

// One step of the TCP connect or the TLS handshake, without waiting.
void xirr_game_connection::advance_connect()
{
    // Once the socket reports connected, the step counts as done without asking check_connect
    // again; otherwise check_connect's positive result means finished, negative means failed and
    // zero means still in progress.
    int r = socket_.get_state() == xirr_tcp_socket::connected ? 1 : socket_.check_connect();
    if (r > 0)
        finish_connect();
    else if (r < 0 || (connect_time_limit_ms >= 0 && std::chrono::steady_clock::now() >= connect_deadline_))
        fail_connect();
}

void xirr_game_connection::finish_connect()
{
    connect_pending_ = false;
    if (debug_level >= log_warnings)
        debug_log("xirr_mw::socket_connect() - socket connect ok.\n");
    // The certificate must be read before certificate_accepted compares it with the pinned one.
    read_server_certificate(socket_.tls_session(), &certificate_);
    // Before the identification line: nothing may leave the client for a
    // server whose certificate is not the one remembered.
    if (!certificate_accepted())
        return;
    // Clears the parser state and the outgoing buffer, so nothing left from an earlier session
    // goes out ahead of the identification line.
    reset_protocol_state();
    if (!config_.uuid()[0])
        config_.create_default_uuid();
    char line[128];
    // The identification line is "_Skiff", the client's uuid and the client version, separated by
    // spaces.
    snprintf(line, sizeof line, "_Skiff %s %s", config_.uuid(), client_version);
    send_line(line);
    output_.refresh();
    host_.select_history_set(history_set::connected);
}

// False when the policy refused the certificate: the connection is then
// closed with the refusal on screen.
bool xirr_game_connection::certificate_accepted()
{
    // With no policy or no TLS session, no check is made and the connect goes ahead.
    if (!pins_ || !socket_.tls_session())
        return true;
    SSL *session = socket_.tls_session();
    std::string host = game_server_host();
    // The library's trust check is passed as a callable that holds the session and a copy of the
    // host name.
    pin_verdict verdict = pins_->check(
        address_key_, certificate_, [session, host] { return server_certificate_trusted(session, host.c_str()); },
        output_);
    // Every check replaces the certificate waiting for //trust, if any.
    host_.trust_available(verdict == pin_verdict::refused);
    if (verdict != pin_verdict::refused)
        return true;
    // Closing first puts the refusal text after the closed-connection message.
    close_connection("The server's certificate has changed.");
    pins_->show_refusal(output_);
    return false;
}

void xirr_game_connection::trust_server_certificate()
{
    std::string address;
    if (!pins_ || !pins_->trust_pending(&address)) {
        output_.begin_message();
        output_.print("\nNo refused certificate is waiting to be trusted.\n");
        output_.refresh();
        return;
    }
    pins_->trust_refused(output_);
    host_.trust_available(false);
    // Only the port is read back from the stored "host:port": everything after the last ':', so
    // "host:4000" reconnects on port 4000.
    socket_connect(atoi(address.substr(address.rfind(':') + 1).c_str()));
}

void xirr_game_connection::show_server_certificate()
{
    output_.begin_message();
    if (!pins_) {
        // Without a policy, only the fingerprint of the latest handshake, if any, is printed.
        output_.print(certificate_.fingerprint.empty() ? "\nNo certificate has been seen yet.\n"
                                                       : ("\nCertificate SHA-256 " + certificate_.fingerprint + "\n").c_str());
        output_.refresh();
        return;
    }
    std::string address = address_key_;
    // Before any connect the key is empty, so the configured host and port stand in.
    if (address.empty())
        address = std::string(game_server_host()) + ":" + std::to_string(game_server_port());
    pins_->show_certificate(address, &certificate_, output_);
}

// The handshake's failure in a player's words; the library's own text went
// to the debug log.
void xirr_game_connection::show_tls_failure()
{
    const char *words = nullptr;
    // No failure recorded means nothing is printed at all.
    switch (socket_.get_tls_failure()) {
    case xirr_tcp_socket::tls_failure::none: return;
    case xirr_tcp_socket::tls_failure::not_tls: words = "The server does not speak TLS on this port."; break;
    case xirr_tcp_socket::tls_failure::cut: words = "The connection was cut during the secure handshake."; break;
    case xirr_tcp_socket::tls_failure::refused:
        words = "The server refused the secure handshake (no common protocol version or cipher).";
        break;
    }
    // The reason is printed in bold yellow, after which the colour is set back to plain white.
    output_.apply_sgr(1, ansi_yellow);
    output_.print("\n");
    output_.print(words);
    output_.apply_sgr(0, ansi_white);
    output_.print("\n");
}

void xirr_game_connection::fail_connect()
{
    connect_pending_ = false;
    // The TLS reason goes on screen before the generic message printed by close_connection.
    show_tls_failure();
    socket_.close();
    close_connection("Unable to connect to server.");
    output_.refresh();
}

void xirr_game_connection::close_connection(const char *message)
{
    socket_.close();
    connection_active_ = false;
    connect_pending_ = false;
    // Drops any half-read record and any unsent outgoing bytes.
    reset_protocol_state();
    host_.select_history_set(history_set::disconnected);
    // Every close logs the player out, whatever state the tag dispatch had set.
    login_state = login_status::not_logged_in;
    host_.set_frame_title("Veymoor");
    host_.show_logged_out_panels();
    show_closed_message(message);
    show_connect_buttons();
    host_.clear_automap();
    host_.close_popup_windows();
    host_.relayout_frame(true);
}

void xirr_game_connection::show_closed_message(const char *message)
{
    output_.apply_sgr(0, ansi_white);
    output_.print("\n");
    output_.print("\n");
    output_.print(message ? message : "");
    output_.print("\n");
    output_.print("\n");
    output_.print("To log in again, type '");
    output_.apply_sgr(1, ansi_yellow);
    output_.print("connect");
    output_.apply_sgr(0, ansi_white);
    output_.print("' or use the ");
    output_.apply_sgr(1, ansi_yellow);
    output_.print("File / Connect");
    output_.apply_sgr(0, ansi_white);
    output_.print(" menu option.\n");
    output_.print("\n");
    output_.refresh();
}

void xirr_game_connection::show_connect_buttons()
{
    host_.direction_buttons_off();
    host_.clear_hints();
    host_.show_connect_hints();
}

bool xirr_game_connection::socket_handler()
{
    // The first tick always starts a connect, on the default port.
    if (!auto_connect_done_) {
        auto_connect_done_ = true;
        socket_connect(0);
    }
    // While connecting, the tick does no reading or writing.
    if (connect_pending_) {
        advance_connect();
        if (connect_pending_)
            return false;
    }
    int state = socket_.poll_state();
    // After the connect finishes, the first tick that sees the socket connected only marks the
    // connection active; reading begins on the following tick.
    if (!connection_active_) {
        if (state & xirr_tcp_socket::connected)
            connection_active_ = true;
        return false;
    }
    if (!(state & xirr_tcp_socket::connected)) {
        if (debug_level >= log_errors)
            debug_log("xirr_mw::socket_handler() - abnormal connection failure?\n");
        close_connection("Connection to server lost.");
        return false;
    }
    bool more = false;
    // A false result means the connection was closed during the read, so nothing is written.
    if (read_slice(&more))
        write_outgoing();
    return more;
}

// Reads and parses until the socket would block or the slice's time is
// up.  nonblocking_read takes bytes the TLS layer already decrypted before it
// looks at the socket; when time is up the rest of the record TLS holds is
// still taken, so the end of a burst is never left where poll() cannot see
// it.  *more: time ran out with input still waiting.  False when the
// connection was closed meanwhile.
bool xirr_game_connection::read_slice(bool *more)
{
    using clock = std::chrono::steady_clock;
    const clock::time_point end = clock::now() + std::chrono::microseconds(read_slice_us);
    char buffer[read_chunk];
    bool out_of_time = false;
    // At least one read per slice, however short the slice.
    for (;;) {
        int n = socket_.nonblocking_read(buffer, read_chunk);
        // No data: the slice ends and *more stays as the caller set it.
        if (n == 0)
            return true;
        if (n < 0) {
            // A read error of 0 is reported as the server closing the connection; any other error
            // as the connection being lost.
            close_connection(socket_.get_read_error() == 0 ? "Connection closed by server."
                                                          : "Connection to server lost.");
            return false;
        }
        sink_.process_socket_data(buffer, n);
        // A record or a command it triggered may have closed the connection.
        if (!connection_active_)
            return false;
        // Once the time is up it stays up; the loop then continues only while TLS still holds
        // decrypted bytes.
        out_of_time = out_of_time || clock::now() >= end;
        if (out_of_time && socket_.pending_bytes() <= 0)
            break;
    }
    *more = socket_.input_pending();
    return true;
}

void xirr_game_connection::write_outgoing()
{
    int n = outgoing_.length();
    if (n <= 0)
        return;
    // A partial write consumes only the bytes written; the rest waits for the next tick.
    int written = socket_.nonblocking_write(outgoing_.data(), n);
    if (written < 0) {
        close_connection("Connection to server lost.");
        return;
    }
    outgoing_.consume(written);
}

void xirr_game_connection::send_line(const char *text)
{
    append_outgoing_string(text);
    append_outgoing_string("\n");
}

void xirr_game_connection::append_outgoing_string(const char *text)
{
    if (!text)
        return;
    int length = (int)strlen(text);
    // The warning is only logged; the append still runs and whatever does not fit is lost.
    if (length >= outgoing_.space() && debug_level >= log_warnings)
        debug_log("Error in append_outgoing_string() - not enough space in outgoing buffer?\n");
    outgoing_.append(text, length);
}

void xirr_game_connection::send_ping()
{
    if (login_state != login_status::logged_in)
        return;
    send_line("skping");
    ping_started_ = std::chrono::steady_clock::now();
    // The counter goes 1 to 4 on the first four pings; the fifth takes it to 5, resets it to 0 and
    // triggers the vote reminder.
    if (++ping_counter_ > 4) {
        ping_counter_ = 0;
        host_.check_vote_reminder();
    }
}

long long xirr_game_connection::ping_elapsed_ms() const
{
    using namespace std::chrono;
    // Whole milliseconds, rounded down: 1999 microseconds give 1.
    return duration_cast<microseconds>(steady_clock::now() - ping_started_).count() / 1000;
}

// Any nonzero value gives '1', zero gives '0'.
static char flag(int value)
{
    return value ? '1' : '0';
}

// 1 and 2 become their digit; anything else becomes '0'.
static char one_or_two(int value)
{
    return value == 1 || value == 2 ? (char)('0' + value) : '0';
}

// 0 to 3 become their digit; anything else becomes '9'.
static char font_colors(int value)
{
    return value >= 0 && value <= 3 ? (char)('0' + value) : '9';
}

void xirr_game_connection::send_status_report()
{
    // The request is cleared first, so the timer's check does not send the report again.
    config_.take_status_report_request();
    const SkiffConfig &c = config_;
    // Twenty one-character fields and a terminating zero, so the array prints as a string.
    const char fields[21] = {
        flag(c.system_audio_enable()),   flag(c.get_cmd_separator()),
        flag(c.get_direction_button_enable()), flag(c.get_hint_button_enable()),
        flag(c.get_fkey_button_display()), flag(c.get_status_bar()),
        flag(c.get_sky_bar()),           flag(c.get_exp_display()),
        flag(c.get_hpbar_enable()),      flag(c.get_enemy_hpbar_enable()),
        flag(c.get_popup_display()),     one_or_two(c.get_group_status_display()),
        one_or_two(c.get_current_layout()), flag(c.get_automap_display()),
        flag(c.get_automap_docked()),    flag(c.get_channel_window_enable()),
        flag(c.get_channel_window_dupe()), flag(c.get_colorflash_enable()),
        font_colors(c.get_font_colors_setting()), flag(c.voting_reminders),
        0};
    char line[96];
    // Each theme number is padded to two columns: theme 3 prints as " 3".
    snprintf(line, sizeof line, "sklstatus %s %2d %2d %2d", fields, c.get_current_theme(),
             c.get_current_background_theme(), c.get_theme_bg_setting());
    // Sent through the host's command line instead of straight into the outgoing buffer.
    host_.process_command_line(line, false);
}

void xirr_game_connection::send_pending_status_report()
{
    if (login_state == login_status::logged_in && config_.status_report_requested())
        send_status_report();
}

void xirr_game_connection::send_break()
{
    // ETX (Ctrl-C) is sent as a line of its own, and the main output is unlocked.
    send_line("\x03");
    output_.unlock();
}

void xirr_game_connection::send_abort()
{
    send_line("\x1A");
    output_.unlock();
}

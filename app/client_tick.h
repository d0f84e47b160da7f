#ifndef SKIFF_APP_CLIENT_TICK_H
#define SKIFF_APP_CLIENT_TICK_H

#include <string>

#include "app/vote_menu.h"
#include "app/xirr_exit_countdown.h"
#include "ports/ping_sender.h"
#include "support/fixed_text.h"

// What one tick does to the rest of the client.  The main frame wires it to
// the connection, the panels and the browser (launch_browser opens a URL
// queued by open_url; send_ping is the 15 s ping); tests record the calls.
// Main thread only.
class client_tick_host : public ping_sender, public vote_link_opener {
public:
    virtual ~client_tick_host() = default;
    // One slice of reading and parsing the game socket; true when incoming
    // data is still pending after the slice.
    virtual bool read_socket_slice() = 0;
    virtual void run_animations(int elapsed_ms) = 0;
    virtual void send_pending_status_report() = 0;
    // A client message queued by queue_message, shown as one message.
    virtual void show_message(const char *text) = 0;
    // The main output's line that has no newline yet.
    virtual bool has_partial_line() = 0;
    virtual void flush_partial_line() = 0;
    // Records the popup windows' geometry and saves the system configuration.
    virtual void autosave() = 0;
};

// The client's 20 ms tick without a toolkit: owns the order of the work in
// a tick and the state it carries between ticks (the queued message and
// URL, the partial line's wait, the exit countdown), and counts ticks for
// the 15 s ping and the 300 s autosave, so the whole tick is tested by
// stepping it.  Main thread only.
class client_tick {
public:
    static const int tick_ms = 20;
    static const int ping_ticks = 15000 / tick_ms;        // 750
    static const int autosave_ticks = 300000 / tick_ms;   // 15000
    // A line without its newline is shown once it has waited this long.
    static const int partial_line_wait_ticks = 3;

    struct outcome {
        // Incoming data is still pending: run read_slice again as soon as
        // the toolkit has handled pending input and paint events.
        bool more_pending = false;
        // What the exit countdown asks of the frame.
        xirr_exit_countdown::step_result exit = xirr_exit_countdown::nothing;
    };

    explicit client_tick(client_tick_host &host) : host_(host) {}

    // One 20 ms tick, in order: socket, animations, ping, status report,
    // queued message, queued URL, partial-line flush, autosave, exit
    // countdown.
    outcome step();
    // Only the socket slice, between ticks while data is pending; true when
    // still more is pending.
    bool read_slice() { return host_.read_socket_slice(); }

    // Text shown by the next tick (appended to what is already queued).
    void queue_message(const char *text);
    // A URL opened in the browser by the next tick (replaces a queued one).
    void open_url(const char *url);
    // system_shutdown_handler: (re)starts the exit countdown.
    void request_exit() { exit_countdown_.request(); }

    int exit_countdown() const { return exit_countdown_.value(); }
    long long ticks() const { return ticks_; }

private:
    void show_pending_message();
    void open_pending_url();
    void flush_waiting_partial_line();

    client_tick_host &host_;
    xirr_exit_countdown exit_countdown_;
    long long ticks_ = 0;
    int ping_wait_ = 0;
    int autosave_wait_ = 0;
    int partial_line_ticks_ = 0;
    fixed_text pending_message_;
    bool message_pending_ = false;
    std::string pending_url_;
    bool url_pending_ = false;
};

#endif

/*
 * Drives client_tick through a recording host that logs each callback as one word. The tests check
 * what a single tick runs and in which order, how often pings and autosaves come, how long a
 * partial line waits before it is flushed, how the exit countdown ends, and what pending-data
 * report a tick gives. The last test wires send_ping to a real xirr_game_connection, to show that
 * a ping reaches the outgoing buffer only once the player is logged in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client_tick.h"
#include "config/skiff_config.h"
#include "protocol/xirr_game_connection.h"
#include "tests/common/connection_fakes.h"
#include "tests/common/fake_main_output.h"

namespace {

// Notes every call as one word; the socket and the partial line answer
// what the test sets.
class recording_tick_host : public client_tick_host {
public:
    std::vector<std::string> calls;
    bool more_pending = false;
    bool partial_line = false;
    bool quiet = true;  // leave out the calls every tick makes

    // The answer stands for whether the socket still has data waiting after this slice.
    bool read_socket_slice() override
    {
        note("socket");
        return more_pending;
    }
    void run_animations(int elapsed_ms) override { note("animate " + std::to_string(elapsed_ms)); }
    // Pings, messages, URLs, flushes and autosaves are recorded even when quiet, so the counting
    // tests see only these calls.
    void send_ping() override { calls.push_back("ping"); }
    void send_pending_status_report() override { note("status"); }
    void show_message(const char *text) override { calls.push_back(std::string("message ") + text); }
    bool launch_browser(const char *url) override
    {
        calls.push_back(std::string("url ") + url);
        return true;
    }
    bool has_partial_line() override { return partial_line; }
    void flush_partial_line() override
    {
        calls.push_back("flush");
        // Clearing the flag stands for the host having written the line out, so the next tick sees
        // no partial line.
        partial_line = false;
    }
    void autosave() override { calls.push_back("autosave"); }

private:
    void note(const std::string &call)
    {
        if (!quiet)
            calls.push_back(call);
    }
};

// Steps the tick n times; returns the tick numbers (1-based) on which the
// host saw `call`.
std::vector<long long> ticks_with(client_tick &tick, recording_tick_host &host, int n, const std::string &call)
{
    // After step(), tick.ticks() is the 1-based number of the tick just run, which is what gets
    // recorded.
    std::vector<long long> seen;
    for (int i = 0; i < n; i++) {
        host.calls.clear();
        tick.step();
        for (const std::string &c : host.calls)
            if (c == call)
                seen.push_back(tick.ticks());
    }
    return seen;
}

}  // namespace

TEST(client_tick, one_tick_runs_its_work_in_order)
{
    recording_tick_host host;
    host.quiet = false;
    host.partial_line = true;
    client_tick tick(host);
    // Both queued messages reach the host in a single show_message call, joined in queue order,
    // and the URL is opened after them.
    tick.queue_message("first ");
    tick.queue_message("second");
    tick.open_url("http://www.veymoor.com/?sk");
    tick.step();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"socket", "animate 20", "status", "message first second",
                                                    "url http://www.veymoor.com/?sk"}));
    // The second tick has no flush because the partial line has only waited two ticks; the third
    // tick flushes it.
    host.calls.clear();
    tick.step();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"socket", "animate 20", "status"}));
    host.calls.clear();
    tick.step();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"socket", "animate 20", "status", "flush"}));
}

TEST(client_tick, pings_every_750_ticks_and_autosaves_every_15000)
{
    recording_tick_host host;
    client_tick tick(host);
    // Each tick passes 20 ms to run_animations, so 750 ticks are 15 s and 15000 ticks are 300 s.
    EXPECT_EQ(ticks_with(tick, host, 2250, "ping"), (std::vector<long long>{750, 1500, 2250}));
    // A fresh tick is used because the first one's counter has already run on to 2250.
    client_tick fresh(host);
    EXPECT_EQ(ticks_with(fresh, host, 30000, "autosave"), (std::vector<long long>{15000, 30000}));
}

TEST(client_tick, partial_line_waits_three_ticks_and_a_newline_restarts_the_wait)
{
    recording_tick_host host;
    client_tick tick(host);
    host.partial_line = true;
    EXPECT_EQ(ticks_with(tick, host, 2, "flush"), std::vector<long long>{});
    // Tick 3 sees no partial line, which resets the wait; a line that is partial again from tick 4
    // is flushed on tick 6, its third tick.
    host.partial_line = false;  // the line was completed meanwhile
    tick.step();
    host.partial_line = true;
    EXPECT_EQ(ticks_with(tick, host, 3, "flush"), std::vector<long long>{6});
}

TEST(client_tick, exit_countdown_closes_on_the_ninth_tick_and_forces_on_the_tenth)
{
    recording_tick_host host;
    client_tick tick(host);
    // Without a request, a step reports nothing for the exit.
    EXPECT_EQ(tick.step().exit, xirr_exit_countdown::nothing);
    tick.request_exit();
    // Each step takes one off the countdown: after eight steps it is 2, the ninth brings it to 1
    // and returns close_now, and the tenth brings it to 0 and returns exit_forced.
    EXPECT_EQ(tick.exit_countdown(), 10);
    for (int i = 1; i <= 8; i++)
        EXPECT_EQ(tick.step().exit, xirr_exit_countdown::nothing) << i;
    EXPECT_EQ(tick.step().exit, xirr_exit_countdown::close_now);
    EXPECT_EQ(tick.exit_countdown(), 1);
    EXPECT_EQ(tick.step().exit, xirr_exit_countdown::exit_forced);
    EXPECT_EQ(tick.exit_countdown(), 0);
}

TEST(client_tick, reports_pending_data_from_the_socket_slice)
{
    recording_tick_host host;
    client_tick tick(host);
    EXPECT_FALSE(tick.step().more_pending);
    host.more_pending = true;
    EXPECT_TRUE(tick.step().more_pending);
    // read_slice gives the host's answer about pending data without running a whole tick.
    EXPECT_TRUE(tick.read_slice());
    host.more_pending = false;
    EXPECT_FALSE(tick.read_slice());
}

// The tick wired to a real connection, as the frame wires it: no "skping"
// in the first 15 s while logged out, then one every 15 s once logged in.
TEST(client_tick, pings_the_server_only_after_login_every_fifteen_seconds)
{
    SkiffConfig config;
    config.setup_default_config(nullptr);
    recording_connection_host connection_host;
    recording_data_sink sink;
    fake_main_output out;
    xirr_game_connection connection(connection_host, out, sink, config);
    struct wired : recording_tick_host {
        xirr_game_connection *connection = nullptr;
        void send_ping() override { connection->send_ping(); }
    } host;
    host.connection = &connection;
    client_tick tick(host);
    auto outgoing = [&] { return std::string(connection.outgoing().data(), connection.outgoing().length()); };
    // The 775 ticks pass the ping due at tick 750 while still logged out, and the connection sends
    // nothing for it.
    for (int i = 0; i < 775; i++)
        tick.step();
    EXPECT_EQ(outgoing(), "");
    connection.login_state = login_status::logged_in;
    // Logged in from tick 776, the ping due at tick 1500 sends one skping, and the one at 2250
    // sends a second.
    for (int i = 775; i < 1500; i++)
        tick.step();
    EXPECT_EQ(outgoing(), "skping\n");
    for (int i = 1500; i < 2250; i++)
        tick.step();
    EXPECT_EQ(outgoing(), "skping\nskping\n");
}

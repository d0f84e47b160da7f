/*
 * Runs xirr_game_connection against a local fake_server over TLS and checks what the client shows,
 * sends and receives across connects, data bursts, closes, failed connects and reconnects. The
 * fixture wires the connection to recording host, data sink and main-output fakes that capture
 * titles, hints, incoming data and displayed text. Tests drive the connection only by calling
 * socket_handler, as the frame's timer would, after aim_at points the game server setting at the
 * fake's port. A few tests check the outgoing buffer, pings, status reports and the break and
 * abort bytes without any server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "protocol/server_address.h"
#include "config/skiff_config.h"
#include "protocol/xirr_game_connection.h"
#include "support/ssl_context.h"
#include "tests/common/connection_fakes.h"
#include "tests/common/fake_main_output.h"
#include "tests/common/log_watch.h"
#include "tools/lib/fake_server.h"

namespace {

// Tail that closed_message appends to each close message; the bracketed codes are compared as
// literal text.
const std::string hint_tail =
    "\n\nTo log in again, type '[1;33]connect[0;37]' or use the [1;33]File / Connect[0;37] menu option.\n\n";

// Builds the full text the connection is expected to show when it closes with message: a leading
// code, a blank line, the message, the reconnect hint and a final refresh.
std::string closed_message(const std::string &message)
{
    return "[0;37]\n\n" + message + hint_tail + "[refresh]";
}

class GameConnectionTest : public testing::Test {
protected:
    // TLS is set up once for the whole suite, before any fixture builds a connection.
    static void SetUpTestSuite() { ASSERT_TRUE(init_ssl()); }

    SkiffConfig config;
    recording_connection_host host;
    recording_data_sink sink;
    fake_main_output out;
    // Declared after host, out, sink and config, so those are built before the connection is given
    // references to them.
    xirr_game_connection connection{host, out, sink, config};

    void SetUp() override
    {
        config.setup_default_config(nullptr);
        // Each test starts with a fresh uuid, which the identification line sent to the server
        // carries.
        config.create_default_uuid();
    }

    void TearDown() override
    {
        // set_game_server is a free function, not part of the fixture, so the default host and
        // port are put back for whatever runs next.
        set_game_server((std::string(default_game_host) + ":" + std::to_string(default_game_port)).c_str());
    }

    void aim_at(const fake_server &server)
    {
        // Loopback with the port the fake server picked, so the connection reaches that server.
        ASSERT_TRUE(set_game_server(("127.0.0.1:" + std::to_string(server.port())).c_str()));
    }

    // Ticks every 5 ms until done() holds or ~5 s pass.
    template <typename Done> bool tick_until(Done done)
    {
        // The condition is checked after each tick, so even one that already holds costs one
        // socket_handler call; false means the limit passed.
        for (int i = 0; i < 1000; i++) {
            connection.socket_handler();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Ticks 5 ms apart, as the frame's timer does: the spacing of the ticks
    // is what the connection sees in the client, not a wait for something.
    void tick(int count)
    {
        for (int i = 0; i < count; i++) {
            connection.socket_handler();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The first tick starts the connect; the tick that finishes the
    // handshake makes the connection active, and the next one sends.
    void connect_and_activate(fake_server &server)
    {
        aim_at(server);
        connection.socket_handler();
        // The first tick starts the automatic connect, so auto_connect_done holds from here on; a
        // later test uses it to choose how to connect again.
        ASSERT_TRUE(connection.auto_connect_done());
        ASSERT_TRUE(tick_until([&] { return connection.connection_active(); }));
        connection.socket_handler();
    }
};

TEST_F(GameConnectionTest, FirstTickConnectsAndIdentifies)
{
    fake_server server;
    ASSERT_TRUE(server.start());
    connect_and_activate(server);
    // Shown at once, and refreshed again once the handshake is done.
    EXPECT_EQ("<msg>\nConnecting to server...\n[refresh][refresh]", out.text);
    // host.history reads 1 after the connect and 0 after a server close, and the data sink was
    // reset once.
    EXPECT_EQ(1, host.history);
    EXPECT_EQ(1, sink.resets);

    std::string uuid = config.uuid();
    EXPECT_TRUE(std::regex_match(uuid, std::regex("DFLT[0-9a-f]{28}"))) << uuid;
    // The line checked below is 7 + 32 + 17 = 56 bytes: the prefix with its space, four letters
    // plus 28 hex digits of uuid, and the version text with its newline.
    ASSERT_TRUE(tick_until([&] { return server.received().size() >= 55; }));
    EXPECT_EQ("_Skiff " + uuid + " 1.095-gtk-test1\n", server.received());
    // An empty outgoing buffer shows the whole identification line was written out.
    EXPECT_EQ(0, connection.outgoing().length());
}

// All bytes of a burst arrive in the tick that first sees any of them, even
// the part that TLS has decrypted but the socket no longer signals.
TEST_F(GameConnectionTest, BurstInOneWriteIsDrainedInOneTick)
{
    fake_server server;
    ASSERT_TRUE(server.start());
    connect_and_activate(server);
    std::string burst(16000, ' ');
    // A 251-byte repeating pattern, so a lost, doubled or reordered block changes the comparison
    // below.
    for (size_t i = 0; i < burst.size(); i++)
        burst[i] = (char)(i % 251);
    server.send(burst);
    // The server has written everything before the first tick, so the tick that sees data can
    // drain all of it.
    ASSERT_TRUE(server.wait_until_idle(3000));
    ASSERT_TRUE(tick_until([&] { return !sink.data.empty(); }));
    // tick_until stops at the first tick with any data, so an exact match proves that one tick
    // took all 16000 bytes.
    EXPECT_EQ(burst, sink.data);
    // The sink gets the burst in pieces of at most 10000 bytes, so 16000 bytes need two or more.
    EXPECT_GE(sink.chunk_sizes.size(), 2u);
    for (int size : sink.chunk_sizes)
        EXPECT_LE(size, 10000);
}

TEST_F(GameConnectionTest, ServerCloseShowsMessageOnceAndNeverRetries)
{
    // Runs once with a close the server announces and once without. The fixture's connection is
    // reused, so the second pass reconnects with socket_connect because the automatic connect has
    // already run.
    for (bool notify : {true, false}) {
        SCOPED_TRACE(notify);
        fake_server server;
        ASSERT_TRUE(server.start());
        if (!connection.auto_connect_done()) {
            connect_and_activate(server);
        } else {
            connection.socket_connect(server.port());
            ASSERT_TRUE(tick_until([&] { return connection.connection_active(); }));
        }
        ASSERT_TRUE(connection.connection_active());
        // Set as if logged in, so the close must be seen putting it back to not_logged_in.
        connection.login_state = login_status::logged_in;
        // Cleared so only the close message is compared below.
        out.text.clear();
        server.send("Farewell.\n");
        server.close_connection(notify);
        ASSERT_TRUE(tick_until([&] { return !connection.connection_active(); }));
        // sink.data keeps both passes' data, so only its last 10 bytes, 'Farewell.' with its
        // newline, are checked; data sent just before the close still reaches the sink.
        ASSERT_GE(sink.data.size(), 10u) << out.text;
        EXPECT_EQ("Farewell.\n", sink.data.substr(sink.data.size() - 10));
        EXPECT_EQ(closed_message("Connection closed by server."), out.text);
        EXPECT_EQ("Veymoor", host.title);
        EXPECT_EQ("connect", host.hints) << "Connect and Quit shown after the hints were cleared";
        EXPECT_EQ(login_status::not_logged_in, connection.login_state);
        EXPECT_EQ(0, host.history);
        EXPECT_FALSE(host.direction_buttons);
        // Ten more ticks add no second message, and the server still counts one accept, so the
        // connection does not reconnect on its own.
        tick(10);
        EXPECT_EQ(closed_message("Connection closed by server."), out.text);
        EXPECT_EQ(1, server.accepted());
    }
}

TEST_F(GameConnectionTest, FailedConnectsShowMessageAndDoNotRetry)
{
    // 'refused' stops the server before connecting, so nothing listens on the port; 'silent
    // server' accepts but never does the handshake.
    struct {
        const char *name;
        bool listen;
        bool handshake;
    } cases[] = {{"refused", false, true}, {"silent server", true, false}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        recording_connection_host fresh_host;
        fake_main_output fresh_out;
        // A fresh connection per case, so its first tick runs the automatic connect again; sink
        // and config are shared with the fixture.
        xirr_game_connection fresh(fresh_host, fresh_out, sink, config);
        // A short limit ends the silent handshake quickly; the loop below allows up to 1000 ticks
        // 5 ms apart.
        fresh.connect_time_limit_ms = 200;
        fake_server_options options;
        options.handshake = c.handshake;
        fake_server server(options);
        ASSERT_TRUE(server.start());
        aim_at(server);
        if (!c.listen)
            server.stop();
        fresh.socket_handler();
        for (int i = 0; i < 1000 && fresh.connect_pending(); i++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            fresh.socket_handler();
        }
        // Both failures show the connecting text and then one close message, each followed by a
        // refresh.
        EXPECT_EQ("<msg>\nConnecting to server...\n[refresh]" + closed_message("Unable to connect to server.") + "[refresh]",
                  fresh_out.text);
        EXPECT_EQ("connect", fresh_host.hints);
        // Five more ticks must not try again: the socket stays unconnected and the text is
        // unchanged.
        for (int i = 0; i < 5; i++)
            fresh.socket_handler();
        EXPECT_FALSE(fresh.connection_active());
        EXPECT_EQ(xirr_tcp_socket::unconnected, fresh.game_socket().get_state());
        EXPECT_EQ("<msg>\nConnecting to server...\n[refresh]" + closed_message("Unable to connect to server.") + "[refresh]",
                  fresh_out.text);
        // Only the listening case can have accepted a connection.
        if (c.listen) {
            EXPECT_EQ(1, server.accepted());
        }
    }
}

// A server that accepts and never answers the handshake holds no tick: each
// returns at once with "Connecting to server..." shown, a connect typed
// meanwhile changes nothing, and the limit still ends it.
TEST_F(GameConnectionTest, SilentHandshakeNeverBlocksATick)
{
    fake_server_options options;
    options.handshake = false;
    fake_server server(options);
    ASSERT_TRUE(server.start());
    aim_at(server);
    connection.connect_time_limit_ms = 300;
    using clock = std::chrono::steady_clock;
    clock::time_point start = clock::now();
    int ticks = 0;
    std::chrono::nanoseconds longest{0};
    // Up to 2000 ticks 5 ms apart, timing each socket_handler call; the loop stops as soon as no
    // connect is pending.
    while (ticks < 2000) {
        clock::time_point before = clock::now();
        connection.socket_handler();
        longest = std::max(longest, clock::now() - before);
        ticks++;
        if (!connection.connect_pending())
            break;
        if (ticks == 1) {
            EXPECT_EQ("<msg>\nConnecting to server...\n[refresh]", out.text);
            // A connect request while the handshake is pending must neither restart it nor add
            // text.
            connection.socket_connect(0);
            EXPECT_EQ("<msg>\nConnecting to server...\n[refresh]", out.text);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(connection.connect_pending());
    // The loop ends only once the 300 ms limit ran out, and it took more than five ticks to get
    // there.
    EXPECT_GE(clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_GT(ticks, 5);
    // A blocked tick would last the whole limit.
    EXPECT_LT(longest, std::chrono::milliseconds(250));
    EXPECT_EQ("<msg>\nConnecting to server...\n[refresh]" + closed_message("Unable to connect to server.") + "[refresh]",
              out.text);
    // One accept: the handshake was never restarted.
    EXPECT_EQ(1, server.accepted());
}

// A slice stops reading when its time is up and says more is waiting; the
// next slices take the rest, in order.
TEST_F(GameConnectionTest, SliceOutOfTimeReportsMoreAndLosesNothing)
{
    fake_server server;
    ASSERT_TRUE(server.start());
    connect_and_activate(server);
    // No read time per slice, so each socket_handler call gives up after its first read.
    connection.read_slice_us = 0;
    std::string burst(200000, ' ');
    for (size_t i = 0; i < burst.size(); i++)
        burst[i] = (char)(i % 253);
    server.send(burst);
    ASSERT_TRUE(server.wait_until_idle(3000));
    ASSERT_TRUE(tick_until([&] { return !sink.data.empty(); }));
    // With no time at all a slice takes one read and the rest of its record.
    EXPECT_LE(sink.data.size(), 16384u);
    int slices = 1;
    bool more = true;
    // socket_handler returns true while more is waiting. The test sleeps only when it reports
    // nothing more, and counts every slice including the first.
    for (int i = 0; i < 10000 && sink.data.size() < burst.size(); i++) {
        more = connection.socket_handler();
        slices++;
        if (!more)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(burst, sink.data);
    EXPECT_GT(slices, 5);
    EXPECT_FALSE(connection.socket_handler());  // nothing left
    // Restores the default slice time after the test's zero setting.
    connection.read_slice_us = xirr_game_connection::default_read_slice_us;
}

TEST_F(GameConnectionTest, DisconnectShowsMessageOnce)
{
    fake_server server;
    ASSERT_TRUE(server.start());
    connect_and_activate(server);
    out.text.clear();
    connection.close_connection("Disconnecting.");
    // close_connection shows the message at once, before any tick.
    EXPECT_EQ(closed_message("Disconnecting."), out.text);
    tick(5);
    EXPECT_EQ(closed_message("Disconnecting."), out.text);
    // The server sees the client close its end of the connection.
    EXPECT_TRUE(server.wait_for_peer_close(3000));
}

// Bytes queued while disconnected are dropped by the next connect; a
// reconnect on another port identifies again with the same uuid.
TEST_F(GameConnectionTest, ReconnectDropsQueuedTextAndIdentifiesAgain)
{
    fake_server first, second;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());
    connect_and_activate(first);
    connection.close_connection("Disconnecting.");
    // Queued while disconnected; the next connect must drop it.
    connection.send_line("look");
    // Host only, no port; socket_connect supplies the second server's port.
    ASSERT_TRUE(set_game_server("127.0.0.1"));
    connection.socket_connect(second.port());
    std::string identification = std::string("_Skiff ") + config.uuid() + " 1.095-gtk-test1\n";
    ASSERT_TRUE(tick_until([&] { return second.received().size() >= identification.size(); }));
    // A few more ticks give any queued 'look' time to arrive. Each server must then have received
    // only the identification, with the same uuid.
    tick(3);
    EXPECT_EQ(identification, second.received());
    EXPECT_EQ(identification, first.received());
}

TEST_F(GameConnectionTest, OutgoingBufferFillsExactlyAndDropsTheRest)
{
    // 9999 bytes plus the newline that send_line adds make 10000, the buffer's capacity as the
    // OutgoingBuffer test shows; send_line still logs the error once.
    std::string line(9999, 'x');
    log_watch log;
    connection.send_line(line.c_str());
    EXPECT_EQ(10000, connection.outgoing().length());
    EXPECT_EQ(line + "\n", std::string(connection.outgoing().data(), 10000));
    const std::string error = "Error in append_outgoing_string() - not enough space in outgoing buffer?\n";
    EXPECT_EQ(error, log.text());
    // With the buffer full, nothing of 'more' is taken and the error is logged a second time.
    connection.append_outgoing_string("more");
    EXPECT_EQ(10000, connection.outgoing().length());
    EXPECT_EQ(error + error, log.text());
}

TEST(OutgoingBuffer, PartialWriteKeepsTheRestInOrder)
{
    xirr_outgoing_buffer buffer;
    // append returns how many bytes it took; consume drops bytes from the front and keeps the rest
    // in order.
    EXPECT_EQ(10, buffer.append("0123456789", 10));
    buffer.consume(3);
    EXPECT_EQ("3456789", std::string(buffer.data(), buffer.length()));
    EXPECT_EQ(2, buffer.append("ab", 2));
    // Consuming zero bytes leaves the buffer unchanged.
    buffer.consume(0);
    EXPECT_EQ("3456789ab", std::string(buffer.data(), buffer.length()));
    buffer.consume(9);
    EXPECT_EQ(0, buffer.length());
    std::string big(12000, 'z');
    // Of 12000 bytes only the 10000 that fit are taken, and a full buffer takes none.
    EXPECT_EQ(10000, buffer.append(big.c_str(), 12000));
    EXPECT_EQ(0, buffer.append("a", 1));
}

TEST_F(GameConnectionTest, PingOnlyWhenLoggedInAndFifthChecksVotes)
{
    // None of these states queues a ping or advances the counter.
    for (login_status state :
         {login_status::not_logged_in, login_status::creating_character, login_status::logging_off}) {
        connection.login_state = state;
        connection.send_ping();
    }
    EXPECT_EQ(0, connection.outgoing().length());
    EXPECT_EQ(0, connection.ping_counter());
    connection.login_state = login_status::logged_in;
    // Each logged-in ping queues 'skping' with a newline and counts up; the fifth runs the vote
    // check and sets the counter back to 0.
    for (int i = 1; i <= 4; i++)
        connection.send_ping();
    EXPECT_EQ(0, host.vote_checks);
    EXPECT_EQ(4, connection.ping_counter());
    connection.send_ping();
    EXPECT_EQ(1, host.vote_checks);
    EXPECT_EQ(0, connection.ping_counter());
    std::string five;
    for (int i = 0; i < 5; i++)
        five += "skping\n";
    EXPECT_EQ(five, std::string(connection.outgoing().data(), connection.outgoing().length()));
    EXPECT_LT(connection.ping_elapsed_ms(), 1000);
}

TEST_F(GameConnectionTest, StatusReportFieldsAndRequestFlag)
{
    // Sets the request flag in config. send_pending_status_report sends only while the flag is set
    // and the character is logged in, so the flag survives the first, logged-out call.
    config.request_status_report();
    connection.send_pending_status_report();
    EXPECT_TRUE(host.commands.empty());  // not logged in
    connection.login_state = login_status::logged_in;
    connection.send_pending_status_report();
    ASSERT_EQ(1u, host.commands.size());
    // The default record.
    EXPECT_EQ("sklstatus 11010111111121101101  1  2  3", host.commands[0]);
    // Sending clears the flag, so the next pending call sends nothing.
    EXPECT_FALSE(config.status_report_requested());
    connection.send_pending_status_report();
    EXPECT_EQ(1u, host.commands.size());

    config.current_char_cfg->put(char_option::group_status_display, 7);
    config.current_char_cfg->put(char_option::current_layout, 1);
    config.current_char_cfg->put(char_option::font_colors_setting, 4);
    config.current_char_cfg->put(char_option::current_theme, 12);
    config.current_char_cfg->put(char_option::automap_docked, 5);
    config.voting_reminders = 0;
    // send_status_report sends without the flag; its record now reflects the five character
    // options and the voting_reminders value changed above.
    connection.send_status_report();
    EXPECT_EQ("sklstatus 11010111111011101190 12  2  3", host.commands[1]);
}

TEST_F(GameConnectionTest, BreakAndAbortBytes)
{
    connection.send_break();
    connection.send_abort();
    // Break queues byte 0x03 and abort byte 0x1A, each followed by a newline, and each call
    // unlocks the main output once.
    EXPECT_EQ("\x03\n\x1A\n", std::string(connection.outgoing().data(), connection.outgoing().length()));
    EXPECT_EQ(2, out.unlocks);
}

} // namespace

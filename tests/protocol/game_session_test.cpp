/*
 * Tests game_session, which bundles the parser, the output router, the record registry, the client
 * event hub and the game connection. The fixture wires the router to a recording display and a
 * channel sink and subscribes to three client events. feed() brackets each parse with begin_chunk
 * and end_chunk, so the router refreshes once per chunk. The connection tests run a real TLS
 * fake_server on localhost, call read_slice until the expected data has arrived, and set the
 * default game server back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/skiff_config.h"
#include "ports/client_events.h"
#include "ports/record_registry.h"
#include "protocol/game_session.h"
#include "protocol/server_address.h"
#include "protocol/xirr_game_connection.h"
#include "protocol/xirr_tag_dispatch.h"
#include "support/ssl_context.h"
#include "tests/common/fake_main_output.h"
#include "tests/common/log_tail.h"
#include "tests/common/null_tag_host.h"
#include "tests/common/poll_until.h"
#include "tests/common/recording_text_display.h"
#include "tools/lib/fake_server.h"

namespace {


using display = recording_text_display;

// Keeps the channel text and the name of the current diversion; the clear and refresh hooks do
// nothing.
struct channels : channel_text_output {
    std::string text;
    std::string diverted;
    void display_socket_data(const char *data, int length) override { text.append(data, length); }
    void clear_channel_new_data() override {}
    void refresh_channels_with_new_data() override {}
    void divert_to_channel(const char *name) override { diverted = name; }
    void clear_divert_channel() override { diverted.clear(); }
};

struct session_fixture : ::testing::Test {
    session_fixture()
    {
        // The session's own output takes dispatcher messages such as reset, refresh and apologies,
        // while the router's main display takes game text.
        session.set_main_output(&output);
        session.router().set_main_output(&main);
        session.router().set_channels(&chat);
        // Records each published event kind in order, so the tests can check both which events
        // fired and their sequence.
        for (client_event kind : {client_event::bell, client_event::hidden_input, client_event::normal_input})
            subscriptions.push_back(session.events().subscribe(kind, [this, kind] { events.push_back(kind); }));
    }
    void feed(const std::string &bytes)
    {
        session.router().begin_chunk();
        session.parser().process_socket_data(bytes.data(), static_cast<int>(bytes.size()));
        session.router().end_chunk();
    }

    null_tag_host host;
    fake_main_output output;
    display main;
    channels chat;
    // A null config, as in the fixture, is enough for parsing without a connection.
    game_session session{host, nullptr};
    std::vector<client_event> events;
    std::vector<client_events::subscription> subscriptions;
};

}  // namespace

TEST_F(session_fixture, bytes_reach_the_display_records_their_reader_and_switches_their_subscribers)
{
    std::string hp;
    record_registry::subscription reader =
        session.records().add("hp", [&](const tagged_record &r) { return hp.assign(r.payload, r.length), true; });

    // \x07 raises bell, IAC DONT ECHO raises hidden_input, and the hp record between ;shp; and
    // ;ehp; goes to the reader rather than the display.
    feed("You see a door.\r\n;shp;30 40;ehp;\x07" "Ok\xff\xfe\x01");
    EXPECT_EQ(main.text, "You see a door.\r\nOk\n") << "DONT ECHO ends the prompt's line";
    EXPECT_EQ(main.refreshes, 1) << "one refresh for the chunk";
    EXPECT_EQ(hp, "30 40");
    EXPECT_EQ(events, (std::vector<client_event>{client_event::bell, client_event::hidden_input}));

    events.clear();
    // IAC DO ECHO publishes normal_input.
    feed("\xff\xfd\x01");
    EXPECT_EQ(events, (std::vector<client_event>{client_event::normal_input}));
    EXPECT_EQ(output.text, "") << "nothing for the dispatcher to say";
}

TEST_F(session_fixture, the_router_owns_the_channel_diversion_records)
{
    // The chdiv record sends the following text to the gossip channel until the chudiv record ends
    // it, so the channel gets only "hello" and the diversion is cleared.
    feed(";schdiv;gossip;echdiv;hello;tchudiv;after");
    EXPECT_EQ(chat.text, "hello");
    EXPECT_EQ(chat.diverted, "");
    EXPECT_EQ(main.text, "hello" "after") << "no channel window option: diverted text also reaches the main output";
    EXPECT_FALSE(session.router().channel_divert);
}

TEST_F(session_fixture, unknown_records_keep_the_no_handler_warning_and_missing_popups_the_apology)
{
    log_tail log;
    // An unknown record only logs a warning. A divert to an undefined popup prints the apology
    // between a reset and a refresh on the session's output.
    feed(";tweather;;sdivert;nosuch;edivert;");
    EXPECT_TRUE(log.contains("Warning in xirr_mw::process_tagged_data(), no handler for tag 'weather'.\n"));
    EXPECT_EQ(output.text, "[reset]\nSorry, no popup window by that name has been defined.\n\n[refresh]");
}

// The session owns the game connection: bytes from a real TLS peer reach
// the display and the record readers without anything above the session,
// and connect, send, is-connected, close and the login state are the
// session's.
TEST(game_session_connection, socket_to_display_and_back_without_the_frame)
{
    ASSERT_TRUE(init_ssl());
    SkiffConfig config;
    config.setup_default_config(nullptr);
    // The UUID appears in the greeting line the client sends after logging in.
    config.create_default_uuid();
    // Keeps the last frame title so the test can check it after disconnecting.
    struct host : null_tag_host {
        std::string title;
        void set_frame_title(const char *text) override { title = text; }
    } frame;
    fake_main_output output;
    display main;
    game_session session{frame, &config};
    session.router().set_main_output(&main);

    // No connection yet: every operation is harmless.
    session.send_line("look");
    session.socket_connect(0);
    EXPECT_FALSE(session.is_connected());
    EXPECT_FALSE(session.read_slice());
    EXPECT_EQ(session.connection(), nullptr);
    EXPECT_EQ(session.login_state(), login_status::not_logged_in);

    session.set_main_output(&output);
    session.open_connection(config, nullptr);
    ASSERT_NE(session.connection(), nullptr);
    std::string hp;
    record_registry::subscription reader =
        session.records().add("hp", [&](const tagged_record &r) { return hp.assign(r.payload, r.length), true; });

    fake_server_options options;
    // The greeting carries an hp record, and its arrival at the reader ends the first poll.
    options.greeting = "Welcome.\r\n;shp;30 40;e";
    fake_server server(options);
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(set_game_server(("127.0.0.1:" + std::to_string(server.port())).c_str()));
    ASSERT_TRUE(poll_until([&] {
        session.read_slice();
        return hp == "30 40";
    }));
    EXPECT_TRUE(session.is_connected());
    EXPECT_EQ(main.text, "Welcome.\r\n");
    EXPECT_GE(main.refreshes, 1);
    // The session's output gets the connecting notice and the refreshes, and the greeting text
    // goes to the router's display.
    EXPECT_EQ(output.text, "<msg>\nConnecting to server...\n[refresh][refresh]");

    // The login and event records set the session's own login state.
    session.process_tagged_data("event", "newcreate", 9);
    EXPECT_EQ(session.login_state(), login_status::creating_character);
    session.process_tagged_data("login", "", 0);
    EXPECT_EQ(session.login_state(), login_status::logged_in);
    session.send_line("look");
    // The server first receives a line with the client name, the config's UUID and a version, then
    // the line that was sent.
    const std::string hello = std::string("_Skiff ") + config.uuid() + " 1.095-gtk-test1\n";
    ASSERT_TRUE(poll_until([&] {
        session.read_slice();
        return server.received() == hello + "look\n";
    })) << server.received();

    output.text.clear();
    // Closing resets the login state and the frame title, and prints the message followed by the
    // reconnect hint.
    session.close_connection("Disconnecting.");
    EXPECT_FALSE(session.is_connected());
    EXPECT_EQ(session.login_state(), login_status::not_logged_in);
    EXPECT_EQ(frame.title, "Veymoor");
    EXPECT_EQ(output.text, "[0;37]\n\nDisconnecting.\n\nTo log in again, type '[1;33]connect[0;37]' or use the "
                           "[1;33]File / Connect[0;37] menu option.\n\n[refresh]");
    // Sets the game server back to the default so later tests do not dial the stopped fake server.
    set_game_server((std::string(default_game_host) + ":" + std::to_string(default_game_port)).c_str());
}

// A flood is refreshed at most once per flood_refresh_ms while data keeps
// waiting, and the slice that takes the last of it refreshes at once, so
// the end of the burst is shown whatever the interval.
TEST(game_session_connection, a_flood_is_refreshed_at_a_bounded_rate_and_its_end_at_once)
{
    ASSERT_TRUE(init_ssl());
    SkiffConfig config;
    config.setup_default_config(nullptr);
    config.create_default_uuid();
    std::string flood;
    // 20000 colored lines, enough to need many slices.
    for (int i = 0; i < 20000; i++)
        flood += "\x1b[1;33mLine " + std::to_string(i) + " of the flood\x1b[0m\n";
    // Remembers how much text each refresh showed.
    struct shown_display : display {
        size_t shown = 0;
        void refresh_text() override
        {
            display::refresh_text();
            shown = text.size();
        }
    };
    // A 600000 ms interval allows only the first pending slice to refresh, while 0 makes every
    // pending slice refresh.
    for (int refresh_ms : {600000, 0}) {
        SCOPED_TRACE(refresh_ms);
        fake_server server;
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(set_game_server(("127.0.0.1:" + std::to_string(server.port())).c_str()));
        null_tag_host frame;
        fake_main_output output;
        shown_display main;
        game_session session{frame, &config};
        session.router().set_main_output(&main);
        session.set_main_output(&output);
        session.open_connection(config, nullptr);
        session.flood_refresh_ms = refresh_ms;
        ASSERT_TRUE(poll_until([&] {
            session.read_slice();
            // Waits until the client is connected and the server has seen one connection before
            // the flood is sent.
            return session.is_connected() && server.wait_for_connections(1, 0);
        }));
        // One read per slice: the flood takes many slices.
        session.connection()->read_slice_us = 0;
        // Clears what the greeting and login left, so only the flood is measured.
        main.text.clear();
        main.refreshes = 0;
        server.send(flood);
        int pending_slices = 0, refreshes_while_pending = 0;
        bool more = true;
        ASSERT_TRUE(poll_until([&] {
            // Counts refreshes only for slices after which read_slice reports more data waiting.
            int before = main.refreshes;
            more = session.read_slice();
            if (more) {
                pending_slices++;
                refreshes_while_pending += main.refreshes - before;
            }
            // Stops once all the text has arrived and nothing is left pending.
            return main.text.size() == flood.size() && !more;
        }));
        EXPECT_EQ(main.text, flood);
        // The slice that took the last data refreshed with all of it shown.
        EXPECT_EQ(main.shown, flood.size());
        // More than five pending slices make sure the rate limit was really exercised.
        EXPECT_GT(pending_slices, 5);
        if (refresh_ms > 0)
            EXPECT_LE(refreshes_while_pending, 1);  // the flood's first slice
        else
            EXPECT_EQ(refreshes_while_pending, pending_slices);
    }
    set_game_server((std::string(default_game_host) + ":" + std::to_string(default_game_port)).c_str());
}

TEST(client_events, subscribers_run_in_order_until_they_go)
{
    client_events hub;
    std::vector<std::string> calls;
    auto a = hub.subscribe(client_event::bell, [&] { calls.push_back("a"); });
    client_events::subscription b = hub.subscribe(client_event::bell, [&] { calls.push_back("b"); });
    auto other = hub.subscribe(client_event::hidden_input, [&] { calls.push_back("hidden"); });
    // publish returns how many subscribers ran, and they run in the order they subscribed.
    EXPECT_EQ(hub.publish(client_event::bell), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    b.reset();
    calls.clear();
    EXPECT_EQ(hub.publish(client_event::bell), 1);
    // An event with no live subscribers runs nothing and returns 0.
    EXPECT_EQ(hub.publish(client_event::normal_input), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

    client_events::subscription self;
    self = hub.subscribe(client_event::normal_input, [&] {
        calls.push_back("once");
        // A subscriber may reset its own subscription while it runs, so the second publish finds
        // nobody.
        self.reset();
    });
    hub.publish(client_event::normal_input);
    hub.publish(client_event::normal_input);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "once"}));
}

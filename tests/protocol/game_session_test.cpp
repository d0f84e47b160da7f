#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ports/client_events.h"
#include "ports/record_registry.h"
#include "protocol/game_session.h"
#include "protocol/xirr_tag_dispatch.h"
#include "tests/common/fake_main_output.h"
#include "tests/common/log_tail.h"
#include "tests/common/null_tag_host.h"
#include "tests/common/recording_text_display.h"

namespace {


using display = recording_text_display;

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
        session.set_main_output(&output);
        session.router().set_main_output(&main);
        session.router().set_channels(&chat);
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

    feed("You see a door.\r\n;shp;30 40;ehp;\x07" "Ok\xff\xfe\x01");
    EXPECT_EQ(main.text, "You see a door.\r\nOk\n") << "DONT ECHO ends the prompt's line";
    EXPECT_EQ(main.refreshes, 1) << "one refresh for the chunk";
    EXPECT_EQ(hp, "30 40");
    EXPECT_EQ(events, (std::vector<client_event>{client_event::bell, client_event::hidden_input}));

    events.clear();
    feed("\xff\xfd\x01");
    EXPECT_EQ(events, (std::vector<client_event>{client_event::normal_input}));
    EXPECT_EQ(output.text, "") << "nothing for the dispatcher to say";
}

TEST_F(session_fixture, the_router_owns_the_channel_diversion_records)
{
    feed(";schdiv;gossip;echdiv;hello;tchudiv;after");
    EXPECT_EQ(chat.text, "hello");
    EXPECT_EQ(chat.diverted, "");
    EXPECT_EQ(main.text, "hello" "after") << "no channel window option: diverted text also reaches the main output";
    EXPECT_FALSE(session.router().channel_divert);
}

TEST_F(session_fixture, unknown_records_keep_the_no_handler_warning_and_missing_popups_the_apology)
{
    log_tail log;
    feed(";tweather;;sdivert;nosuch;edivert;");
    EXPECT_TRUE(log.contains("Warning in xirr_mw::process_tagged_data(), no handler for tag 'weather'.\n"));
    EXPECT_EQ(output.text, "[reset]\nSorry, no popup window by that name has been defined.\n\n[refresh]");
}

TEST(client_events, subscribers_run_in_order_until_they_go)
{
    client_events hub;
    std::vector<std::string> calls;
    auto a = hub.subscribe(client_event::bell, [&] { calls.push_back("a"); });
    client_events::subscription b = hub.subscribe(client_event::bell, [&] { calls.push_back("b"); });
    auto other = hub.subscribe(client_event::hidden_input, [&] { calls.push_back("hidden"); });
    EXPECT_EQ(hub.publish(client_event::bell), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    b.reset();
    calls.clear();
    EXPECT_EQ(hub.publish(client_event::bell), 1);
    EXPECT_EQ(hub.publish(client_event::normal_input), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

    client_events::subscription self;
    self = hub.subscribe(client_event::normal_input, [&] {
        calls.push_back("once");
        self.reset();
    });
    hub.publish(client_event::normal_input);
    hub.publish(client_event::normal_input);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "once"}));
}

/*
 * Drives a tagged_stream_parser over a text_run_router and checks where plain text lands and how
 * often each output is refreshed. Each feed hands the parser one socket read. frame_sink turns the
 * parser's chunk boundaries and text runs into router calls and drops tagged records. The router
 * then writes to the main display, a popup target or the channels object, whose text, clears and
 * refreshes the tests compare.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/skiff_config.h"
#include "protocol/tagged_stream_parser.h"
#include "protocol/text_run_router.h"
#include "tests/common/recording_text_display.h"

namespace {

using display = recording_text_display;

// Stands in for the channel window: all channel text goes into one string, clears and refreshes
// are counted, and the last divert name is kept.
struct channels : channel_text_output {
    std::string text;
    int clears = 0;
    int refreshes = 0;
    void display_socket_data(const char *data, int length) override { text.append(data, length); }
    void clear_channel_new_data() override { ++clears; }
    void refresh_channels_with_new_data() override { ++refreshes; }
    void divert_to_channel(const char *name) override { diverted = name; }
    void clear_divert_channel() override { diverted.clear(); }
    std::string diverted;
};

// The main frame's part: runs to the router, records dropped here.
struct frame_sink : tagged_stream_sink {
    text_run_router *router;
    explicit frame_sink(text_run_router *r) : router(r) {}
    void begin_chunk() override { router->begin_chunk(); }
    void end_chunk() override { router->end_chunk(); }
    void text_run(const char *data, int length) override { router->route(data, length); }
    void process_tagged_data(const char *, const char *, int) override {}
    void ring_bell() override {}
    void set_hidden_input() override {}
    void set_normal_input() override {}
};

// Members are built in declaration order, so config, the displays and chan exist before router
// takes their addresses, router exists before sink, and sink before parser.
struct router_fixture : testing::Test {
    SkiffConfig config;
    display main_output;
    display popup;
    channels chan;
    text_run_router router{&config, &main_output, &chan};
    frame_sink sink{&router};
    tagged_stream_parser parser{&sink};

    void SetUp() override { config.setup_default_config(nullptr); }
    void feed(const std::string &s) { parser.process_socket_data(s.data(), static_cast<int>(s.size())); }
};

}  // namespace

TEST_F(router_fixture, main_output_is_refreshed_once_per_chunk_that_gave_it_text)
{
    std::string big(7000, 'x');
    // ';tcombat;' is taken out as a tag and ';;' comes through as one ';'. The main output gets
    // 'onetwo;three' plus 7000 bytes, yet one refresh covers the whole feed.
    feed("one;tcombat;two;;three" + big);
    EXPECT_EQ(main_output.refreshes, 1);
    EXPECT_EQ(main_output.text, "onetwo;three" + big);
    feed(";sgroup;1 2;egroup;");  // no text in this chunk
    EXPECT_EQ(main_output.refreshes, 1);
    // Two feeds gave two clears and two refreshes of the channels, so the feed with no text still
    // cleared and refreshed them.
    EXPECT_EQ(chan.clears, 2);
    EXPECT_EQ(chan.refreshes, 2);
}

TEST_F(router_fixture, output_target_and_channel_divert)
{
    router.set_output_target(&popup);
    feed("to popup");
    EXPECT_EQ(popup.text, "to popup");
    EXPECT_EQ(main_output.text, "");

    // A channel divert takes precedence; with the channel window off the
    // text is also shown in the main output.
    router.channel_divert = true;
    config.set_channel_window_enable(0);
    feed("a");
    config.set_channel_window_enable(1);
    // With the window on, dupe 0 keeps 'b' in the channel only, and dupe 1 lets 'c' reach the main
    // output too: 'abc' in the channel and 'ac' in the main output.
    config.set_channel_window_dupe(0);
    feed("b");
    config.set_channel_window_dupe(1);
    feed("c");
    EXPECT_EQ(chan.text, "abc");
    EXPECT_EQ(main_output.text, "ac");
    EXPECT_EQ(popup.text, "to popup");

    router.channel_divert = false;
    // Clearing the target sends text back to the main output.
    router.set_output_target(nullptr);
    feed("d");
    EXPECT_EQ(main_output.text, "acd");
}

// A popup that stays the target over several chunks ("append") shows each
// chunk's text once that chunk is done.
TEST_F(router_fixture, a_popup_target_is_refreshed_once_per_chunk_that_gave_it_text)
{
    router.set_output_target(&popup);
    feed("one");
    EXPECT_EQ(popup.refreshes, 1);
    feed(";sgroup;1 2;egroup;");
    EXPECT_EQ(popup.refreshes, 1);
    feed("two;tcombat;three");
    EXPECT_EQ(popup.refreshes, 2);
    EXPECT_EQ(main_output.refreshes, 0);
}

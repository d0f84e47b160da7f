/*
 * Checks the spoken summaries that panel_speech builds from the panel models. Each test fills a
 * model with server payload strings and compares the exact sentence, first with no data and then
 * with data.
 */
#include "speech/panel_speech.h"

#include <gtest/gtest.h>

#include <cstring>

#include "panels/xirr_group_display_model.h"
#include "panels/xirr_status_bar_model.h"
#include "panels/xirr_sky_bar_model.h"
#include "panels/xirr_status_display_model.h"

TEST(panel_speech, status_summary_says_what_the_bars_show)
{
    xirr_status_display_model m;
    // Before any data the gauges are "unknown" and experience reads 0 percent.
    EXPECT_EQ(status_summary(m), "hp unknown, mana unknown, move unknown, exp 0 percent, no enemy");
    m.parse_hp("250 250 90 120 110 110");
    // "550 120" reads as 55 percent, and a lone "1000" reads as "exp full". The enemy payload
    // gives a percentage followed by the name.
    m.parse_xpp("550 120");
    m.parse_enemyhp("40 a training spirit");
    EXPECT_EQ(status_summary(m),
              "hp 250 of 250, mana 90 of 120, move 110 of 110, exp 55 percent, enemy a training spirit 40 percent");
    m.parse_xpp("1000");
    m.clear_enemy();
    EXPECT_EQ(status_summary(m), "hp 250 of 250, mana 90 of 120, move 110 of 110, exp full, no enemy");
}

TEST(panel_speech, group_summary_lists_every_member)
{
    xirr_group_display_model g;
    EXPECT_EQ(group_summary(g), "no group");
    // Each line gives hp, max hp, mana, max mana, move, max move, and then the name.
    const char *payload = "180 250 40 120 90 110 Vudedu\n60 160 200 200 140 140 Alice";
    g.parse_group(payload, static_cast<int>(strlen(payload)));
    EXPECT_EQ(group_summary(g), "group, 2 members: Vudedu hp 180 of 250, mana 40 of 120, move 90 of 110; "
                                "Alice hp 60 of 160, mana 200 of 200, move 140 of 140");
}

TEST(panel_speech, time_summary_says_the_time_and_ping)
{
    xirr_status_bar_model bar;
    EXPECT_EQ(time_summary(bar), "time unknown, ping unknown");
    sky_state state;
    // The time is the text after the first three numbers of the sky state.
    ASSERT_TRUE(bar.parse_skystate("110 1 400 6:40 am", &state));
    bar.add_ping(87);
    EXPECT_EQ(time_summary(bar), "time 6:40 am, ping 87 milliseconds");
}

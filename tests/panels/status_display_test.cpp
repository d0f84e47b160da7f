#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "draw/xirr_bitmap.h"
#include "draw/xirr_flash_ticker.h"
#include "panels/xirr_status_display_model.h"
#include "tests/common/log_tail.h"
#include "tests/common/surface_text.h"
#include "tests/common/test_font.h"

namespace {

const rgb_color hp_fill(128, 0, 0), hp_edge(255, 32, 32);
const rgb_color mana_fill(0, 64, 160), mana_edge(64, 96, 255);
const rgb_color move_fill(160, 160, 0), move_edge(255, 255, 64);
const rgb_color enemy_fill(128, 64, 32), enemy_edge(255, 128, 64);

struct drawn_panel {
    test_font font;  // 6 x 10 cells
    xirr_status_display_model model;
    xirr_bitmap surface;
    xirr_flash_ticker blink;

    drawn_panel(int w, int h, bool hp, bool exp, bool enemy) : surface(w, h)
    {
        model.set_show_flags(hp, exp, enemy);
        model.relayout(font, w, h);
    }
    void draw(int edges = 15)
    {
        model.render(surface, font, surface.GetWidth(), surface.GetHeight(), edges, blink);
    }
    // Whether the text, drawn white at (x, y) on black, matches the surface
    // there glyph cell by glyph cell.
    bool text_at(const std::string &text, int x, int y) const
    {
        xirr_bitmap expect(static_cast<int>(text.size()) * 6, 10);
        expect.Clear(color_black);
        expect.DrawTextTransparent(font, text.c_str(), 0, 0, color_white);
        for (int j = 0; j < 10; j++)
            for (int i = 0; i < expect.GetWidth(); i++)
                if (expect.GetPixel(i, j) != surface.GetPixel(x + i, y + j))
                    return false;
        return true;
    }
};

}  // namespace

// The label modes with the 6-pixel test font: long labels while the bars
// stay wider than a tenth (four columns) or a seventh (three) of the width.
TEST(status_display_layout, label_modes_and_columns)
{
    struct row {
        int width;
        bool hp, exp, enemy;
        int mode, hp_x, mana_x, move_x, exp_x, bar_width;
    } rows[] = {
        // four columns: labels 96 108 108 66 / 84 84 84 54 / 60 60 60 54
        {1000, true, true, false, 0, 10, 256, 514, 772, 150},
        {600, true, true, false, 1, 10, 162, 314, 466, 68},
        {480, true, true, false, 2, 10, 126, 242, 358, 56},
        {300, true, true, false, 3, 10, 82, 154, 226, 62},
        {100, true, true, false, 3, 10, 35, 60, 85, 15},  // bars at least 15 wide
        // three columns; the exp bar takes the move column
        {1000, true, false, true, 0, 10, 328, 658, 658, 222},
        {500, true, true, true, 1, 10, 170, 330, 330, 76},
        // only the exp bar: two thirds of the width from x = 10
        {300, false, true, false, 0, 0, 0, 0, 10, 200},
    };
    test_font font;
    for (const row &r : rows) {
        xirr_status_display_model m;
        m.set_show_flags(r.hp, r.exp, r.enemy);
        m.relayout(font, r.width, 21);
        const status_display_layout &l = m.layout();
        SCOPED_TRACE(r.width);
        EXPECT_EQ(l.label_mode, r.mode);
        EXPECT_EQ(l.bar_width, r.bar_width);
        if (r.hp) {
            EXPECT_EQ(l.hp_x, r.hp_x);
            EXPECT_EQ(l.mana_x, r.mana_x);
            EXPECT_EQ(l.move_x, r.move_x);
        }
        if (r.exp) {
            EXPECT_EQ(l.exp_x, r.exp_x);
        }
    }
}

TEST(status_display_layout, one_and_two_rows)
{
    test_font font;
    xirr_status_display_model m;
    m.set_show_flags(true, true, true);
    m.relayout(font, 700, 42);
    EXPECT_EQ(m.layout().bar_height, 10);
    EXPECT_EQ(m.layout().hp_bar_y, 26);
    EXPECT_EQ(m.layout().top_bar_y, 5);
    EXPECT_EQ(m.layout().top_text_y, 5);
    EXPECT_EQ(m.layout().hp_text_y, 26);
    m.set_show_flags(true, true, false);
    m.relayout(font, 700, 21);
    EXPECT_EQ(m.layout().bar_height, 10);
    EXPECT_EQ(m.layout().hp_bar_y, 5);
    EXPECT_EQ(m.layout().top_bar_y, 5);
    EXPECT_EQ(m.layout().hp_text_y, 5);
}

// "hp 50 100 20 40 10 30": bars filled to one half, one half and one third
// in their colours, with the numbers in the long labels.
TEST(status_display_render, hp_record_fills_the_bars_in_their_colours)
{
    drawn_panel p(1000, 21, true, true, false);
    EXPECT_TRUE(p.model.parse_hp("50 100 20 40 10 30"));
    p.draw();
    // bar width 150, bars at x 10, 256, 514, rows 5 to 14
    struct bar {
        int x, fill;
        rgb_color fill_color, edge_color;
    } bars[] = {{10, 75, hp_fill, hp_edge}, {256, 75, mana_fill, mana_edge}, {514, 50, move_fill, move_edge}};
    for (const bar &b : bars) {
        SCOPED_TRACE(b.x);
        EXPECT_EQ(p.surface.GetPixel(b.x, 7), b.fill_color);
        EXPECT_EQ(p.surface.GetPixel(b.x + b.fill - 1, 12), b.fill_color);
        EXPECT_EQ(p.surface.GetPixel(b.x + b.fill, 12), color_black);
        EXPECT_EQ(p.surface.GetPixel(b.x, 5), b.edge_color);
        EXPECT_EQ(p.surface.GetPixel(b.x, 14), b.edge_color);
        EXPECT_EQ(p.surface.GetPixel(b.x + b.fill - 1, 5), color_black);  // the fill's last column
        EXPECT_EQ(p.surface.GetPixel(b.x + b.fill, 10), color_white);     // middle line
        EXPECT_EQ(p.surface.GetPixel(b.x - 1, 4), color_white);           // frame
        EXPECT_EQ(p.surface.GetPixel(b.x + 150, 15), color_white);
    }
    EXPECT_TRUE(p.text_at(" hp:  50/100", 161, 5));
    EXPECT_TRUE(p.text_at(" mana:  20/40", 407, 5));
    EXPECT_TRUE(p.text_at(" move:  10/30", 665, 5));
    // No tick on the hp bar: 100 is not below the maximum.
    for (int x = 10; x < 160; x++)
        EXPECT_EQ(p.surface.GetPixel(x, 4), color_black) << x;
}

TEST(status_display_render, labels_in_each_mode)
{
    struct row {
        int width;
        const char *hp, *mana, *move, *exp;
        int hp_label_x, mana_label_x, move_label_x, exp_label_x;
    } rows[] = {
        {1000, " hp: 250/400", " mana:   7/90", " move:-120/110", " exp: 98%", 161, 407, 665, 923},
        {600, " hp: 250/400", " mn:   7/90", " mv:-120/110", " xp: 98%", 79, 231, 383, 535},
        {480, " hp: 250", " mn:   7", " mv:-120", " xp: 98%", 67, 183, 299, 415},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.width);
        drawn_panel p(r.width, 21, true, true, false);
        p.model.parse_hp("250 400 7 90 -120 110");
        p.model.parse_xpp("123 987");
        p.draw();
        EXPECT_TRUE(p.text_at(r.hp, r.hp_label_x, 5));
        EXPECT_TRUE(p.text_at(r.mana, r.mana_label_x, 5));
        EXPECT_TRUE(p.text_at(r.move, r.move_label_x, 5));
        EXPECT_TRUE(p.text_at(r.exp, r.exp_label_x, 5));
    }
    // Mode 3: no labels at all, only bars and frames.
    drawn_panel p(300, 21, true, true, false);
    p.model.parse_hp("250 400 7 90 -120 110");
    p.draw(0);
    for (int y = 0; y < 21; y++)
        for (int x = 0; x < 300; x++) {
            rgb_color c = p.surface.GetPixel(x, y);
            ASSERT_FALSE(c != color_black && c != color_white && c != hp_fill && c != hp_edge &&
                         c != mana_fill && c != mana_edge)
                << x << "," << y << " " << color_text(c);
        }
}

// "hp 250 400": ticks at 100, 200 and 300; the first two in the filled
// part (dots above and below), the third in the empty part (white tick).
TEST(status_display_render, tick_marks_on_both_sides_of_the_value)
{
    drawn_panel p(1000, 21, true, false, false);
    // three columns: bar width 222, hp at x 10
    p.model.parse_hp("250 400 1 1 1 1");
    p.draw(0);
    // ticks at 10 + 222 k / 400 = 65, 121, 176; the fill ends at 10 + 138
    for (int x : {65, 121}) {
        EXPECT_EQ(p.surface.GetPixel(x, 4), hp_edge) << x;
        EXPECT_EQ(p.surface.GetPixel(x, 16), hp_fill) << x;
        EXPECT_EQ(p.surface.GetPixel(x, 9), hp_fill) << x;
    }
    EXPECT_EQ(p.surface.GetPixel(176, 4), color_black);
    EXPECT_EQ(p.surface.GetPixel(176, 16), color_black);
    EXPECT_EQ(p.surface.GetPixel(176, 9), color_white);
    EXPECT_EQ(p.surface.GetPixel(176, 11), color_white);
    EXPECT_EQ(p.surface.GetPixel(175, 9), color_black);
    EXPECT_EQ(p.surface.GetPixel(177, 11), color_black);
    // Nothing else above or below the bar.
    for (int x = 10; x < 232; x++)
        if (x != 65 && x != 121) {
            EXPECT_EQ(p.surface.GetPixel(x, 16), color_black) << x;
        }
}

TEST(status_display_render, huge_maxima_draw_a_tick_per_column_at_most)
{
    drawn_panel p(1000, 21, true, false, false);
    p.model.parse_hp("2147483647 2147483647 -5 -2147483648 99999999999 1");
    auto start = std::chrono::steady_clock::now();
    p.draw(0);
    // The bar is full, so every tick is a pair of dots; the drawing covers
    // the bar's columns only.
    EXPECT_EQ(p.surface.GetPixel(10, 4), hp_edge);
    EXPECT_EQ(p.surface.GetPixel(231, 4), hp_edge);
    EXPECT_EQ(p.surface.GetPixel(231, 16), hp_fill);
    EXPECT_EQ(p.surface.GetPixel(232, 4), color_white);  // the frame line at the right
    EXPECT_EQ(p.surface.GetPixel(233, 4), color_black);
    EXPECT_EQ(p.surface.GetPixel(9, 4), color_white);  // the frame line, no tick
    // mana -5 of a negative maximum: empty; move over its maximum: full
    EXPECT_EQ(p.surface.GetPixel(p.model.layout().mana_x, 10), color_white);
    EXPECT_EQ(p.surface.GetPixel(p.model.layout().move_x + 221, 7), move_fill);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(status_display_records, hp_words_are_stored_as_they_come)
{
    xirr_status_display_model m;
    EXPECT_EQ(m.value(m.hp), -1);
    EXPECT_EQ(m.value(m.hp_max), 1);
    // Missing words: stored so far, no redraw.
    EXPECT_FALSE(m.parse_hp("30 60 7"));
    EXPECT_EQ(m.value(m.hp), 30);
    EXPECT_EQ(m.value(m.mana), 7);
    EXPECT_EQ(m.value(m.mana_max), 1);
    EXPECT_FALSE(m.parse_hp(""));
    // Non-numbers read as 0, digits lead, the rest of a word is ignored.
    EXPECT_TRUE(m.parse_hp("abc 60x +7 -8 99999999999 -99999999999 junk"));
    EXPECT_EQ(m.value(m.hp), 0);
    EXPECT_EQ(m.value(m.hp_max), 60);
    EXPECT_EQ(m.value(m.mana), 7);
    EXPECT_EQ(m.value(m.mana_max), -8);
    EXPECT_EQ(m.value(m.move), 2147483647);
    EXPECT_EQ(m.value(m.move_max), -2147483647 - 1);
    // The same six again: nothing changed, no redraw.
    EXPECT_FALSE(m.parse_hp("0 60 7 -8 99999999999 -99999999999"));
}

TEST(status_display_records, xpp_sorts_and_labels)
{
    drawn_panel p(300, 21, false, true, false);
    EXPECT_TRUE(p.model.parse_xpp("123 987"));
    EXPECT_EQ(p.model.exp_value(0), 987);
    EXPECT_EQ(p.model.exp_value(1), 123);
    EXPECT_EQ(p.model.exp_value(2), 0);
    EXPECT_FALSE(p.model.parse_xpp("987 123"));  // unchanged
    p.draw(0);
    EXPECT_TRUE(p.text_at(" exp: 98%", 211, 5));
    // bar width 200: fills 197 (c 48, rows 5..14) and 24 (c 80) on top
    EXPECT_EQ(p.surface.GetPixel(10, 5), rgb_color(176, 0, 176));
    EXPECT_EQ(p.surface.GetPixel(33, 9), rgb_color(80, 0, 80));
    EXPECT_EQ(p.surface.GetPixel(34, 9), rgb_color(48, 0, 48));
    EXPECT_EQ(p.surface.GetPixel(206, 14), rgb_color(144, 0, 144));
    EXPECT_EQ(p.surface.GetPixel(207, 10), color_white);  // middle line of the frame
    p.model.parse_xpp("1000 5 6 7 8 9 10 11 12 13");
    p.draw(0);
    EXPECT_TRUE(p.text_at(" exp: FULL", 211, 5));
    // Hidden exp bar: values are kept but no redraw is asked for.
    p.model.set_show_flags(true, false, false);
    EXPECT_FALSE(p.model.parse_xpp("1"));
    EXPECT_EQ(p.model.exp_value(0), 1);
}

TEST(status_display_records, enemy_name_and_health)
{
    drawn_panel p(700, 42, true, false, true);
    int wants = p.model.parse_enemyhp("64 a grumpy goose\nsecond line");
    EXPECT_EQ(wants, xirr_status_display_model::enemy_repaint |
                         xirr_status_display_model::enemy_check_visibility);
    EXPECT_STREQ(p.model.enemy_name(), "a grumpy goose");
    EXPECT_EQ(p.model.enemy_health(), 64);
    // Same name and health: only the visibility check.
    EXPECT_EQ(p.model.parse_enemyhp("64 a grumpy goose"), xirr_status_display_model::enemy_check_visibility);
    EXPECT_EQ(p.model.parse_enemyhp("50 a grumpy goose"),
              xirr_status_display_model::enemy_repaint | xirr_status_display_model::enemy_check_visibility);
    // A health without a name: stored, nothing else.
    EXPECT_EQ(p.model.parse_enemyhp("20"), 0);
    EXPECT_EQ(p.model.enemy_health(), 20);
    p.draw(0);
    const status_display_layout &l = p.model.layout();
    // bar width 122 at (10, 5): 20 % fills 24 columns
    EXPECT_EQ(p.surface.GetPixel(10, 7), enemy_fill);
    EXPECT_EQ(p.surface.GetPixel(10, 5), enemy_edge);
    EXPECT_EQ(p.surface.GetPixel(33, 7), enemy_fill);
    EXPECT_EQ(p.surface.GetPixel(34, 7), color_black);
    EXPECT_TRUE(p.text_at(" a grumpy goose", l.hp_x + l.bar_width + 1, l.top_text_y));
    // Empty: "(no enemy)" and an empty bar.
    EXPECT_EQ(p.model.parse_enemyhp(""), xirr_status_display_model::enemy_repaint);
    p.draw(0);
    EXPECT_STREQ(p.model.enemy_name(), "(no enemy)");
    EXPECT_TRUE(p.text_at(" (no enemy)", l.hp_x + l.bar_width + 1, l.top_text_y));
    EXPECT_EQ(p.surface.GetPixel(10, 7), color_black);
    EXPECT_EQ(p.surface.GetPixel(10, 10), color_white);
}

TEST(status_display_records, overlong_name_is_cut_and_stays_inside)
{
    drawn_panel p(700, 42, true, false, true);
    std::string payload = "50 " + std::string(15000, 'N');
    p.model.parse_enemyhp(payload.c_str());
    EXPECT_EQ(std::string(p.model.enemy_name()).size(), 5999u);
    p.draw();
    EXPECT_EQ(p.surface.GetWidth(), 700);
}

TEST(status_display_records, reset_returns_every_value_to_unknown)
{
    xirr_status_display_model m;
    m.parse_hp("1 2 3 4 5 6");
    m.parse_xpp("500");
    m.parse_enemyhp("50 rat");
    m.reset();
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(m.value(i), i % 2 ? 1 : -1);
    EXPECT_EQ(m.exp_value(0), 0);
    EXPECT_STREQ(m.enemy_name(), "(no enemy)");
    EXPECT_EQ(m.enemy_health(), -1);
}

TEST(status_display_tooltips, bars_include_their_right_and_bottom_edge)
{
    test_font font;
    xirr_status_display_model m;
    m.set_show_flags(true, true, true);
    m.relayout(font, 700, 42);  // three columns, bar width 122, rows at 5 and 26, height 10
    const status_display_layout &l = m.layout();
    struct row {
        int x, y;
        const char *tip;
    } rows[] = {
        {10, 26, "Your current health."},
        {10 + 122, 36, "Your current health."},
        {9, 26, nullptr},
        {10, 37, nullptr},
        {l.mana_x, 30, "Your current mana."},
        {l.move_x + 5, 30, "Your current movement."},
        {10, 5, "Your current enemy's health."},
        {l.exp_x + 1, 6, "Your accumulated experience towards your next level."},
        {l.exp_x + 1, 20, nullptr},
    };
    for (const row &r : rows) {
        const char *tip = m.tooltip_at(r.x, r.y);
        EXPECT_STREQ(tip ? tip : "(none)", r.tip ? r.tip : "(none)") << r.x << "," << r.y;
    }
    m.set_show_flags(false, true, true);
    EXPECT_EQ(m.tooltip_at(10, 26), nullptr);
}

TEST(status_display_render, edges_and_blink)
{
    drawn_panel p(40, 21, false, false, false);
    p.draw(15);
    EXPECT_EQ(p.surface.GetPixel(0, 10), color_white);
    EXPECT_EQ(p.surface.GetPixel(1, 10), color_grey128);
    EXPECT_EQ(p.surface.GetPixel(39, 10), color_white);
    EXPECT_EQ(p.surface.GetPixel(20, 0), color_white);
    EXPECT_EQ(p.surface.GetPixel(20, 20), color_white);
    p.blink.start();  // 16 steps left: black
    p.draw(8);
    EXPECT_EQ(p.surface.GetPixel(0, 10), color_black);
    EXPECT_EQ(p.surface.GetPixel(20, 0), color_black);
    p.blink.advance(200);  // 15: white, the top edge added
    p.draw(8);
    EXPECT_EQ(p.surface.GetPixel(1, 10), color_white);
    EXPECT_EQ(p.surface.GetPixel(20, 0), color_white);
    EXPECT_EQ(p.surface.GetPixel(20, 20), color_black);
}

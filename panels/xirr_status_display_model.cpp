/*
 * Holds the values of the hp, xpp and enemyhp records, lays the bars out for the panel size, font
 * and show flags, and draws and hit-tests them from that layout. The parsers report whether a
 * repaint is needed. render and tooltip_at only read layout_, so relayout must run after the flags
 * or the size change. Label mode 3 drops every label.
 */
#include "panels/xirr_status_display_model.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "draw/xirr_bitmap.h"
#include "draw/xirr_glyph_font.h"
#include "panels/status_panel_edges.h"
#include "support/numbers.h"
#include "support/words.h"

// Rows 0 to 2 follow the value pairs of values_ in hp, mana, move order; row 3 is the enemy bar.
const status_bar_colors status_value_bar_colors[4] = {
    {rgb_color(128, 0, 0), rgb_color(255, 32, 32)},     // hp
    {rgb_color(0, 64, 160), rgb_color(64, 96, 255)},    // mana
    {rgb_color(160, 160, 0), rgb_color(255, 255, 64)},  // move
    {rgb_color(128, 64, 32), rgb_color(255, 128, 64)},  // enemy
};

namespace {

const char *const no_enemy = "(no enemy)";

// A word's number: optional sign and leading digits; 0 without digits.
int word_number(const char *word)
{
    int value = 0;
    parse_int(word, &value);
    return value;
}

// The next word of a record, or null when the payload has run out.
const char *following_word(const char *word)
{
    // Null-safe, so parse loops can keep stepping after the payload runs out.
    return word ? next_arg(word) : nullptr;
}

int text_width(const xirr_glyph_font &font, const char *text, int *height)
{
    int width = 0;
    // Returns the width; the height goes out through height.
    glyph_text_extent(&font, text, &width, height);
    return width;
}

// The labels reserved per mode, in column order hp, mana, move, exp.
const char *const reserved_labels[3][4] = {
    {" hp:0000/0000   ", " mana:0000/0000   ", " move:0000/0000   ", " exp: FULL "},
    {" hp:0000/0000 ", " mn:0000/0000 ", " mv:0000/0000 ", " xp: FULL"},
    {" hp:0000  ", " mn:0000  ", " mv:0000  ", nullptr},  // exp keeps its mode-1 width
};

bool inside(int x, int y, int left, int top, int width, int height)
{
    // The edges are inclusive, so a bar w pixels wide is hit over w + 1 columns.
    return x >= left && x <= left + width && y >= top && y <= top + height;
}

}  // namespace

void xirr_status_display_model::reset()
{
    // values_ holds (value, maximum) pairs, set here to value -1 with maximum 1.
    for (int i = 0; i < value_count; i += 2) {
        values_[i] = -1;
        values_[i + 1] = 1;
    }
    std::fill(exp_values_, exp_values_ + exp_count, 0);
    enemy_name_.set(no_enemy);
    enemy_health_ = -1;
}

bool xirr_status_display_model::parse_hp(const char *payload)
{
    bool changed = false;
    const char *word = payload;
    for (int i = 0; i < value_count; i++) {
        // Fewer words than values returns false, so no repaint is asked for.
        if (!word || !*word)
            return false;
        int v = word_number(word);
        changed = changed || v != values_[i];
        values_[i] = v;
        word = following_word(word);
    }
    return changed;
}

bool xirr_status_display_model::parse_xpp(const char *payload)
{
    bool changed = false;
    // An empty payload zeroes every experience value.
    const char *word = payload && *payload ? payload : nullptr;
    for (int i = 0; i < exp_count; i++) {
        int v = word ? word_number(word) : 0;
        changed = changed || v != exp_values_[i];
        exp_values_[i] = v;
        word = following_word(word);
    }
    // Sorted largest first; draw_exp_bar relies on this to stop at the first zero.
    std::sort(exp_values_, exp_values_ + exp_count, std::greater<int>());
    // A change to a hidden bar needs no repaint.
    return changed && show_exp_bar;
}

bool xirr_status_display_model::clear_enemy()
{
    enemy_health_ = -1;
    enemy_name_.set(no_enemy);
    // A repaint is wanted only when the enemy bar is shown.
    return show_enemy_bar;
}

int xirr_status_display_model::parse_enemyhp(const char *payload)
{
    if (!payload || !*payload)
        return clear_enemy() ? enemy_repaint : 0;
    int old_health = enemy_health_;
    // Health is stored before the name is checked, so a record without a name still updates it but
    // asks for nothing.
    enemy_health_ = word_number(payload);
    const char *name = next_arg(payload);
    if (!name)
        return 0;
    int wants = enemy_check_visibility;
    fixed_text line;
    line.assign_line(name);
    // For example, "75 goblin" after "80 goblin" has the same name and a new health, which gives a
    // repaint plus the visibility check.
    if (std::strcmp(line.c_str(), enemy_name_.c_str()) != 0) {
        enemy_name_.set(line.c_str());
        wants |= enemy_repaint;
    } else if (old_health != enemy_health_) {
        wants |= enemy_repaint;
    }
    return wants;
}

void xirr_status_display_model::set_show_flags(bool hp_bars, bool exp_bar, bool enemy_bar)
{
    show_hp_bars = hp_bars;
    show_exp_bar = exp_bar;
    show_enemy_bar = enemy_bar;
}

// --- layout --------------------------------------------------------------

// Label modes 0 to 2 while the bars stay wider than a tenth (four columns)
// or a seventh (three) of the panel; no labels otherwise.
void xirr_status_display_model::fit_labels(const xirr_glyph_font &font, int width, int columns)
{
    status_display_layout &l = layout_;
    int threshold = columns == 4 ? width / 10 : width / 7;
    // label_width is kept across modes, so a null reserved label reuses the previous mode's width.
    int label_width[4] = {0, 0, 0, 0};
    for (int mode = 0; mode < 3; mode++) {
        int sum = 0;
        for (int c = 0; c < columns; c++) {
            if (reserved_labels[mode][c])
                label_width[c] = text_width(font, reserved_labels[mode][c], &text_height_);
            sum += label_width[c];
        }
        l.label_mode = mode;
        // For example, width 800 with four columns gives threshold 80. Labels summing 500 leave
        // (800-500-20)/4 = 70, which is too narrow, while labels summing 400 in the next mode
        // leave 95, which is taken.
        l.bar_width = (width - sum - 20) / columns;
        if (threshold < l.bar_width) {
            l.hp_x = 10;
            // Each column starts after the previous bar and its label; the 10 on the first column
            // is the left margin.
            l.mana_x = l.bar_width + label_width[0] + 10;
            l.move_x = l.mana_x + l.bar_width + label_width[1];
            l.exp_x = columns == 4 ? l.move_x + l.bar_width + label_width[2] : l.move_x;
            return;
        }
    }
    l.label_mode = 3;
    // With no labels, bars are 10 pixels apart and at least 15 wide. Width 250 with three columns
    // gives bars 66 wide.
    l.bar_width = std::max((width - 50) / columns, 15);
    l.hp_x = 10;
    l.mana_x = l.bar_width + 20;
    l.move_x = 2 * l.bar_width + 30;
    l.exp_x = columns == 4 ? 3 * l.bar_width + 40 : l.move_x;
}

void xirr_status_display_model::place_rows(int height, int text_height)
{
    status_display_layout &l = layout_;
    if (show_hp_bars && show_enemy_bar) {
        // Two rows, with the enemy on top and hp below: height 42 gives bars 10 high at y 5 and y
        // 26.
        l.bar_height = height / 4;
        l.hp_bar_y = height / 8 + height / 2;
        l.top_bar_y = height / 8;
        l.top_text_y = (height / 2 - text_height) / 2;
        l.hp_text_y = l.top_text_y + height / 2;
        return;
    }
    // One row: height 21 gives a bar 10 high at y 5, with the text centred.
    l.bar_height = height / 2;
    l.hp_bar_y = l.top_bar_y = height / 4;
    l.hp_text_y = l.top_text_y = (height - text_height) / 2;
}

void xirr_status_display_model::relayout(const xirr_glyph_font &font, int width, int height)
{
    // Because each relayout starts from a fresh layout, any field a path does not set stays at its
    // default.
    layout_ = status_display_layout();
    // There is a fourth column only for hp and exp without the enemy. With the enemy shown, exp
    // takes the move column's x on the top row.
    bool four = show_hp_bars && show_exp_bar && !show_enemy_bar;
    bool exp_only = show_exp_bar && !show_hp_bars && !show_enemy_bar;
    if (exp_only) {
        layout_.exp_x = 10;
        layout_.bar_width = 2 * width / 3;
        layout_.label_mode = 0;
        // Measured only for the text height that place_rows uses.
        text_width(font, " exp:FULL ", &text_height_);
    } else {
        fit_labels(font, width, four ? 4 : 3);
    }
    place_rows(height, text_height_);
}

// --- drawing -------------------------------------------------------------

void xirr_status_display_model::draw_labels(xirr_bitmap &s, const xirr_glyph_font &font) const
{
    const status_display_layout &l = layout_;
    char text[80];
    // Each label starts one pixel to the right of its bar.
    int after = l.bar_width + 1;
    if (show_hp_bars) {
        static const char *const formats[3][3] = {
            {" hp:%4d/%d", " mana:%4d/%d", " move:%4d/%d"},
            {" hp:%4d/%d", " mn:%4d/%d", " mv:%4d/%d"},
            {" hp:%4d", " mn:%4d", " mv:%4d"},
        };
        const int xs[3] = {l.hp_x, l.mana_x, l.move_x};
        for (int c = 0; c < 3; c++) {
            // The label mode, 0 to 2, picks the format row; render skips this step in mode 3.
            snprintf(text, sizeof text, formats[l.label_mode][c], values_[2 * c], values_[2 * c + 1]);
            s.DrawTextTransparent(font, text, xs[c] + after, l.hp_text_y, color_white);
        }
    }
    if (show_exp_bar) {
        const char *word = l.label_mode == 0 ? "exp" : "xp";
        // Experience is counted out of 1000: 456 shows 45%, 1000 or more shows FULL, and a
        // negative value shows 0%.
        long long percent = std::max(0LL, exp_values_[0] * 100LL / 1000);
        if (percent < 100)
            snprintf(text, sizeof text, " %s: %d%%", word, static_cast<int>(percent));
        else
            snprintf(text, sizeof text, " %s: FULL", word);
        // With the enemy shown, exp sits on the top row beside it.
        int y = show_enemy_bar ? l.top_text_y : l.hp_text_y;
        s.DrawTextTransparent(font, text, l.exp_x + after, y, color_white);
    }
}

namespace {

// The tick marks of a bar at every hundred below the maximum: a white tick
// across the middle where the value has not reached it, a dot above and
// below where it has.  Ticks are gathered per pixel column, so a huge
// maximum costs no more than the bar's width.
void draw_ticks(xirr_bitmap &s, int x, int y, int w, int h, int value, int maximum,
                const status_bar_colors &c)
{
    if (w < 1 || maximum <= 100)
        return;
    long long max = maximum;
    int mid = y + h / 2;
    for (long long column = 0; column <= w;) {
        // first is the smallest value whose tick lands on this column or later, rounded up to a
        // multiple of 100 and never below 100.
        long long first = (column * max + w - 1) / w;  // first k on this column or right of it
        first = std::max(100LL, (first + 99) / 100 * 100);
        if (first >= max)
            return;
        // Jump to the column of that tick; last is the highest multiple of 100 on the same column.
        // For example, with w 50 and maximum 1000, tick 100 falls on column 5, next_column_k is
        // 120, and so last is 100.
        column = first * w / max;
        long long next_column_k = ((column + 1) * max + w - 1) / w;
        long long last = std::min(next_column_k, max) - 1;
        last = last / 100 * 100;
        int tx = static_cast<int>(x + column);
        // One column can hold many ticks. With maximum 100000 and w 50, column 0 covers 100 to
        // 1900, so a value of 1000 gets both the dots and the white tick.
        if (value >= first) {
            s.SetPixel(tx, y - 1, c.edge);
            s.SetPixel(tx, y + h + 1, c.fill);
        }
        if (value < last)
            s.DrawLine(tx, mid + 1, tx, mid - 1, color_white);
        // Stepping past this column means each column is visited at most once.
        column++;
    }
}

}  // namespace

void xirr_status_display_model::draw_hp_bars(xirr_bitmap &s) const
{
    const status_display_layout &l = layout_;
    const int xs[3] = {l.hp_x, l.mana_x, l.move_x};
    for (int c = 0; c < 3; c++) {
        int value = values_[2 * c];
        int maximum = values_[2 * c + 1];
        const status_bar_colors &colors = status_value_bar_colors[c];
        // The ticks are drawn after the bar, so they lie over its fill.
        s.DrawValueBar(xs[c], l.hp_bar_y, l.bar_width, l.bar_height,
                       bar_fill_width(l.bar_width, value, maximum), colors.fill, colors.edge);
        draw_ticks(s, xs[c], l.hp_bar_y, l.bar_width, l.bar_height, value, maximum, colors);
    }
}

// Longest track first, so shorter, lighter fills lie on top of it.
void xirr_status_display_model::draw_exp_bar(xirr_bitmap &s) const
{
    const status_display_layout &l = layout_;
    int y = l.top_bar_y;
    s.DrawBarFrame(l.exp_x, y, l.bar_width, l.bar_height);
    for (int i = 0; i < exp_count && exp_values_[i] != 0; i++) {
        // Shades brighten track by track: track 0 fills at 48 with edges at 144, track 4 fills at
        // 176 with edges at 255, and fills are capped at 192.
        int c = std::min(i * 32 + 48, 192);
        int e = c > 159 ? 255 : c + 96;
        int w = bar_fill_width(l.bar_width, exp_values_[i], 1000);
        // A track with no width draws nothing.
        if (w <= 0)
            continue;
        int right = l.exp_x + w - 1;
        int bottom = y + l.bar_height - 1;
        s.DrawFilledRectangle(l.exp_x, y, right, bottom, rgb_color(c, 0, c));
        s.DrawLine(l.exp_x, y, right, y, rgb_color(e, 0, e));
        s.DrawLine(l.exp_x, bottom, right, bottom, rgb_color(e, 0, e));
    }
}

void xirr_status_display_model::render(xirr_bitmap &s, const xirr_glyph_font &font, int width,
                                       int height, int edge_flags,
                                       const xirr_flash_ticker &blink) const
{
    const status_display_layout &l = layout_;
    s.Clear(color_black);
    // Here the edges are drawn first, so bars and text may cover them.
    draw_status_edges(s, width, height, edge_flags, blink);
    if (l.label_mode < 3)
        draw_labels(s, font);
    if (show_enemy_bar) {
        // The enemy's name follows its bar on the top row, after a space.
        fixed_text name(" ");
        name.append(enemy_name_.c_str());
        s.DrawTextTransparent(font, name.c_str(), l.hp_x + l.bar_width + 1, l.top_text_y, color_white);
    }
    if (show_hp_bars)
        draw_hp_bars(s);
    if (show_enemy_bar) {
        const status_bar_colors &c = status_value_bar_colors[3];
        s.DrawValueBar(l.hp_x, l.top_bar_y, l.bar_width, l.bar_height,
                       bar_fill_width(l.bar_width, enemy_health_, 100), c.fill, c.edge);
    }
    if (show_exp_bar)
        draw_exp_bar(s);
}

const char *xirr_status_display_model::tooltip_at(int x, int y) const
{
    const status_display_layout &l = layout_;
    int w = l.bar_width;
    int h = l.bar_height;
    // The hp row is tested first. In a single row, the other bars sit at different x positions.
    if (show_hp_bars) {
        if (inside(x, y, l.hp_x, l.hp_bar_y, w, h))
            return "Your current health.";
        if (inside(x, y, l.mana_x, l.hp_bar_y, w, h))
            return "Your current mana.";
        if (inside(x, y, l.move_x, l.hp_bar_y, w, h))
            return "Your current movement.";
    }
    // The enemy bar occupies the hp column of the top row.
    if (show_enemy_bar && inside(x, y, l.hp_x, l.top_bar_y, w, h))
        return "Your current enemy's health.";
    if (show_exp_bar && inside(x, y, l.exp_x, l.top_bar_y, w, h))
        return "Your accumulated experience towards your next level.";
    return nullptr;
}

/*
 * Holds the group members parsed from a "group" record and draws them. parse_group reads one
 * member per line: six numbers, then a name whose leading '.' or '-' marks a shorter two-bar row.
 * measure sets the plain and marked row heights from the font, and needed_height, render and
 * tooltip_at all walk the rows with those heights, so the panel size, the picture and the pointer
 * lookup agree. Dashed members sit below a separator that is drawn only when someone precedes
 * them.
 */
#include "panels/xirr_group_display_model.h"

#include <algorithm>
#include <cstring>

#include "draw/xirr_bitmap.h"
#include "draw/xirr_glyph_font.h"
#include "panels/status_panel_edges.h"
#include "support/debug_log.h"
#include "support/numbers.h"

namespace {

// A bar's main colour and the brighter colour of its top line.
struct bar_colors {
    rgb_color fill;
    rgb_color edge;
};
// hp, mana, move.
const bar_colors group_bar_colors[3] = {
    {rgb_color(160, 0, 0), rgb_color(255, 64, 128)},
    {rgb_color(0, 64, 160), rgb_color(64, 128, 255)},
    {rgb_color(192, 192, 0), rgb_color(255, 255, 128)},
};

bool is_line_end(const char *p, const char *end)
{
    return p >= end || *p == '\n' || *p == '\r';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// One bar of a row: boxed (a dark frame at the right and bottom) or open
// (grey ends and a grey middle line).  Normal bars fill from the right with
// what is left; inverted ones fill from the left with what is missing.
void draw_group_bar(xirr_bitmap &s, int x, int y, int w, int h, int value, int maximum,
                    const bar_colors &c, bool open, bool inverted)
{
    int f = bar_fill_width(w, value, maximum);
    if (open)
        s.DrawLine(x + 1, y + h / 2 - 1, x + w - 2, y + h / 2 - 1, color_grey128);
    // Relative to x, with w 35 and f 10 the fill spans columns 25 to 34 normally and 0 to 25
    // inverted.
    if (!inverted) {
        // An empty bar shows no fill at all.
        if (f > 0) {
            s.DrawFilledRectangle(x + w - f, y + 1, x + w - 1, y + h - 2, c.fill);
            s.DrawLine(x + w - f, y, x + w - 1, y, c.edge);
        }
        s.SetPixel(x + w - f, y, color_black);
        if (open) {
            s.SetPixel(x + w - f, y + h - 2, color_black);
        } else {
            s.DrawLine(x + w, y - 1, x + w, y + h - 1, color_grey64);
            s.DrawLine(x + 1, y + h - 1, x + w - 1, y + h - 1, color_grey64);
        }
    } else {
        int e = x + w - f;
        if (x < e) {
            s.DrawFilledRectangle(x, y + 1, e, y + h - 2, c.fill);
            s.DrawLine(x, y, e, y, c.edge);
        }
        s.SetPixel(e, y, color_black);
        if (open) {
            s.SetPixel(x, y + h - 2, color_black);
        } else {
            s.DrawLine(x - 1, y, x - 1, y + h - 1, color_grey64);
            s.DrawLine(x, y + h - 1, x + w - 1, y + h - 1, color_grey64);
        }
    }
    if (open) {
        s.DrawLine(x, y - 1, x, y + h - 1, color_grey128);
        s.DrawLine(x + w, y - 1, x + w, y + h - 1, color_grey128);
    }
}

}  // namespace

void xirr_group_display_model::measure(const xirr_glyph_font &font)
{
    // Row heights follow the height of a sample text: a height of 14 gives plain rows of 22 and
    // marked rows of 12.
    int t = 0;
    glyph_text_extent(&font, "Abcdefg", nullptr, &t);
    // A font without glyphs still leaves rows a pixel high.
    plain_height_ = std::max(2 * t - 6, 1);
    marked_height_ = std::max(t - 2, 1);
}

// Six numbers, each starting with a digit or a sign and a digit, then the
// name part up to the end of the line.
bool xirr_group_display_model::parse_line(const char *&p, const char *end, xirr_group_member &out) const
{
    int *values[6] = {&out.hp, &out.hp_max, &out.mana, &out.mana_max, &out.move, &out.move_max};
    for (int i = 0; i < 6; i++) {
        while (p < end && (*p == ' ' || *p == '\t'))
            p++;
        // A sign counts only when a digit follows it; a lone '-' or '+' fails the line.
        bool sign = p < end && (*p == '-' || *p == '+');
        const char *digit = sign ? p + 1 : p;
        if (digit >= end || !is_digit(*digit)) {
            if (debug_level >= log_warnings)
                debug_log("xirr_group_display::parse_update_line() - bad value at offset %d.\n", i);
            return false;
        }
        // parse_int stops at the first byte that is not a digit, and the
        // payload always ends in a zero byte.
        parse_int(p, values[i]);
        // Skips the rest of the token, so text after the digits, as in "12abc", is passed over.
        while (p < end && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r')
            p++;
    }
    while (p < end && (*p == ' ' || *p == '\t'))
        p++;
    const char *name = p;
    // A marked name loses its leading mark and one trailing '.' or '-': ".Bob." gives Bob.
    if (p < end && (*p == '.' || *p == '-')) {
        out.marker = *p == '.' ? xirr_group_member::dotted : xirr_group_member::dashed;
        name = ++p;
        while (!is_line_end(p, end))
            p++;
        const char *name_end = p;
        if (name_end > name && (name_end[-1] == '.' || name_end[-1] == '-'))
            name_end--;
        out.name.assign(name, std::min<size_t>(name_end - name, max_name));
    } else {
        out.marker = xirr_group_member::plain;
        while (p < end && *p != '\n')
            p++;
        out.name.assign(name, std::min<size_t>(p - name, max_name));
    }
    // On to the next line.
    while (p < end && *p != '\n')
        p++;
    if (p < end)
        p++;
    return true;
}

int xirr_group_display_model::parse_group(const char *payload, int length)
{
    members_.clear();
    if (!payload || length <= 0)
        return 0;
    // The text ends at the first zero byte within length, if there is one.
    const char *end = payload + strnlen(payload, static_cast<size_t>(length));
    const char *p = payload;
    while (p < end) {
        xirr_group_member m;
        // The first malformed line stops parsing; members already read are kept.
        if (!parse_line(p, end, m))
            break;
        members_.push_back(std::move(m));
    }
    return static_cast<int>(members_.size());
}

int xirr_group_display_model::needed_height() const
{
    int plain = 0, marked = 0;
    for (const xirr_group_member &m : members_)
        (m.marker == xirr_group_member::plain ? plain : marked)++;
    // Each row takes its height plus one pixel, one more closes the frame, and 6 spare pixels go
    // to any marked rows: 3 plain rows of 22 and 2 marked of 12 need 69 + 26 + 1 + 6 = 102.
    return plain * (plain_height_ + 1) + marked * (marked_height_ + 1) + 1 + (marked > 0 ? 6 : 0);
}

void xirr_group_display_model::draw_row(xirr_bitmap &s, const xirr_glyph_font &font,
                                        const xirr_group_member &m, int x, int y, int w, int h,
                                        group_bar_mode mode, bool inverted) const
{
    bool vertical = mode == group_bar_mode::vertical;
    // Bar width is nearly half the row in vertical mode and a third otherwise, where three bars
    // sit side by side: w 118 gives 47 vertical and 35 otherwise.
    int b = std::max(vertical ? (w - 3) * 7 / 16 - 3 : (w - 3) / 3 - 3, 1);
    int tw = 0, th = 0;
    glyph_text_extent(&font, m.name.c_str(), &tw, &th);
    int nx = 0, ny = y;
    // Vertical rows put the name right of the bar column, centred; plain horizontal rows put it at
    // the right edge at the row's top; marked rows right-align it but never over the bars.
    if (vertical) {
        nx = b + 6;
        ny = std::max(y + (h - th) / 2 + 1, 1);
    } else if (m.marker == xirr_group_member::plain) {
        nx = w - tw;
    } else {
        nx = std::max(w - tw, b + 6);
        ny = std::max(y + (h - th) / 2, 1);
    }
    s.DrawTextTransparent(font, m.name.c_str(), nx, ny, color_white);
    const int values[3][2] = {{m.hp, m.hp_max}, {m.mana, m.mana_max}, {m.move, m.move_max}};
    int bx = x + 3;
    if (m.marker != xirr_group_member::plain) {
        int c = std::max((h - 3) / 2, 1);
        int top = std::max(y + 1, 1);
        draw_group_bar(s, bx, top, b, c, m.hp, m.hp_max, group_bar_colors[0], false, inverted);
        draw_group_bar(s, bx, top + c + 1, b, c, m.move, m.move_max, group_bar_colors[2], false,
                       inverted);
    } else if (vertical) {
        int c = std::max((h - 4) / 3, 1);
        int top = std::max(y + 2, 1);
        for (int i = 0; i < 3; i++)
            draw_group_bar(s, bx, top + i * (c + 1), b, c, values[i][0], values[i][1],
                           group_bar_colors[i], false, inverted);
    } else {
        // Plain horizontal rows place three open bars, a quarter row high, side by side near the
        // bottom, b + 3 apart.
        int c = std::max(h / 4, 1);
        int top = std::max(y + h - (3 * c) / 2, 1);
        for (int i = 0; i < 3; i++)
            draw_group_bar(s, bx + i * (b + 3), top, b, c, values[i][0], values[i][1],
                           group_bar_colors[i], true, inverted);
    }
}

void xirr_group_display_model::render(xirr_bitmap &s, const xirr_glyph_font &font,
                                      group_bar_mode mode, bool inverted,
                                      const rgb_color &frame) const
{
    int w = s.GetWidth();
    int h = s.GetHeight();
    s.Clear(color_black);
    int y = 1;
    bool dashed_seen = false;
    for (size_t i = 0; i < members_.size(); i++) {
        const xirr_group_member &m = members_[i];
        // The dashed followers sit apart, under a separator.
        if (m.marker == xirr_group_member::dashed && !dashed_seen) {
            dashed_seen = true;
            // The separator line is drawn only when someone precedes the first dashed member; 3
            // more pixels follow it either way.
            if (i > 0) {
                y += 1;
                s.DrawLine(2, y, w - 3, y, frame);
            }
            y += 3;
        }
        int row = m.marker == xirr_group_member::plain ? plain_height_ : marked_height_;
        draw_row(s, font, m, 1, y, w - 2, row, mode, inverted);
        y += row + 1;
        if (y > h)
            break;
    }
    s.DrawRoundedFrame(frame, w, h);
}

std::string xirr_group_display_model::tooltip_at(int y) const
{
    // Walks the rows from y - 1, widened so that y - 1 cannot overflow.
    long long v = static_cast<long long>(y) - 1;
    bool dashed_seen = false;
    for (const xirr_group_member &m : members_) {
        if (m.marker == xirr_group_member::dashed && !dashed_seen) {
            dashed_seen = true;
            v -= 3;
        }
        if (v < 0)
            break;
        int row = m.marker == xirr_group_member::plain ? plain_height_ : marked_height_;
        // A row covers offsets 0 to its height: with plain rows of 22, y 23 is the first member
        // and y 24 the second.
        if (row >= v)
            return "Status for group member '" + m.name + "'.";
        v -= row + 1;
    }
    return "";
}

/*
 * Keeps the status bar's values from records and pings and lays its items out from the right edge
 * leftwards. It then draws and hit-tests them with that one layout, so render, tooltip_at and
 * unlock_hit all follow the last relayout. parse_skystate also yields the sky state that the
 * window passes on to the sky bar.
 */
#include "panels/xirr_status_bar_model.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "draw/builtin_images.h"
#include "draw/xirr_bitmap.h"
#include "draw/xirr_glyph_font.h"
#include "panels/status_panel_edges.h"
#include "panels/xirr_sky_bar_model.h"
#include "support/debug_log.h"
#include "support/numbers.h"
#include "support/words.h"

// Index i matches icons_[i] and the icon drawn at x = 2 + 18*i.
const char *const status_icon_tooltips[xirr_status_bar_model::icon_count] = {
    "You are not wielding anything.", "You are asleep.", "Spell 'burning hands'",
    "Spell 'shocking grasp'", "Spell 'sickening touch'",
};

namespace {

const rgb_color reset_time_color(191, 191, 191);
const rgb_color sky_time_color(192, 192, 192);

// A signed decimal that must start with a digit, or a sign and a digit.
bool read_signed(const char *word, int *value)
{
    if (!word)
        return false;
    // The sign is skipped only to check that a digit follows; parse_int still reads the whole
    // word, and a nonzero result from it counts as success.
    const char *digits = (*word == '-' || *word == '+') ? word + 1 : word;
    if (*digits < '0' || *digits > '9')
        return false;
    return parse_int(word, value) != 0;
}

}  // namespace

void xirr_status_bar_model::reset()
{
    ping_average_ = 0;
    ping_count_ = 0;
    ping_slot_ = 0;
    time_text_.clear();
    time_color_ = reset_time_color;
    std::fill(icons_, icons_ + icon_count, 0);
}

void xirr_status_bar_model::add_ping(long long ms)
{
    // Each ping is clamped into int range before it is stored, and the slot cycles from 0 to 3.
    pings_[ping_slot_] = static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(ms, INT_MAX)));
    ping_slot_ = (ping_slot_ + 1) % ping_samples;
    ping_count_ = std::min(ping_count_ + 1, ping_samples);
    long long sum = 0;
    // Only the filled slots count. Pings of 100 and 200 average 150, and from the fourth ping on
    // every slot takes part.
    for (int i = 0; i < ping_count_; i++)
        sum += pings_[i];
    ping_average_ = static_cast<int>(sum / ping_count_);
}

bool xirr_status_bar_model::parse_skystate(const char *payload, sky_state *sky)
{
    if (!payload)
        payload = "";
    sky_state s;
    // Up to three leading characters are read as flags: "101" gives outdoors 1, visible 0 and
    // overcast 1.
    int *flags[3] = {&s.outdoors, &s.visible, &s.overcast};
    const char *p = payload;
    // A character other than 0 or 1 is left for the next flag to read.
    for (int *flag : flags) {
        if (*p == '1') {
            *flag = 1;
            p++;
        } else if (*p == '0') {
            p++;
        }
    }
    // Terrain is found with next_arg from the payload's start, not from p, so the length of the
    // flag word does not matter. An empty payload leaves terrain null, and the parse fails.
    const char *terrain = *payload ? next_arg(payload) : nullptr;
    if (!read_signed(terrain, &s.terrain)) {
        if (debug_level >= log_warnings)
            debug_log("xirr_status_bar::update_sky_display() - bad value for terrain field.\n");
        return false;
    }
    const char *minute = next_arg(terrain);
    if (!read_signed(minute, &s.minute)) {
        if (debug_level >= log_warnings)
            debug_log("xirr_status_bar::update_sky_display() - bad value for current_minute.\n");
        return false;
    }
    const char *time = next_arg(minute);
    // The time text and its colour are set only after both numbers parse. A missing time word
    // leaves the text empty.
    time_text_.assign_line(time ? time : "");
    time_color_ = sky_time_color;
    // sky may be null, in which case the parsed state is dropped.
    if (sky)
        *sky = s;
    return true;
}

void xirr_status_bar_model::parse_icons(const char *payload)
{
    bool ended = !payload;
    for (int i = 0; i < icon_count; i++) {
        // No character is read past the terminator, and every icon after it stays off: "10" turns
        // icon 0 on and all the others off.
        ended = ended || payload[i] == 0;
        icons_[i] = !ended && payload[i] == '1';
    }
}

void xirr_status_bar_model::relayout(const xirr_glyph_font &font, int width, int height)
{
    status_bar_layout &l = layout_;
    l.full_width = width;
    l.lock_x = width - lock_width;
    int tw = 0, th = 0;
    // The widths come from sample texts rather than the values shown, so the columns do not move
    // as the values change.
    glyph_text_extent(&font, "00000 ms", &tw, &th);
    l.text_y = (height - th) / 2;
    l.ping_right = l.lock_x - 10;
    l.ping_x = l.ping_right - tw;
    glyph_text_extent(&font, "00:00 pm", &tw, &th);
    l.time_right = l.ping_x - 10;
    l.time_x = l.time_right - tw;
    int sky_end = l.time_x - 10;
    // This branch runs when the sky would be 20 pixels wide or less. For example, width 200 with
    // 48-pixel texts gives sky_end 53, so everything from the time rightwards moves 68 pixels and
    // the sky spans 100 to 121.
    if (sky_end - 100 <= 20) {
        // Too narrow: the sky keeps 21 pixels and the rest moves right.
        int shift = 121 - sky_end;
        sky_end = 121;
        for (int *v : {&l.ping_x, &l.ping_right, &l.time_x, &l.time_right, &l.lock_x, &l.full_width})
            *v += shift;
    }
    l.sky_x = 100;
    l.sky_y = 1;
    l.sky_width = sky_end - 100;
    l.sky_height = std::max(height - 2, 1);
}

void xirr_status_bar_model::render(xirr_bitmap &s, const xirr_glyph_font &font, int width,
                                   int height, bool locked, const xirr_status_icons &images,
                                   int edge_flags, const xirr_flash_ticker &blink) const
{
    const status_bar_layout &l = layout_;
    s.Clear(color_black);
    if (ping_count_ > 0) {
        char text[32];
        // The average appears only after the first ping, right-aligned in five digits.
        snprintf(text, sizeof text, "%5d ms", ping_average_);
        s.DrawTextTransparent(font, text, l.ping_x, l.text_y, color_green);
    }
    int tw = 0;
    s.GetTextExtent(font, time_text_.c_str(), &tw, nullptr);
    s.DrawTextTransparent(font, time_text_.c_str(), l.time_right - tw, l.text_y, time_color_);
    if (locked && images.lock_icon)
        s.DrawBitmapNukeAlpha(*images.lock_icon, l.lock_x, 0);
    for (int i = 0; i < icon_count; i++)
        if (icons_[i] && images.icons[i])
            s.DrawBitmapNukeAlpha(*images.icons[i], 2 + 18 * i, 2);
    // The edges are drawn last, over everything else.
    draw_status_edges(s, width, height, edge_flags, blink);
}

const char *xirr_status_bar_model::tooltip_at(int x, bool locked) const
{
    const status_bar_layout &l = layout_;
    for (int i = 0; i < icon_count; i++)
        if (x >= 2 + 18 * i && x <= 19 + 18 * i)
            return icons_[i] ? status_icon_tooltips[i] : nullptr;
    if (x >= l.ping_x && x <= l.ping_right)
        return "This is the round trip server ping time.\nValues above 500 ms indicate network lag.";
    if (x >= l.time_x && x <= l.time_right)
        return "This is the in-game time of day.";
    // The lock area has a tooltip only while locked, over the same range that unlock_hit uses.
    if (locked && x >= l.lock_x && x <= l.full_width)
        return "Scrolling is locked (click to unlock).";
    return nullptr;
}

bool xirr_status_bar_model::unlock_hit(int x, bool left_down, bool locked) const
{
    return locked && left_down && x >= layout_.lock_x && x <= layout_.full_width;
}

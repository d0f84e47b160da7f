/*
 * Parses colour-flash commands into records of colour segments and steps all records one tick per
 * blend call. parse reads a start colour, then target and duration pairs, puts the record at the
 * front of a list capped at max_flashes, and returns its length in ticks. blend works out each
 * record's colour between its start and its current segment's target, moves the segment on, and
 * combines the records by taking the largest red, green and blue.
 */
#include "text/xirr_color_flash.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "support/debug_log.h"
#include "support/numbers.h"
#include "support/words.h"

rgb_color xirr_color_flash::GetColorFromHexString(const char *text)
{
    // Only the first six characters are read and at least six are needed; a leading "#" fails the
    // hex check and gives black.
    if (!text || strlen(text) <= 5) {
        if (debug_level >= log_warnings)
            debug_log("xirr_textctrl::GetColorFromHexString() - string too short.\n");
        return rgb_color(0, 0, 0);
    }
    int v[6];
    for (int i = 0; i < 6; i++) {
        char c = text[i];
        if (c >= '0' && c <= '9')
            v[i] = c - '0';
        else if (c >= 'a' && c <= 'f')
            v[i] = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v[i] = c - 'A' + 10;
        else {
            if (debug_level >= log_warnings)
                debug_log("xirr_textctrl::GetColorFromHexString() - string doesn't appear to be hex.\n");
            return rgb_color(0, 0, 0);
        }
    }
    // For example "ff8000" gives pairs 15,15 / 8,0 / 0,0, which is (255, 128, 0).
    return rgb_color(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
}

namespace {

// The word at text as a duration (an optional sign and digits); false for
// a missing or non-numeric word.
bool read_duration(const char *text, int *value)
{
    return text && parse_int(text, value);
}

const char *skip_blanks(const char *text)
{
    while (text && (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r'))
        text++;
    // Null at the end of the text ends the word chain, so the loop in parse stops there.
    return text && *text ? text : nullptr;
}

const char *next_word(const char *text)
{
    return text ? next_arg(text) : nullptr;
}

} // namespace

int xirr_color_flash::parse(const char *arguments)
{
    const char *p = skip_blanks(arguments);
    // A bad colour gives black but does not stop parsing; only a bad first duration rejects the
    // command.
    rgb_color start = GetColorFromHexString(p);
    p = next_word(p);
    rgb_color target = GetColorFromHexString(p);
    p = next_word(p);
    int duration;
    if (!read_duration(p, &duration)) {
        if (debug_level >= log_warnings)
            debug_log("xirr_textctrl::parse_colorflash() - bad duration.\n");
        return -1;
    }
    record flash{start, {{target, duration, 0}}, 0};
    // A segment lasts duration + 1 blend ticks (elapsed runs from 0 to duration, then the segment
    // moves on); for example "000000 ffffff 10 ff0000 5" gives 11 + 6 = 17.
    long long total = static_cast<long long>(duration) + 1;
    for (p = next_word(p); p; p = next_word(p)) {
        target = GetColorFromHexString(p);
        p = next_word(p);
        if (!read_duration(p, &duration)) {
            if (debug_level >= log_warnings)
                debug_log("xirr_textctrl::parse_colorflash() - bad subsequent duration.\n");
            // A bad later duration keeps the segments read so far and the record is still added.
            break;
        }
        flash.segments.push_back({target, duration, 0});
        total += static_cast<long long>(duration) + 1;
    }
    // The newest flash goes first, and the oldest is dropped once the list exceeds max_flashes.
    flashes_.insert(flashes_.begin(), std::move(flash));
    if (flashes_.size() > max_flashes)
        flashes_.pop_back();
    // The tick count is clamped to 1..INT_MAX; negative durations can push the sum below 1.
    return total > INT_MAX ? INT_MAX : total < 1 ? 1 : static_cast<int>(total);
}

// One step of every flash: the brightest channel over the active records.
// A record that has run out of segments is dropped without cutting the
// visit short, so the records after it still count on that tick.  A segment
// of duration 0 (or less) shows its start colour for one tick.
rgb_color xirr_color_flash::blend(const rgb_color &base)
{
    rgb_color best(0, 0, 0);
    bool blended = false;
    for (size_t i = 0; i < flashes_.size();) {
        record &f = flashes_[i];
        if (f.current >= f.segments.size()) {
            flashes_.erase(flashes_.begin() + i);
            continue;
        }
        segment &s = f.segments[f.current];
        // Widened so that products such as duration times 255 cannot overflow int.
        long long d = s.duration, e = s.elapsed;
        rgb_color c = f.start;
        if (d > 0) {
            // For example start red 0, target 255, d = 10 and e = 4 give (6 * 0 + 4 * 255) / 10 =
            // 102.
            c.red = static_cast<int>(((d - e) * f.start.red + e * s.target.red) / d);
            c.green = static_cast<int>(((d - e) * f.start.green + e * s.target.green) / d);
            c.blue = static_cast<int>(((d - e) * f.start.blue + e * s.target.blue) / d);
        }
        // The first active record's colour is taken as it is; each later record can only raise a
        // channel.
        best = blended ? rgb_color(std::max(best.red, c.red), std::max(best.green, c.green),
                                   std::max(best.blue, c.blue))
                       : c;
        blended = true;
        if (d - e > 0) {
            s.elapsed++;
        } else {
            f.start = s.target;
            f.current++;
        }
        i++;
    }
    // base is returned only when no record was active; otherwise it plays no part in the result.
    return blended ? best : base;
}


/*
 * Reads hint-button and function-key records. Each parser resets its output, reads the button
 * number from the tag's digits with tag_number, and refuses numbers outside its range. The
 * payload's first line becomes the label or caption.
 */
#include "input/button_records.h"

#include <climits>
#include <cstring>

#include "support/debug_log.h"

// Null gives 0. For example, " +7x" gives 7, "99999999999" gives INT_MAX, and "-99999999999" gives
// INT_MIN.
int tag_number(const char *text)
{
    if (!text)
        return 0;
    // Read like the C library reads a decimal int: leading white space and
    // a sign are allowed, and the value saturates instead of overflowing.
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        text++;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        text++;
    long long n = 0;
    for (; *text >= '0' && *text <= '9'; text++) {
        n = n * 10 + (*text - '0');
        // Capping at INT_MAX+1 keeps n from overflowing and lets a negative value reach exactly
        // INT_MIN.
        if (n > (long long)INT_MAX + 1)
            n = (long long)INT_MAX + 1;
    }
    if (negative)
        return (int)-n;
    return n > INT_MAX ? INT_MAX : (int)n;
}

static const char *skip_digits(const char *p)
{
    while (*p >= '0' && *p <= '9')
        p++;
    return p;
}

bool parse_hint_record(const char *tag, const char *payload, hint_record &out)
{
    out = hint_record();
    if (!tag || !tag[0])
        return false;
    out.number = tag_number(tag + 1);
    if (out.number < 1 || out.number > 12) {
        if (debug_level >= log_warnings)
            debug_log("Warning in xirr_hint_buttons::setup_button(), requested button number %d is bogus.  Ignoring.\n",
                      out.number);
        return false;
    }
    // A tag whose digits are followed by 't', such as "b3t", is refused without a warning.
    if (*skip_digits(tag + 1) == 't')
        return false;
    if (!payload)
        payload = "";
    out.label.assign_line(payload);
    const char *lf = std::strchr(payload, '\n');
    // A command exists only when text follows the first newline: "Go\n" yields a label alone.
    if (lf && lf[1]) {
        out.has_command = true;
        out.command.set(lf + 1);
    }
    out.apply = true;
    return true;
}

bool parse_fkey_record(const char *tag, const char *payload, fkey_record &out)
{
    out = fkey_record();
    if (!tag || std::strlen(tag) < 2)
        return false;
    out.number = tag_number(tag + 2);
    // Numbers 9 to 12 are refused silently, so only 1 to 8 are accepted; the tag's first two
    // characters are skipped, so "bf3" gives 3.
    if (out.number >= 9 && out.number <= 12)
        return false;
    if (out.number < 1 || out.number > 12) {
        if (debug_level >= log_warnings)
            debug_log("Warning in xirr_fkey_manager::setup_button(), requested button number %d is bogus.  Ignoring.\n",
                      out.number);
        return false;
    }
    if (!payload)
        payload = "";
    // The caption is the first non-empty line; a payload of only newlines still returns true, with
    // no caption.
    while (*payload == '\n')
        payload++;
    if (*payload) {
        out.has_caption = true;
        out.caption.assign_line(payload);
    }
    return true;
}

/*
 * Parses a "window_create" payload into a window_create_record. parse_window_create resets the
 * record and takes four line-feed-ended lines (name, title, size, command), stopping with a fault
 * at the first one missing. It then cuts the texts to their limits, reads columns and rows from
 * the size line, and scans the next line for option words. window_create_fault_message turns a
 * fault into its debug log text.
 */
#include "panels/window_create_record.h"

#include <cstring>

namespace {

// One line from *at up to its line feed (cut to max_line characters);
// false when no line feed ends it.
bool take_line(const char *&at, const char *end, std::string &line)
{
    // A final line with no line feed is not taken, so a record that stops there fails.
    const char *feed = static_cast<const char *>(memchr(at, '\n', end - at));
    if (!feed)
        return false;
    size_t n = feed - at;
    // The stored line is cut to max_line, but at still moves past the whole line.
    line.assign(at, n < size_t(window_create_record::max_line) ? n : window_create_record::max_line);
    at = feed + 1;
    return true;
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// A decimal word at *at (leading blanks skipped); digits beyond what fits
// saturate, anything else reads as 0.  The result is forced into 1..500.
int take_cells(const char *&at, const char *end)
{
    while (at < end && is_blank(*at))
        ++at;
    // A sign is consumed, and a minus makes the result 1 whatever digits follow.
    bool negative = at < end && *at == '-';
    if (negative || (at < end && *at == '+'))
        ++at;
    long value = 0;
    // Digits stop accumulating once the value passes 500: "1234" builds 1, 12, 123, 1234, and the
    // result is clamped to 500.
    for (; at < end && *at >= '0' && *at <= '9'; ++at)
        if (value <= window_create_record::max_cells)
            value = value * 10 + (*at - '0');
    // Skips the rest of the word, so "80x25" reads 80 and leaves nothing for the rows, which then
    // come out as 1.
    while (at < end && !is_blank(*at))
        ++at;
    // Covers "0", an empty size and non-numeric words such as "abc", which read as 0.
    if (negative || value < 1)
        return 1;
    return value > window_create_record::max_cells ? window_create_record::max_cells : static_cast<int>(value);
}

void cut(std::string &text, size_t limit)
{
    if (text.size() > limit)
        text.resize(limit);
}

void take_options(const char *at, const char *end, window_create_record &record)
{
    // Options come only from the line right after the command; later lines are ignored.
    const char *feed = static_cast<const char *>(memchr(at, '\n', end - at));
    if (feed)
        end = feed;
    // Each pass advances over blanks or a word, so the loop always ends. Unknown words and empty
    // words are ignored.
    while (at < end) {
        while (at < end && is_blank(*at))
            ++at;
        const char *word = at;
        while (at < end && !is_blank(*at))
            ++at;
        std::string w(word, at - word);
        if (w == "noscroll")
            record.noscroll = true;
        else if (w == "nowrap")
            record.nowrap = true;
        else if (w == "menuonly")
            record.menuonly = true;
    }
}

}  // namespace

window_create_fault parse_window_create(const char *payload, int length, window_create_record &record)
{
    // Resetting first gives columns and rows 1 and every option false unless the payload sets
    // them.
    record = window_create_record();
    if (!payload || length < 0)
        length = 0;
    const char *at = payload ? payload : "";
    // end is the earlier of length bytes and the first zero byte. A null payload scans an empty
    // string.
    const char *end = at + strnlen(at, static_cast<size_t>(length));
    std::string size;
    if (!take_line(at, end, record.name) || record.name.empty())
        return window_create_fault::no_name;
    if (!take_line(at, end, record.title))
        return window_create_fault::no_title;
    if (!take_line(at, end, size))
        return window_create_fault::no_size;
    if (!take_line(at, end, record.command))
        return window_create_fault::no_command;
    // Cut only after all four lines are found. take_line has already limited each one to max_line.
    cut(record.name, window_create_record::max_name);
    cut(record.title, window_create_record::max_title);
    cut(record.command, window_create_record::max_command);
    // "80 25" gives 80 columns and 25 rows. Only the first two words of the size line are read.
    const char *s = size.data(), *s_end = s + size.size();
    record.columns = take_cells(s, s_end);
    record.rows = take_cells(s, s_end);
    // at now sits just after the fourth line feed.
    take_options(at, end, record);
    return window_create_fault::none;
}

const char *window_create_fault_message(window_create_fault fault)
{
    switch (fault) {
    case window_create_fault::no_name: return "Error in xirr_popup_manager::create_window(), no name.\n";
    case window_create_fault::no_title: return "Error in xirr_popup_manager::create_window(), no title.\n";
    case window_create_fault::no_size: return "Error in xirr_popup_manager::create_window(), no size.\n";
    case window_create_fault::no_command: return "Error in xirr_popup_manager::create_window(), no command.\n";
    case window_create_fault::none: break;
    }
    // Reached for none, so the caller gets null.
    return nullptr;
}

#include "text/scrollback_find.h"

#include <cstring>

#include "text/xirr_scrollback_layout.h"

namespace {

inline unsigned char fold(unsigned char b)
{
    return b >= 'A' && b <= 'Z' ? b + 32 : b;
}

// The first place at or after `from` where the folded needle starts in
// text[0..n), or -1.  The first byte is found with memchr in both cases,
// which keeps a search of a long scrollback fast.
long find_in(const char *text, long n, long from, const std::string &needle, bool match_case)
{
    long m = static_cast<long>(needle.size());
    unsigned char lower = static_cast<unsigned char>(needle[0]);
    unsigned char upper = (!match_case && lower >= 'a' && lower <= 'z') ? lower - 32 : lower;
    const char *end = text + n;
    const char *next_lower = nullptr, *next_upper = nullptr;
    long at = from;
    while (at + m <= n) {
        if (!next_lower || next_lower < text + at)
            next_lower = static_cast<const char *>(memchr(text + at, lower, end - (text + at)));
        if (!next_lower)
            next_lower = end;
        if (upper != lower) {
            if (!next_upper || next_upper < text + at)
                next_upper = static_cast<const char *>(memchr(text + at, upper, end - (text + at)));
            if (!next_upper)
                next_upper = end;
        } else {
            next_upper = end;
        }
        const char *candidate = next_lower < next_upper ? next_lower : next_upper;
        if (candidate + m > end)
            return -1;
        long i = 1;
        if (match_case) {
            if (memcmp(candidate, needle.data(), m) == 0)
                return candidate - text;
        } else {
            while (i < m && fold(static_cast<unsigned char>(candidate[i])) ==
                                static_cast<unsigned char>(needle[i]))
                i++;
            if (i == m)
                return candidate - text;
        }
        at = candidate - text + 1;
    }
    return -1;
}

} // namespace

void scrollback_find::set_needle(const std::string &needle, bool match_case)
{
    needle_ = needle;
    match_case_ = match_case;
    folded_ = needle;
    if (!match_case)
        for (char &c : folded_)
            c = static_cast<char>(fold(static_cast<unsigned char>(c)));
    total_ = number_ = 0;
    current_ = {{0, 0}, 0};
}

void scrollback_find::clear()
{
    set_needle(std::string());
}

// Calls f(match) for every match in the lines that start in rows
// first_row..last_row, oldest first; f answers false to stop.
template <typename F>
void scrollback_find::scan(const xirr_scrollback_layout &layout, int first_row, int last_row, F f) const
{
    if (folded_.empty())
        return;
    std::string &line = const_cast<std::string &>(line_);
    int r = first_row < 0 ? 0 : first_row;
    // Before the first text the row being filled does not exist yet.
    const int last = layout.last_row() < layout.row_count() ? layout.last_row() : layout.row_count() - 1;
    if (last < 0)
        return;
    // The rows lie in one table: walking it directly keeps the cost per
    // line to the search itself.
    const xirr_textctrl_line *rows = layout.row(0);
    while (r <= last && r <= last_row) {
        int end = r;
        while (end < last && !rows[end].hard_break)
            end++;
        const xirr_textctrl_line *row = rows + r;
        const char *text;
        long n;
        if (end == r && row->first && row->offset + row->length <= row->first->length) {
            // The common case: one row in one chunk, searched where it lies.
            text = row->first->text + row->offset;
            n = row->length;
        } else {
            line.clear();
            for (int k = r; k <= end; k++)
                layout.for_each_piece(*layout.row(k), [&line](const xirr_textctrl_chunk *, const char *p, int c, int) {
                    line.append(p, c);
                });
            text = line.data();
            n = static_cast<long>(line.size());
        }
        for (long at = 0; (at = find_in(text, n, at, folded_, match_case_)) >= 0;
             at += static_cast<long>(folded_.size())) {
            // Map the line offset to the row it falls in.
            int row_of = r;
            long offset = at;
            while (row_of < end && offset >= static_cast<long>(layout.row(row_of)->length)) {
                offset -= layout.row(row_of)->length;
                row_of++;
            }
            if (!f(scrollback_match{{row_of, static_cast<int>(offset)}, static_cast<int>(folded_.size())}))
                return;
        }
        r = end + 1;
    }
}

int scrollback_find::search(const xirr_scrollback_layout &layout, const xirr_text_position &from)
{
    total_ = number_ = 0;
    scrollback_match newest_before{{0, 0}, 0};
    int before = 0;
    scan(layout, 0, layout.last_row(), [&](const scrollback_match &m) {
        total_++;
        if (!m.start.after(from)) {
            newest_before = m;
            before = total_;
        }
        return true;
    });
    if (total_ == 0)
        return 0;
    if (before > 0) {
        current_ = newest_before;
        number_ = before;
        return total_;
    }
    // Everything lies after `from`: the newest of all.
    return search(layout, {layout.last_row(), 1 << 30});
}

int scrollback_find::recount(const xirr_scrollback_layout &layout)
{
    if (!has_current())
        return search(layout, {layout.last_row(), 1 << 30});
    scrollback_match keep = current_;
    int total = 0, found = 0;
    scan(layout, 0, layout.last_row(), [&](const scrollback_match &m) {
        total++;
        if (m.start == keep.start)
            found = total;
        return true;
    });
    total_ = total;
    if (found == 0)
        return search(layout, {layout.last_row(), 1 << 30});
    number_ = found;
    return total_;
}

bool scrollback_find::pick(const xirr_scrollback_layout &layout, bool older)
{
    if (total_ == 0)
        return false;
    int wanted = older ? number_ - 1 : number_ + 1;
    if (wanted < 1)
        wanted = total_;
    if (wanted > total_)
        wanted = 1;
    int n = 0;
    bool found = false;
    scan(layout, 0, layout.last_row(), [&](const scrollback_match &m) {
        if (++n == wanted) {
            current_ = m;
            found = true;
            return false;
        }
        return true;
    });
    if (found)
        number_ = wanted;
    return found;
}

bool scrollback_find::next_older(const xirr_scrollback_layout &layout)
{
    return pick(layout, true);
}

bool scrollback_find::next_newer(const xirr_scrollback_layout &layout)
{
    return pick(layout, false);
}

void scrollback_find::rows_trimmed(int rows)
{
    if (!has_current())
        return;
    current_.start.row -= rows;
    if (current_.start.row < 0)
        forget_current();  // it went with the oldest rows
}

void scrollback_find::matches_in_rows(const xirr_scrollback_layout &layout, int first, int last,
                                      std::vector<scrollback_match> *out) const
{
    out->clear();
    // A wrapped line that reaches into `first` starts above it.
    int start = first;
    while (start > 0 && !layout.row_hard_break(start - 1))
        start--;
    scan(layout, start, last, [&](const scrollback_match &m) {
        if (m.start.row > last)
            return false;
        out->push_back(m);
        return true;
    });
}

std::string scrollback_find::status_text() const
{
    if (needle_.empty())
        return std::string();
    if (total_ == 0)
        return "not found";
    return std::to_string(number_) + " of " + std::to_string(total_);
}

#include "text/scrollback_find.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/xirr_scrollback_layout.h"

namespace {

inline unsigned char fold(unsigned char b)
{
    return b >= 'A' && b <= 'Z' ? b + 32 : b;
}

// Bytes a search may read past the end of the text it was given.
const long read_over = 32;

} // namespace

void scrollback_find::set_needle(const std::string &needle, bool match_case)
{
    needle_ = needle;
    match_case_ = match_case;
    folded_ = needle;
    if (!match_case)
        for (char &c : folded_)
            c = static_cast<char>(fold(static_cast<unsigned char>(c)));
    // A letter compared without case is found as (byte | 0x20), which only
    // its two cases give.  A one-byte needle lets any second byte pass.
    auto filter = [&](size_t i, unsigned char *value, unsigned char *mask) {
        if (i >= folded_.size()) {
            *value = *mask = 0xff;
            return;
        }
        unsigned char b = static_cast<unsigned char>(folded_[i]);
        *mask = (!match_case && b >= 'a' && b <= 'z') ? 0x20 : 0;
        *value = b;
    };
    filter(0, &first_, &first_mask_);
    filter(1, &second_, &second_mask_);
    total_ = number_ = 0;
    current_ = {{0, 0}, 0};
    settled_row_ = -1;
}

void scrollback_find::clear()
{
    set_needle(std::string());
}

namespace {

struct pair_filter {
    unsigned char first, first_mask, second, second_mask;
};

inline bool rest_matches(const unsigned char *at, const std::string &folded, bool match_case)
{
    size_t m = folded.size();
    if (match_case)
        return m <= 2 || memcmp(at + 2, folded.data() + 2, m - 2) == 0;
    for (size_t i = 2; i < m; i++)
        if (fold(at[i]) != static_cast<unsigned char>(folded[i]))
            return false;
    return true;
}

// Calls found(place) for each place in text[0..n) where the needle starts,
// in order and not overlapping the one before, until found answers false
// (then answers false).  Candidates are the places where the needle's first
// two bytes stand, sixteen places at a time; text may be read up to
// read_over bytes past n.
template <typename F>
bool find_all(const unsigned char *text, long n, const pair_filter &p, const std::string &folded, bool match_case,
              F found)
{
    const long m = static_cast<long>(folded.size());
    const long last = n - m;  // the last place a match can start
    long free_from = 0;       // where the next match may start
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(static_cast<char>(p.first));
    const __m128i first_mask = _mm_set1_epi8(static_cast<char>(p.first_mask));
    const __m128i second = _mm_set1_epi8(static_cast<char>(p.second));
    const __m128i second_mask = _mm_set1_epi8(static_cast<char>(p.second_mask));
    for (long at = 0; at <= last; at += 16) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at + 1));
        __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, first_mask), first),
                                    _mm_cmpeq_epi8(_mm_or_si128(b, second_mask), second));
        unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (last - at < 15)
            bits &= (2u << (last - at)) - 1;
        for (; bits; bits &= bits - 1) {
            long k = at + __builtin_ctz(bits);
            if (k < free_from || !rest_matches(text + k, folded, match_case))
                continue;
            if (!found(k))
                return false;
            free_from = k + m;
        }
    }
#else
    for (long at = 0; at <= last; at++)
        if (at >= free_from && (text[at] | p.first_mask) == p.first && (text[at + 1] | p.second_mask) == p.second &&
            rest_matches(text + at, folded, match_case)) {
            if (!found(at))
                return false;
            free_from = at + m;
        }
#endif
    return true;
}

} // namespace

// The last row that holds text, -1 before the first text (the row being
// filled does not exist yet).
static int filled_last(const xirr_scrollback_layout &layout)
{
    return layout.last_row() < layout.row_count() ? layout.last_row() : layout.row_count() - 1;
}

// The last row of the line that row `row` is part of.
int scrollback_find::line_end(const xirr_scrollback_layout &layout, int row) const
{
    const int last = filled_last(layout);
    while (row < last && !layout.row(row)->hard_break)
        row++;
    return row;
}

// The first row of the line that row `row` is part of.
int scrollback_find::line_start(const xirr_scrollback_layout &layout, int row) const
{
    while (row > 0 && !layout.row(row - 1)->hard_break)
        row--;
    return row;
}

// Calls f(match) for each match in the line of rows first..end, oldest
// first; answers false when f answered false to stop.
template <typename F>
bool scrollback_find::scan_line(const xirr_scrollback_layout &layout, int first, int end, F f) const
{
    std::vector<char> &line = line_;
    long n = 0;
    for (int k = first; k <= end; k++) {
        const xirr_textctrl_line &row = *layout.row(k);
        if (static_cast<size_t>(n + row.length + read_over) > line.size())
            line.resize(2 * (n + row.length + read_over));
        layout.for_each_piece(row, [&line, &n](const xirr_textctrl_chunk *, const char *p, int c, int) {
            memcpy(line.data() + n, p, c);
            n += c;
        });
    }
    const unsigned char *text = reinterpret_cast<const unsigned char *>(line.data());
    const pair_filter filter{first_, first_mask_, second_, second_mask_};
    const long m = static_cast<long>(folded_.size());
    return find_all(text, n, filter, folded_, match_case_, [&](long at) {
        int row_of = first;
        long offset = at;
        while (row_of < end && offset >= static_cast<long>(layout.row(row_of)->length)) {
            offset -= layout.row(row_of)->length;
            row_of++;
        }
        return f(scrollback_match{{row_of, static_cast<int>(offset)}, static_cast<int>(m)});
    });
}

// Calls f(match) for every match in the lines that start in rows
// first_row..last_row, oldest first; f answers false to stop.  Lines are
// searched many at a time, copied one after the other with a newline
// between them, which no match crosses.
template <typename F>
void scrollback_find::scan(const xirr_scrollback_layout &layout, int first_row, int last_row, F f) const
{
    if (folded_.empty() || folded_.find('\n') != std::string::npos)
        return;
    int r = first_row < 0 ? 0 : first_row;
    const int last = filled_last(layout);
    const long batch = 64 * 1024;
    const pair_filter filter{first_, first_mask_, second_, second_mask_};
    const long m = static_cast<long>(folded_.size());
    std::vector<char> &text = line_;
    while (r <= last && r <= last_row) {
        long n = 0;
        spans_.clear();
        while (r <= last && r <= last_row && n < batch) {
            // Filled in place: a whole record copied from the stack waits
            // for its two halves to be stored first.
            spans_.emplace_back();
            spans_.back().first = r;
            spans_.back().at = n;
            for (;; r++) {
                const xirr_textctrl_line &row = *layout.row(r);
                if (static_cast<size_t>(n + row.length + 1 + read_over) > text.size())
                    text.resize(2 * (n + row.length + 1 + read_over));
                layout.for_each_piece(row, [&text, &n](const xirr_textctrl_chunk *, const char *p, int c, int) {
                    memcpy(text.data() + n, p, c);
                    n += c;
                });
                if (r >= last || row.hard_break)
                    break;
            }
            spans_.back().end = r++;
            text[n++] = '\n';
        }
        const unsigned char *bytes = reinterpret_cast<const unsigned char *>(text.data());
        size_t line = 0;
        bool more = find_all(bytes, n, filter, folded_, match_case_, [&](long at) {
            while (line + 1 < spans_.size() && spans_[line + 1].at <= at)
                line++;
            int row_of = spans_[line].first;
            long offset = at - spans_[line].at;
            while (row_of < spans_[line].end && offset >= static_cast<long>(layout.row(row_of)->length)) {
                offset -= layout.row(row_of)->length;
                row_of++;
            }
            return f(scrollback_match{{row_of, static_cast<int>(offset)}, static_cast<int>(m)});
        });
        if (!more)
            return;
    }
}

int scrollback_find::search(const xirr_scrollback_layout &layout, const xirr_text_position &from)
{
    total_ = number_ = 0;
    scrollback_match newest_before{{0, 0}, 0};
    int before = 0;
    const int settled = filled_last(layout) >= 0 ? line_start(layout, filled_last(layout)) : -1;
    int settled_count = 0;
    scan(layout, 0, layout.last_row(), [&](const scrollback_match &m) {
        total_++;
        if (m.start.row < settled)
            settled_count++;
        if (!m.start.after(from)) {
            newest_before = m;
            before = total_;
        }
        return true;
    });
    settled_row_ = settled;
    settled_count_ = settled_count;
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

int scrollback_find::recount(const xirr_scrollback_layout &layout, bool only_new)
{
    if (!has_current())
        return search(layout, {layout.last_row(), 1 << 30});
    const int last = filled_last(layout);
    const int settled = last >= 0 ? line_start(layout, last) : -1;
    const bool from_settled = only_new && settled_row_ >= 0 && settled_row_ <= last && current_.start.row < settled_row_;
    int total = from_settled ? settled_count_ : 0;
    int settled_count = total, found = 0;
    scrollback_match keep = current_;
    scan(layout, from_settled ? settled_row_ : 0, layout.last_row(), [&](const scrollback_match &m) {
        total++;
        if (m.start.row < settled)
            settled_count++;
        if (m.start == keep.start)
            found = total;
        return true;
    });
    settled_row_ = settled;
    settled_count_ = settled_count;
    total_ = total;
    if (from_settled)
        return total_;  // the current match lies in the lines not read again
    if (found == 0)
        return search(layout, {layout.last_row(), 1 << 30});
    number_ = found;
    return total_;
}

// One step never scans more than the lines between the current match and
// the next, so Enter stays quick on a long scrollback with a common word.
bool scrollback_find::pick(const xirr_scrollback_layout &layout, bool older)
{
    if (total_ == 0 || folded_.empty() || filled_last(layout) < 0)
        return false;
    return older ? step_older(layout) : step_newer(layout);
}

bool scrollback_find::step_older(const xirr_scrollback_layout &layout)
{
    const int last = filled_last(layout);
    const bool bounded = has_current() && current_.start.row <= last;
    const xirr_text_position before = current_.start;
    bool wrapped = !bounded;
    int r = line_start(layout, bounded ? before.row : last);
    const int first_line = r;
    for (;;) {
        scrollback_match best{{0, 0}, 0};
        bool found = false;
        const bool in_first = !wrapped && r == first_line;
        scan_line(layout, r, line_end(layout, r), [&](const scrollback_match &m) {
            if (in_first && !before.after(m.start))
                return false;
            best = m;
            found = true;
            return true;
        });
        if (found) {
            current_ = best;
            number_ = wrapped ? total_ : (number_ > 1 ? number_ - 1 : 1);
            return true;
        }
        if (r == 0) {
            if (wrapped)
                return false;  // every line was looked at
            wrapped = true;
            r = line_start(layout, last);
        } else {
            if (wrapped && r == first_line && bounded)
                return false;
            r = line_start(layout, r - 1);
        }
    }
}

bool scrollback_find::step_newer(const xirr_scrollback_layout &layout)
{
    const int last = filled_last(layout);
    const bool bounded = has_current() && current_.start.row <= last;
    const xirr_text_position after = current_.start;
    bool found = false;
    if (bounded) {
        scan(layout, line_start(layout, after.row), last, [&](const scrollback_match &m) {
            if (!m.start.after(after))
                return true;
            current_ = m;
            found = true;
            return false;
        });
        if (found) {
            number_++;
            if (number_ > total_)
                total_ = number_;  // text came since the last count
            return true;
        }
    }
    // Round to the oldest.
    scan(layout, 0, last, [&](const scrollback_match &m) {
        current_ = m;
        found = true;
        return false;
    });
    if (found)
        number_ = 1;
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
    settled_row_ = -1;
    if (!has_current())
        return;
    current_.start.row -= rows;
    if (current_.start.row < 0)
        forget_current();  // it went with the oldest rows
}

void scrollback_find::rows_trimmed(const xirr_scrollback_layout &layout, int rows)
{
    const bool had = has_current();
    rows_trimmed(rows);
    if (folded_.empty())
        return;
    if (!had || has_current()) {
        recount(layout, false);
        return;
    }
    // The player was at the oldest matches: stay at the oldest one left.
    total_ = 0;
    scan(layout, 0, filled_last(layout), [&](const scrollback_match &m) {
        if (++total_ == 1)
            current_ = m;
        return true;
    });
    number_ = total_ > 0 ? 1 : 0;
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

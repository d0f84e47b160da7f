#ifndef SKIFF_TEXT_SCROLLBACK_FIND_H
#define SKIFF_TEXT_SCROLLBACK_FIND_H

#include <string>
#include <vector>

#include "text/xirr_text_position.h"

class xirr_scrollback_layout;

// One place the searched text was found: it starts at `start` and runs on
// for `length` bytes, into the following rows where a line was wrapped.
struct scrollback_match {
    xirr_text_position start;
    int length;
};

// Searching a scrollback's text.  Lines are the text between newlines, so a
// match may run across wrapped rows and colour changes but never across a
// newline.  Matches do not overlap and are numbered from the oldest (1) to
// the newest (total).  Letters match either case unless told otherwise.
// It keeps the current match and the count, not a list, so a search for one
// common letter costs no memory.  Main thread only.
class scrollback_find {
public:
    // The text to look for (empty: no search) and whether case matters;
    // nothing is searched until search().
    void set_needle(const std::string &needle, bool match_case = false);
    const std::string &needle() const { return needle_; }

    // Counts the matches and makes the newest one that starts at or before
    // `from` current (the newest of all when none does).  Answers the count.
    int search(const xirr_scrollback_layout &layout, const xirr_text_position &from);
    // Counts again after text came or went, keeping the current match when
    // it is still there (else the newest).  Answers the count.
    int recount(const xirr_scrollback_layout &layout) { return recount(layout, false); }
    // The same for a find that is told of every trim (rows_trimmed with the
    // layout) and relayout (forget_current) of the view it searches: reads
    // only the lines from the one that was being filled at the last count on.
    int count_new_text(const xirr_scrollback_layout &layout) { return recount(layout, true); }
    // Moves to the next older (or newer) match, wrapping round at the ends;
    // false when there is none.
    bool next_older(const xirr_scrollback_layout &layout);
    bool next_newer(const xirr_scrollback_layout &layout);
    // The oldest `rows` rows were trimmed away: the current match moves up
    // with its rows and is forgotten when it went with them.
    void rows_trimmed(int rows);
    // The same, with the layout as it is after the trim: the count and the
    // current match's number are made exact at once (a current match that
    // went gives way to the oldest one left), so a step taken before the
    // next recount moves by the right count.
    void rows_trimmed(const xirr_scrollback_layout &layout, int rows);
    // The rows were laid out anew or cleared: the current match is gone
    // (the count stays until the next recount).
    void forget_current()
    {
        number_ = 0;
        current_ = {{0, 0}, 0};
        settled_row_ = -1;
    }
    void clear();

    int total() const { return total_; }
    // 1-based number of the current match counted from the oldest; 0 when
    // there is none.
    int current_number() const { return number_; }
    bool has_current() const { return number_ > 0; }
    const scrollback_match &current() const { return current_; }

    // The matches that touch rows first..last, in order.
    void matches_in_rows(const xirr_scrollback_layout &layout, int first, int last,
                         std::vector<scrollback_match> *out) const;
    // The "N of M" or "not found" text a find bar shows (empty without a
    // needle).
    std::string status_text() const;

private:
    template <typename F> void scan(const xirr_scrollback_layout &layout, int first_row, int last_row, F f) const;
    template <typename F> bool scan_line(const xirr_scrollback_layout &layout, int first, int end, F f) const;
    int line_end(const xirr_scrollback_layout &layout, int row) const;
    int line_start(const xirr_scrollback_layout &layout, int row) const;
    int recount(const xirr_scrollback_layout &layout, bool only_new);
    bool pick(const xirr_scrollback_layout &layout, bool older);
    bool step_older(const xirr_scrollback_layout &layout);
    bool step_newer(const xirr_scrollback_layout &layout);

    std::string needle_;
    std::string folded_;  // the needle as compared (lower case unless case matters)
    bool match_case_ = false;
    int total_ = 0;
    int number_ = 0;
    scrollback_match current_{{0, 0}, 0};
    // The lines before row settled_row_ (the start of the line being filled
    // at the last count) held settled_count_ matches; text only comes after
    // them, so a recount need not read them again.  -1: not known.
    int settled_row_ = -1;
    int settled_count_ = 0;
    unsigned char first_ = 0, first_mask_ = 0;    // a start is where (byte | mask) == first
    unsigned char second_ = 0, second_mask_ = 0;  // and (next byte | mask) == second
    // Scratch: lines assembled from their pieces, with room to read past
    // the end, and where each starts.
    struct line_span {
        int first, end;  // its rows
        long at;         // its first byte in line_
    };
    mutable std::vector<char> line_;
    mutable std::vector<line_span> spans_;
};

#endif

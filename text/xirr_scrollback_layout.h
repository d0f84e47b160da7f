#ifndef SKIFF_TEXT_XIRR_SCROLLBACK_LAYOUT_H
#define SKIFF_TEXT_XIRR_SCROLLBACK_LAYOUT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "text/text_run_store.h"

// A piece of source text as the layout sees it: a shown run of the store.
using xirr_textctrl_chunk = text_run;

// A display row is a slice of the stored text: `length` bytes starting at
// byte `offset` of shown run `first` and running on through the shown runs
// after it.  Rows share the stored bytes instead of copying them, which
// keeps a stored line down to its bytes plus a few small records.
struct xirr_textctrl_line {
    const xirr_textctrl_chunk *first;  // null while the row has never held text
    uint32_t offset;
    uint32_t length : 31;
    uint32_t hard_break : 1;     // the row ended at a newline of the text
};

// The scrollback's display rows: the text of a run store (its own, or a
// display's that it is attached to) cut into rows at newlines and, with
// word wrap, at the wrap width.  The rows are rebuilt from the store
// whenever the layout changes.  Knows nothing of scrolling, selection or
// painting.  Main thread only.
class xirr_scrollback_layout {
public:
    xirr_scrollback_layout();
    ~xirr_scrollback_layout();
    xirr_scrollback_layout(const xirr_scrollback_layout &) = delete;
    xirr_scrollback_layout &operator=(const xirr_scrollback_layout &) = delete;

    // Appends n bytes (which hold no zero byte) in colour 0xRRGGBB to the
    // store and lays them out.  Leading newlines are not shown until
    // something else comes (after construction and each clear).  Answers
    // how many of the oldest rows were trimmed away to keep within the row
    // limit (every row number moves down by that many).
    int add_text(const char *text, size_t n, uint32_t color);
    // Lays out what the store gained since the last layout; answers the
    // rows trimmed, as add_text.
    int lay_out_appended();
    // Lays out the text of `store` from now on (null: the layout's own);
    // the rows start empty, and lay_out_appended() lays out what it holds.
    // The store must outlive the attachment.
    void attach(text_run_store *store);
    text_run_store &store() { return *store_; }
    // Keeps at most this many rows (0: no limit), trimming the oldest in
    // blocks as text arrives.
    void set_row_limit(long rows) { store_->set_limit(rows); }
    long row_limit() const { return store_->limit(); }
    // Empties the rows and leaves row 0, empty.  The layout's own text goes
    // with them; an attached store keeps its text for lay_out_appended().
    void clear();
    // Lays the text laid out so far out again from row 0.
    void relayout();

    // The pixel width of each byte value (256 entries), copied.
    void set_byte_widths(const int *widths);
    int byte_width(unsigned char b) const { return byte_widths_[b]; }
    // Rows reaching this width are broken (when word wrap is on); takes
    // effect at the next relayout.
    void set_wrap_width(int width) { wrap_width_ = width; }
    void set_word_wrap(bool on) { word_wrap_ = on; }

    // Rows 0 .. last_row() are being or have been filled; rows up to
    // row_count() - 1 exist.
    int last_row() const { return last_row_; }
    int row_count() const { return row_count_; }
    // The row, or null when it does not exist.
    const xirr_textctrl_line *row(int r) const { return r >= 0 && r < row_count_ ? &rows_[r] : nullptr; }

    // Calls f(chunk, bytes, n, offset in row) for each piece of the row that
    // lies in one source chunk, in order.
    template <typename F> void for_each_piece(const xirr_textctrl_line &line, F f) const;

    // The bytes of a row (false when the row does not exist).
    bool row_text(int row, std::string *text) const;
    bool row_hard_break(int row) const;
    // The row as (colour 0xRRGGBB, bytes) pieces, one per source chunk.
    bool row_runs(int row, std::vector<std::pair<uint32_t, std::string>> *runs) const;
    // Heap bytes held for the text (store blocks, row table).
    size_t bytes_reserved() const;

private:
    // A walk over the bytes of a row slice.
    struct row_cursor {
        const xirr_textctrl_chunk *chunk;
        int offset;
    };

    // A break inside a row: bytes kept on the upper row, their width, and
    // where the lower row starts.
    struct row_break {
        int at;
        int upper_width;
        row_cursor cursor;
    };

    bool find_break(const xirr_textctrl_line &line, row_break *found) const;
    bool ensure_row(int row);
    bool grow_rows(int row);
    void move_rows_to_huge_pages(int row);
    void empty_row(int row);
    void fault_in_rows(int row);
    int lay_out_through(const text_run *last);
    void lay_out_range(const text_run *run, int start, int n);
    void append_piece(const text_run *run, int offset, int length, long long width);
    void start_next_row();
    void end_row_at_newline();
    void calc_break_position(int row);
    int trim_oldest();
    void reset_rows();
    int byte_widths_[256];
    int mono_width_ = 0;  // the width of every printable byte, 0 when they differ
    int wrap_width_ = 20;
    bool word_wrap_ = true;

    text_run_store own_store_;
    text_run_store *store_ = &own_store_;
    // The first byte not laid out yet: byte `laid_` of shown run `laid_run_`
    // (null: the store's first run).
    const text_run *laid_run_ = nullptr;
    int laid_ = 0;
    int last_row_ = 0;
    int last_row_width_ = 0;
    bool skip_leading_newlines_ = true;

    xirr_textctrl_line *rows_ = nullptr;
    int row_capacity_ = 0;
    int row_count_ = 0;  // rows 0 .. row_count_ - 1 exist
    int faulted_rows_ = 0;  // the table is faulted in below this row
    size_t row_region_ = 0;  // bytes of the huge-page region holding the table; 0: on the heap
};

template <typename F> void xirr_scrollback_layout::for_each_piece(const xirr_textctrl_line &line, F f) const
{
    const xirr_textctrl_chunk *c = line.first;
    int offset = static_cast<int>(line.offset);
    int left = line.length;
    int at = 0;
    while (c && left > 0) {
        int n = static_cast<int>(c->size()) - offset;
        if (n > left)
            n = left;
        if (n > 0) {
            f(c, c->text + offset, n, at);
            at += n;
            left -= n;
        }
        // The row's bytes are laid out, so a run follows while some are left.
        if (left > 0)
            c = text_run_store::next_shown(c);
        offset = 0;
    }
}

#endif

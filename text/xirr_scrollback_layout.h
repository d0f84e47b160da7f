#ifndef SKIFF_TEXT_XIRR_SCROLLBACK_LAYOUT_H
#define SKIFF_TEXT_XIRR_SCROLLBACK_LAYOUT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "text/scrollback_segments.h"

// One run of text in one colour: the text of one add_text call (newlines
// included) in the source list.  The text follows the chunk in the same
// allocation of the layout's text store, so a chunk costs its bytes and 16
// more.  Its width is not kept: layout sums the byte widths as it goes, and
// a field that is never read again would cost 8 bytes a run.
struct xirr_textctrl_chunk {
    xirr_textctrl_chunk *next;
    uint32_t color;           // 0xRRGGBB
    uint32_t length : 31;     // bytes of text
    uint32_t printable : 1;   // every byte is printable ASCII or a newline
    char text[];              // zero-terminated, transliterated, tabs expanded
};

// A display row is a slice of the source text: `length` bytes starting at
// byte `offset` of chunk `first` and running on through the chunks after it.
// Rows share the source bytes instead of copying them, which keeps a stored
// line down to its bytes plus a few small records.
struct xirr_textctrl_line {
    xirr_textctrl_chunk *first;  // null while the row has never held text
    uint32_t offset;
    uint32_t length : 31;
    uint32_t hard_break : 1;     // the row ended at a newline of the text
};

// The scrollback's content and its display rows: the source list (one chunk
// per add_text, bytes transliterated and tabs expanded) and the rows it is
// cut into at newlines and, with word wrap, at the wrap width.  The rows are
// rebuilt from the source list whenever the layout changes.  Knows nothing
// of scrolling, selection or painting.  Main thread only.
class xirr_scrollback_layout {
public:
    xirr_scrollback_layout();
    ~xirr_scrollback_layout();
    xirr_scrollback_layout(const xirr_scrollback_layout &) = delete;
    xirr_scrollback_layout &operator=(const xirr_scrollback_layout &) = delete;

    // Appends n bytes (which hold no zero byte) in colour 0xRRGGBB as one
    // source chunk and lays it out.  Leading newlines are dropped until a
    // call brings something else (after construction and each clear).
    // Answers how many of the oldest rows were trimmed away to keep within
    // the row limit (every row number moves down by that many).
    int add_text(const char *text, size_t n, uint32_t color);
    // Keeps at most this many rows (0: no limit), trimming the oldest in
    // blocks as text arrives.
    void set_row_limit(long rows) { segments_.set_limit(rows); }
    long row_limit() const { return segments_.limit(); }
    // Discards all text and leaves row 0, empty.
    void clear();
    // Lays every source chunk out again from row 0.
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
    // Heap bytes held for the text (store blocks with the chunks, row
    // table).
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
    void empty_row(int row);
    void layout_chunk(xirr_textctrl_chunk *chunk);
    void append_piece(xirr_textctrl_chunk *chunk, int offset, int length, long long width);
    void start_next_row();
    void end_row_at_newline();
    void calc_break_position(int row);
    int stored_length(const unsigned char *text, size_t n) const;
    void store_text(const unsigned char *text, size_t n, char *out);
    void store_plain_text(const unsigned char *text, size_t n, char *out);
    void free_source_list();
    bool at_line_start() const;
    int trim_oldest();

    int byte_widths_[256];
    int mono_width_ = 0;  // the width of every printable byte, 0 when they differ
    int wrap_width_ = 20;
    bool word_wrap_ = true;

    xirr_textctrl_chunk *source_head_ = nullptr;
    xirr_textctrl_chunk *source_tail_ = nullptr;
    scrollback_segments segments_;
    int last_row_ = 0;
    int last_row_width_ = 0;
    int column_ = 0;
    bool skip_leading_newlines_ = true;

    xirr_textctrl_line *rows_ = nullptr;
    int row_capacity_ = 0;
    int row_count_ = 0;  // rows 0 .. row_count_ - 1 exist
};

template <typename F> void xirr_scrollback_layout::for_each_piece(const xirr_textctrl_line &line, F f) const
{
    const xirr_textctrl_chunk *c = line.first;
    int offset = static_cast<int>(line.offset);
    int left = line.length;
    int at = 0;
    while (c && left > 0) {
        int n = c->length - offset;
        if (n > left)
            n = left;
        if (n > 0) {
            f(c, c->text + offset, n, at);
            at += n;
            left -= n;
        }
        c = c->next;
        offset = 0;
    }
}

#endif

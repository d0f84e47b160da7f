#include "text/xirr_scrollback_layout.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "support/debug_log.h"
#include "text/xirr_byte_scan.h"

namespace {

const int row_table_step = 65536;
const long long max_row_bytes = (1ll << 31) - 1;
const long long max_row_width = INT_MAX / 2;

// Windows-1252 bytes 0x80-0xFF spelled in 7-bit ASCII.
const char transliteration[129] =
    "E 'f\"-tt^%S<O Z "  // 80-8F
    " ''\"\"*--~ s>o zY"  // 90-9F
    " !cLoY|S-Ca<!-R-"   // A0-AF
    "ox23'uP..1o>   ?"   // B0-BF
    "AAAAAAACEEEEIIII"   // C0-CF
    "DNOOOOOxOUUUUYPS"   // D0-DF
    "aaaaaaaceeeeiiii"   // E0-EF
    "onooooo/ouuuuypy";  // F0-FF

// plain: no tab and no byte 0x80 or above, so the text is stored as it is;
// printable: nothing but printable ASCII and newlines, so with a fixed-pitch
// font its width is its length times the glyph width.
void classify_text(const unsigned char *text, size_t n, bool *plain, bool *printable)
{
    for (size_t i = first_non_printable(text, n); i < n;
         i += 1 + first_non_printable(text + i + 1, n - i - 1)) {
        unsigned char b = text[i];
        if (b == '\n')
            continue;
        *printable = false;
        if (b == '\t' || b >= 0x80) {
            *plain = false;
            return;
        }
    }
}

} // namespace

xirr_scrollback_layout::xirr_scrollback_layout()
{
    memset(byte_widths_, 0, sizeof byte_widths_);
    rows_ = static_cast<xirr_textctrl_line *>(calloc(row_table_step, sizeof(xirr_textctrl_line)));
    if (rows_)
        row_capacity_ = row_table_step;
}

xirr_scrollback_layout::~xirr_scrollback_layout()
{
    free_source_list();
    free(rows_);
}

// ---------------------------------------------------------------- rows

// Creates rows up to `row`, growing the table by whole steps.  False only
// when memory is exhausted (the text then stops being laid out).
bool xirr_scrollback_layout::ensure_row(int row)
{
    if (row < row_count_)
        return true;
    if (row >= row_capacity_) {
        long wanted = (static_cast<long>(row) / row_table_step + 1) * row_table_step;
        if (wanted > INT_MAX)
            return false;
        void *grown = realloc(rows_, wanted * sizeof(xirr_textctrl_line));
        if (!grown) {
            if (debug_level >= log_errors)
                debug_log("Error in xirr_textctrl::ensure_row(), no memory for %ld rows.\n", wanted);
            return false;
        }
        rows_ = static_cast<xirr_textctrl_line *>(grown);
        row_capacity_ = static_cast<int>(wanted);
    }
    for (int r = row_count_; r <= row; r++)
        empty_row(r);
    row_count_ = row + 1;
    return true;
}

// An emptied row forgets its hard break too: a row that ended at a newline
// before a re-layout may end by word wrap afterwards, and copying must not
// put a stale newline there.
void xirr_scrollback_layout::empty_row(int row)
{
    rows_[row].first = nullptr;
    rows_[row].offset = 0;
    rows_[row].length = 0;
    rows_[row].hard_break = 0;
}

bool xirr_scrollback_layout::row_text(int row, std::string *text) const
{
    text->clear();
    if (row < 0 || row >= row_count_)
        return false;
    for_each_piece(rows_[row], [text](const xirr_textctrl_chunk *, const char *p, int n, int) {
        text->append(p, n);
    });
    return true;
}

bool xirr_scrollback_layout::row_runs(int row, std::vector<std::pair<uint32_t, std::string>> *runs) const
{
    runs->clear();
    if (row < 0 || row >= row_count_)
        return false;
    for_each_piece(rows_[row], [runs](const xirr_textctrl_chunk *c, const char *p, int n, int) {
        runs->emplace_back(c->color, std::string(p, n));
    });
    return true;
}

bool xirr_scrollback_layout::row_hard_break(int row) const
{
    return row >= 0 && row < row_count_ && rows_[row].hard_break;
}

size_t xirr_scrollback_layout::bytes_reserved() const
{
    return segments_.bytes_reserved() + static_cast<size_t>(row_capacity_) * sizeof(xirr_textctrl_line);
}

// ---------------------------------------------------------------- adding text

// Bytes the text takes once tabs are expanded (from the current column).
int xirr_scrollback_layout::stored_length(const unsigned char *text, size_t n) const
{
    long length = 0;
    int column = column_;
    for (size_t i = 0; i < n; i++) {
        unsigned char b = text[i];
        if (b == '\t') {
            int stop = (column / 8 + 1) * 8;
            length += stop - column;
            column = stop;
        } else {
            length++;
            column = (b == '\n' || b == '\r') ? 0 : column + 1;
        }
    }
    return length > INT_MAX / 2 ? -1 : static_cast<int>(length);
}

void xirr_scrollback_layout::store_text(const unsigned char *text, size_t n, char *out)
{
    long column = column_;
    for (size_t i = 0; i < n; i++) {
        unsigned char b = text[i];
        if (b >= 0x80) {
            *out++ = transliteration[b - 0x80];
            column++;
        } else if (b == '\t') {
            long stop = (column / 8 + 1) * 8;
            while (column < stop) {
                *out++ = ' ';
                column++;
            }
        } else {
            *out++ = static_cast<char>(b);
            column = (b == '\n' || b == '\r') ? 0 : column + 1;
        }
    }
    *out = 0;
    column_ = column > INT_MAX / 2 ? INT_MAX / 2 : column;
}

// Text without tabs and high bytes is stored as it is; only the column has
// to be found, from the last line break.
void xirr_scrollback_layout::store_plain_text(const unsigned char *text, size_t n, char *out)
{
    memcpy(out, text, n);
    out[n] = 0;
    const void *lf = memrchr(text, '\n', n);
    const void *cr = memrchr(text, '\r', n);
    const unsigned char *last = static_cast<const unsigned char *>(lf > cr ? lf : cr);
    long column = last ? text + n - (last + 1) : column_ + static_cast<long>(n);
    column_ = column > INT_MAX / 2 ? INT_MAX / 2 : static_cast<int>(column);
}

int xirr_scrollback_layout::add_text(const char *text, size_t n, uint32_t color)
{
    // The parser hands over each blank line in a call of its own, so the
    // skipping lasts until a call brings something besides newlines.
    if (skip_leading_newlines_) {
        while (n > 0 && *text == '\n') {
            text++;
            n--;
        }
        if (n > 0)
            skip_leading_newlines_ = false;
    }
    // An empty run would show nothing and only cost memory.
    if (n == 0)
        return 0;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(text);
    bool plain = true, printable = true;
    classify_text(bytes, n, &plain, &printable);
    int length = plain ? (n > INT_MAX / 2 ? -1 : static_cast<int>(n)) : stored_length(bytes, n);
    void *memory = nullptr;
    if (length >= 0)
        memory = segments_.store_for(last_row_, at_line_start())
                     .allocate_record(sizeof(xirr_textctrl_chunk) + static_cast<size_t>(length) + 1);
    if (!memory) {
        if (debug_level >= log_errors)
            debug_log("Error in xirr_textctrl::add_text(), out of memory for %d bytes.\n", length);
        return 0;
    }
    auto *chunk = new (memory) xirr_textctrl_chunk;
    segments_.first_item(chunk);
    if (plain)
        store_plain_text(bytes, n, chunk->text);
    else
        store_text(bytes, n, chunk->text);
    chunk->next = nullptr;
    chunk->color = color;
    chunk->length = length;
    chunk->printable = printable;
    if (source_tail_)
        source_tail_->next = chunk;
    else
        source_head_ = chunk;
    source_tail_ = chunk;
    layout_chunk(chunk);
    return trim_oldest();
}

// A chunk added now begins a line of the text (not a wrapped row).
bool xirr_scrollback_layout::at_line_start() const
{
    if (last_row_ >= row_count_ || rows_[last_row_].length != 0)
        return false;
    return last_row_ == 0 || rows_[last_row_ - 1].hard_break;
}

// Drops whole oldest segments while more rows than the limit are held.  A
// segment opens at a line start, so its first chunk begins the first row
// kept and no kept row points into freed text.
int xirr_scrollback_layout::trim_oldest()
{
    long cut = 0;
    const void *first_kept = nullptr;
    int trimmed = 0;
    while (segments_.must_drop_oldest(static_cast<long>(last_row_) + 1, &cut, &first_kept)) {
        while (source_head_ && source_head_ != first_kept)
            source_head_ = source_head_->next;
        segments_.drop_oldest();
        int keep = row_count_ - static_cast<int>(cut);
        memmove(rows_, rows_ + cut, static_cast<size_t>(keep) * sizeof(xirr_textctrl_line));
        row_count_ = keep;
        last_row_ -= static_cast<int>(cut);
        trimmed += static_cast<int>(cut);
    }
    return trimmed;
}

// ---------------------------------------------------------------- layout

// Cuts the chunk at each newline; each piece goes onto the last row.
void xirr_scrollback_layout::layout_chunk(xirr_textctrl_chunk *chunk)
{
    const unsigned char *t = reinterpret_cast<const unsigned char *>(chunk->text);
    int n = chunk->length;
    int start = 0;
    while (start < n) {
        const void *nl = memchr(t + start, '\n', n - start);
        int stop = nl ? static_cast<int>(static_cast<const unsigned char *>(nl) - t) : n;
        long long width = 0;
        if (chunk->printable && mono_width_ > 0) {
            width = static_cast<long long>(stop - start) * mono_width_;
        } else {
            for (int i = start; i < stop; i++)
                width += byte_widths_[t[i]];
        }
        append_piece(chunk, start, stop - start, width > max_row_width ? max_row_width : width);
        if (!nl)
            break;
        end_row_at_newline();
        start = stop + 1;
    }
}

void xirr_scrollback_layout::append_piece(xirr_textctrl_chunk *chunk, int offset, int length, long long width)
{
    if (!ensure_row(last_row_))
        return;
    // A row that can never be wrapped (word wrap off, or a view narrower
    // than one glyph) must still stay within what a row can count.
    if (rows_[last_row_].length + static_cast<long long>(length) > max_row_bytes ||
        last_row_width_ + static_cast<long long>(width) > max_row_width) {
        if (!ensure_row(last_row_ + 1))
            return;
        start_next_row();
    }
    xirr_textctrl_line &line = rows_[last_row_];
    if (line.length == 0) {
        line.first = chunk;
        line.offset = offset;
    }
    line.length += length;
    last_row_width_ += static_cast<int>(width);
    if (word_wrap_ && length > 0 && last_row_width_ >= wrap_width_)
        calc_break_position(last_row_);
}

// The caller has made sure the next row exists.
void xirr_scrollback_layout::start_next_row()
{
    last_row_++;
    last_row_width_ = 0;
}

void xirr_scrollback_layout::end_row_at_newline()
{
    if (!ensure_row(last_row_ + 1))
        return;
    rows_[last_row_].hard_break = 1;
    start_next_row();
}

// Where a row too wide for the view breaks: after the last space or tab
// that still fits (a space that itself overflows stays at the end of the
// upper row, out of sight), or after the last byte that fits when there is
// no space.  False when the first glyph alone is too wide: such a row stays
// as it is.
bool xirr_scrollback_layout::find_break(const xirr_textctrl_line &line, row_break *found) const
{
    const int limit = wrap_width_, n = line.length;
    int sum = 0;
    row_break space{-1, 0, {nullptr, 0}};
    row_cursor at{line.first, static_cast<int>(line.offset)};
    for (int i = 0; i < n && at.chunk;) {
        if (at.offset >= at.chunk->length) {
            at = {at.chunk->next, 0};
            continue;
        }
        unsigned char b = static_cast<unsigned char>(at.chunk->text[at.offset]);
        int before = sum;
        sum += byte_widths_[b];
        if (b == ' ' || b == '\t')
            space = {i + 1, sum, {at.chunk, at.offset + 1}};
        if (sum >= limit) {
            if (i == 0)
                return false;
            *found = space.at > 0 ? space : row_break{i, before, at};
            return true;
        }
        at.offset++;
        i++;
    }
    // The bytes ran out first: the break goes after the last one.
    *found = {n, sum, at};
    return true;
}

// Word wrap of the last row, repeated on the new last row while that is
// still too wide.
void xirr_scrollback_layout::calc_break_position(int row)
{
    while (row == last_row_) {
        row_break brk;
        if (!find_break(rows_[row], &brk) || !ensure_row(row + 1))
            return;
        xirr_textctrl_line &upper = rows_[row];
        xirr_textctrl_line &lower = rows_[row + 1];
        if (lower.length != 0 && debug_level >= log_warnings)
            debug_log("Error in xirr_textctrl::calc_break_position(), next line has stuff in it?\n");
        lower.first = const_cast<xirr_textctrl_chunk *>(brk.cursor.chunk);
        lower.offset = brk.cursor.offset;
        lower.length = upper.length - brk.at;
        upper.length = brk.at;
        last_row_++;
        last_row_width_ -= brk.upper_width;
        if (last_row_width_ < wrap_width_)
            return;
        row++;
    }
}

void xirr_scrollback_layout::relayout()
{
    last_row_ = 0;
    last_row_width_ = 0;
    if (row_count_ > 1)
        row_count_ = 1;
    if (row_count_ == 1)
        empty_row(0);
    for (xirr_textctrl_chunk *c = source_head_; c; c = c->next) {
        if (segments_.segment_count() > 1)
            segments_.relaid(c, last_row_);
        layout_chunk(c);
    }
}

void xirr_scrollback_layout::free_source_list()
{
    source_head_ = source_tail_ = nullptr;
    segments_.reset();
}

void xirr_scrollback_layout::clear()
{
    last_row_ = 0;
    last_row_width_ = 0;
    column_ = 0;
    skip_leading_newlines_ = true;
    free_source_list();
    row_count_ = 0;
    ensure_row(0);
}

void xirr_scrollback_layout::set_byte_widths(const int *widths)
{
    memcpy(byte_widths_, widths, sizeof byte_widths_);
    mono_width_ = byte_widths_[' '];
    for (int b = 32; b <= 126; b++)
        if (byte_widths_[b] != mono_width_)
            mono_width_ = 0;
}

#include "text/xirr_scrollback_layout.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

#include "support/debug_log.h"
#include "support/huge_pages.h"
#include "text/xirr_byte_scan.h"

namespace {

const int row_table_step = 65536;
// Rows faulted in ahead of the newest at a time (64 KiB of table).
const int rows_faulted_at_once = 4096;
// A table that reaches this many rows (128 KiB) moves to huge pages: the
// layout is then a busy one, whose table gains 2 MiB (131072 rows) with a
// single fault instead of one for every 256 rows.
const int rows_on_huge_pages_from = 8192;
const long long max_row_bytes = (1ll << 31) - 1;
const long long max_row_width = INT_MAX / 2;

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
    if (row_region_)
        huge_pages_unmap(rows_, row_region_);
    else
        free(rows_);
}

// ---------------------------------------------------------------- rows

// Creates rows up to `row`, growing the table by whole steps.  False only
// when memory is exhausted (the text then stops being laid out).
bool xirr_scrollback_layout::ensure_row(int row)
{
    if (row < row_count_)
        return true;
    if (!row_region_ && row >= rows_on_huge_pages_from)
        move_rows_to_huge_pages(row);
    if (row >= row_capacity_ && !grow_rows(row))
        return false;
    if (!row_region_ && row >= faulted_rows_) {
        // Halfway to the move, the region it moves to is prepared ahead.
        if (row >= rows_on_huge_pages_from / 2 && row < rows_on_huge_pages_from)
            huge_pages_prepare(1);
        fault_in_rows(row);
    }
    for (int r = row_count_; r <= row; r++)
        empty_row(r);
    row_count_ = row + 1;
    return true;
}

// A table on huge pages grows by whole huge pages, its pages moved rather
// than copied; one on the heap (or one whose region cannot grow) by whole
// steps through realloc.
bool xirr_scrollback_layout::grow_rows(int row)
{
    const size_t row_size = sizeof(xirr_textctrl_line);
    long wanted = (static_cast<long>(row) / row_table_step + 1) * row_table_step;
    if (wanted > INT_MAX)
        return false;
    if (row_region_) {
        size_t bytes = static_cast<size_t>(wanted) * row_size;
        if (bytes < row_region_ + huge_page_size)
            bytes = row_region_ + huge_page_size;
        size_t region = 0;
        if (void *grown = huge_pages_grow(rows_, row_region_, bytes, &region)) {
            rows_ = static_cast<xirr_textctrl_line *>(grown);
            row_region_ = region;
            size_t rows = region / row_size;
            row_capacity_ = rows > INT_MAX ? INT_MAX : static_cast<int>(rows);
            return true;
        }
    }
    void *grown = row_region_ ? malloc(wanted * row_size) : realloc(rows_, wanted * row_size);
    if (!grown) {
        if (debug_level >= log_errors)
            debug_log("Error in xirr_textctrl::ensure_row(), no memory for %ld rows.\n", wanted);
        return false;
    }
    if (row_region_) {
        memcpy(grown, rows_, static_cast<size_t>(row_count_) * row_size);
        huge_pages_unmap(rows_, row_region_);
        row_region_ = 0;
        faulted_rows_ = row_count_;
    }
    rows_ = static_cast<xirr_textctrl_line *>(grown);
    row_capacity_ = static_cast<int>(wanted);
    return true;
}

// The rows held so far are copied once into a region on huge pages (at
// least one huge page, or room for `row`); without huge pages the table
// stays where it is.
void xirr_scrollback_layout::move_rows_to_huge_pages(int row)
{
    const size_t row_size = sizeof(xirr_textctrl_line);
    size_t bytes = (static_cast<size_t>(row) + 1) * row_size;
    size_t region = 0;
    void *table = huge_pages_map(bytes < huge_page_size ? huge_page_size : bytes, &region);
    if (!table)
        return;
    memcpy(table, rows_, static_cast<size_t>(row_count_) * row_size);
    free(rows_);
    rows_ = static_cast<xirr_textctrl_line *>(table);
    row_region_ = region;
    size_t rows = region / row_size;
    row_capacity_ = rows > INT_MAX ? INT_MAX : static_cast<int>(rows);
}

// New rows are written into table memory never touched before, one page
// fault for every page they reach; faulting a stretch in with one call
// costs far less.  A kernel without MADV_POPULATE_WRITE leaves the pages to
// fault in as before.
void xirr_scrollback_layout::fault_in_rows(int row)
{
#ifdef MADV_POPULATE_WRITE
    const uintptr_t page = 4096;
    int end = row + rows_faulted_at_once < row_capacity_ ? row + rows_faulted_at_once : row_capacity_;
    uintptr_t from = (reinterpret_cast<uintptr_t>(rows_ + row) + page - 1) & ~(page - 1);
    uintptr_t to = reinterpret_cast<uintptr_t>(rows_ + end) & ~(page - 1);
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE);
    faulted_rows_ = end;
#else
    faulted_rows_ = row_capacity_;
#endif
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
        runs->emplace_back(c->color_rgb, std::string(p, n));
    });
    return true;
}

bool xirr_scrollback_layout::row_hard_break(int row) const
{
    return row >= 0 && row < row_count_ && rows_[row].hard_break;
}

size_t xirr_scrollback_layout::bytes_reserved() const
{
    return store_->bytes_reserved() + static_cast<size_t>(row_capacity_) * sizeof(xirr_textctrl_line);
}

// ---------------------------------------------------------------- adding text

int xirr_scrollback_layout::add_text(const char *text, size_t n, uint32_t color)
{
    // An empty run would show nothing and only cost memory.
    if (n == 0)
        return 0;
    if (!store_->append(text, n, color, 0, 0)) {
        if (debug_level >= log_errors)
            debug_log("Error in xirr_textctrl::add_text(), out of memory for %zu bytes.\n", n);
    }
    return lay_out_appended();
}

int xirr_scrollback_layout::lay_out_appended()
{
    return lay_out_through(store_->last());
}

// Each append is a run of its own, so what is laid out always ends with a
// whole run.
int xirr_scrollback_layout::lay_out_through(const text_run *last)
{
    if (!last)
        return 0;
    const text_run *r = laid_run_;
    int from = laid_;
    if (!r) {
        r = text_run_store::shown(store_->first());
        from = 0;
    }
    for (;;) {
        if (from == 0 && r == store_->row_wanted())
            store_->row_found(last_row_);
        int n = static_cast<int>(r->size()) - from;
        if (n > 0)
            lay_out_range(r, from, n);
        from = static_cast<int>(r->size());
        // The newest run is always a shown one: a copy follows its original.
        if (r == last)
            break;
        r = text_run_store::next_shown(r);
        from = 0;
    }
    laid_run_ = r;
    laid_ = from;
    // Rows laid out short of the newest text (updates suspended) are not
    // counted against the limit.
    return last == store_->last() ? trim_oldest() : 0;
}

void xirr_scrollback_layout::attach(text_run_store *store)
{
    own_store_.clear();
    store_ = store ? store : &own_store_;
    clear();
}

// Drops whole oldest segments of the store while more rows than the limit
// are held.  A segment opens at a line start, so its first run begins the
// first row kept and no kept row points into freed text.
int xirr_scrollback_layout::trim_oldest()
{
    bool dropped = false;
    long cut = store_->trim(static_cast<long>(last_row_) + 1, true, &dropped);
    if (cut > 0) {
        int keep = row_count_ - static_cast<int>(cut);
        memmove(rows_, rows_ + cut, static_cast<size_t>(keep) * sizeof(xirr_textctrl_line));
        row_count_ = keep;
        last_row_ -= static_cast<int>(cut);
    }
    store_->note_rows(last_row_);
    return static_cast<int>(cut);
}

// ---------------------------------------------------------------- layout

// Cuts n bytes of the run from `start` at each newline; each piece goes
// onto the last row.  Leading newlines after a clear are not shown.
void xirr_scrollback_layout::lay_out_range(const text_run *run, int start, int n)
{
    const unsigned char *t = reinterpret_cast<const unsigned char *>(run->text);
    int end = start + n;
    if (skip_leading_newlines_) {
        while (start < end && t[start] == '\n')
            start++;
        if (start == end)
            return;
        skip_leading_newlines_ = false;
    }
    bool printable = (run->mark_bits() & text_run::printable) && mono_width_ > 0;
    while (start < end) {
        const void *nl = memchr(t + start, '\n', end - start);
        int stop = nl ? static_cast<int>(static_cast<const unsigned char *>(nl) - t) : end;
        long long width = 0;
        if (printable) {
            width = static_cast<long long>(stop - start) * mono_width_;
        } else {
            for (int i = start; i < stop; i++)
                width += byte_widths_[t[i]];
        }
        append_piece(run, start, stop - start, width > max_row_width ? max_row_width : width);
        if (!nl)
            break;
        end_row_at_newline();
        start = stop + 1;
    }
}

void xirr_scrollback_layout::append_piece(const text_run *chunk, int offset, int length, long long width)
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
        if (at.offset >= static_cast<int>(at.chunk->size())) {
            at = {text_run_store::next_shown(at.chunk), 0};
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
        lower.first = brk.cursor.chunk;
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

void xirr_scrollback_layout::reset_rows()
{
    last_row_ = 0;
    last_row_width_ = 0;
    laid_run_ = nullptr;
    laid_ = 0;
    skip_leading_newlines_ = true;
    store_->forget_rows();
}

// Only the text laid out before is laid out again: text kept while the
// display's updates are suspended waits for lay_out_appended().
void xirr_scrollback_layout::relayout()
{
    const text_run *through = laid_run_;
    reset_rows();
    if (row_count_ > 1)
        row_count_ = 1;
    if (row_count_ == 1)
        empty_row(0);
    lay_out_through(through);
}

void xirr_scrollback_layout::clear()
{
    reset_rows();
    if (store_ == &own_store_)
        own_store_.clear();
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

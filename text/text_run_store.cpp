#include "text/text_run_store.h"

#include <climits>

#include "text/xirr_byte_scan.h"

namespace {

// Blocks double from small to large: a display that only ever holds a few
// lines stays small, and a long scrollback gets big blocks.  A bounded
// store's segments start small again each, so a short limit wastes little.
const size_t first_block_size = 16 * 1024;
const size_t largest_block_size = 1024 * 1024;
const size_t largest_segment_block_size = 256 * 1024;
// Blocks cut from huge-page regions stay this small whether bounded or not:
// eight fill a region, and the region after it is asked for when the last
// of them is cut (text_block_carver), a block's worth of text ahead.
const size_t largest_carved_block_size = 256 * 1024;
// Room kept at the end of every block for the record that leads on to the
// next block: a header and a pointer.
const size_t jump_room = sizeof(text_run) + sizeof(void *);
// A new run starts in the current block when at least this much of its text
// fits there.
const size_t least_worth_starting = 64;
// Text with tabs or high bytes goes in pieces of at most this much, so its
// shown copy (at most eight times as long) stays well inside a block.
const size_t copied_piece = 4096;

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

// plain: no tab and no byte 0x80 or above, so the text is shown as it is;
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

text_run_store::text_run_store()
{
    clear();
}

text_run_store::~text_run_store()
{
    for (segment &s : segments_)
        free_segment(s);
    free_blocks(spare_);
}

void text_run_store::free_blocks(text_block *blocks)
{
    while (blocks) {
        text_block *next = blocks->next;
        reserved_ -= blocks->size;
        free_text_block(blocks);
        blocks = next;
    }
}

void text_run_store::free_segment(segment &s)
{
    free_blocks(s.blocks);
    s.blocks = nullptr;
}

// A spare block of exactly size bytes, taken off the spare list; null
// when there is none.
text_block *text_run_store::take_spare(size_t size)
{
    for (text_block **at = &spare_; *at; at = &(*at)->next) {
        text_block *b = *at;
        if (b->size == size) {
            *at = b->next;
            b->next = nullptr;
            return b;
        }
    }
    return nullptr;
}

size_t text_run_store::largest_block() const
{
    if (carver_.carving())
        return largest_carved_block_size;
    return limit_ > 0 ? largest_segment_block_size : largest_block_size;
}

// A fresh block of size bytes.  Once the blocks have grown to the mapped
// size the store is a busy one: from then on every block, the small first
// ones of a new segment too, is cut from regions on huge pages, so the
// text costs a fault for every 2 MiB instead of every 4 KiB.  A store that
// never holds much keeps small blocks from the heap.
text_block *text_run_store::new_block(size_t size)
{
    return carver_.take(size);
}

void text_run_store::clear()
{
    for (segment &s : segments_)
        free_segment(s);
    free_blocks(spare_);
    spare_ = nullptr;
    carver_.close();
    segments_.clear();
    segments_.emplace_back();
    lines_ = 0;
    rows_now_ = 0;
    wanted_segment_ = 0;
    wanted_ = nullptr;
    first_ = last_ = nullptr;
    open_ = false;
    at_line_start_ = true;
    column_ = 0;
    cursor_ = limit_at_ = nullptr;
    next_block_size_ = first_block_size;
}

// A new block in the newest segment, with room for at_least bytes; the
// current block's end leads on to it.
bool text_run_store::open_block(size_t at_least)
{
    size_t largest = largest_block();
    size_t size = next_block_size_ < largest ? next_block_size_ : largest;
    size_t need = sizeof(text_block) + at_least + jump_room;
    if (need > size)
        size = (need + 4095) & ~size_t(4095);
    if (next_block_size_ < largest)
        next_block_size_ *= 2;
    text_block *b = take_spare(size);
    if (!b) {
        b = new_block(size);
        if (!b)
            return false;
        reserved_ += b->size;
    }
    segment &s = segments_.back();
    b->next = s.blocks;
    s.blocks = b;
    char *start = text_block_space(b);
    if (last_) {
        auto *jump = reinterpret_cast<text_run *>(cursor_);
        jump->length = 0;
        jump->marks = text_run_walk::jump_marks;
        jump->color_rgb = 0;
        jump->code = 0;
        memcpy(jump->text, &start, sizeof start);
    }
    cursor_ = start;
    limit_at_ = reinterpret_cast<char *>(b) + b->size - jump_room;
    return true;
}

// A run with no text yet after the newest; `want` bytes of text must fit
// in the block when `whole`, otherwise some of them.
text_run *text_run_store::new_run(size_t want, uint32_t color, int code, uint32_t marks)
{
    bool whole = (marks & (text_run::has_copy | text_run::is_copy)) != 0;
    size_t need = whole || want < least_worth_starting ? want : least_worth_starting;
    char *at = cursor_ ? cursor_ : nullptr;
    if (!at || at + sizeof(text_run) + need > limit_at_) {
        size_t largest = largest_block();
        if (!open_block(sizeof(text_run) + (whole || want < largest ? want : largest)))
            return nullptr;
        at = cursor_;
    }
    auto *r = reinterpret_cast<text_run *>(at);
    r->length = 0;
    r->marks = marks;
    r->color_rgb = color & 0xFFFFFF;
    r->code = static_cast<uint32_t>(code) & 0xFF;
    cursor_ = r->text;
    last_ = r;
    if (!first_)
        first_ = r;
    if (!segments_.back().first)
        segments_.back().first = r;
    return r;
}

// Stores the bytes as a new run, split where a block ends; the pieces after
// the first continue it.  A run with a copy and a copy fit in one block.
bool text_run_store::put(const char *text, size_t n, uint32_t color, int code, uint32_t marks)
{
    color &= 0xFFFFFF;
    bool alike = open_ && last_ && last_->color_rgb == color &&
                 static_cast<uint32_t>(last_->flags()) == (marks & text_run::flag_bits);
    while (n > 0) {
        uint32_t m = marks;
        if (alike && !(marks & text_run::is_copy))
            m |= text_run::continues;
        text_run *r = new_run(n, color, code, m);
        if (!r)
            return false;
        size_t k = static_cast<size_t>(limit_at_ - cursor_);
        if (k > n)
            k = n;
        if (k > text_run::max_length)
            k = text_run::max_length;
        memcpy(r->text, text, k);
        r->length = static_cast<uint32_t>(k);
        cursor_ = r->text + k;
        text += k;
        n -= k;
        alike = true;
    }
    open_ = true;
    return true;
}

// The copy of text with tabs or high bytes as it is shown: each tab runs to
// the next multiple of 8 columns (counted from the last line break), each
// high byte is spelled in ASCII.
bool text_run_store::put_shown_copy(const unsigned char *text, size_t n, uint32_t color, int code, int flags)
{
    size_t length = 0;
    long column = column_;
    for (size_t i = 0; i < n; i++) {
        unsigned char b = text[i];
        if (b == '\t') {
            long stop = (column / 8 + 1) * 8;
            length += static_cast<size_t>(stop - column);
            column = stop;
        } else {
            length++;
            column = (b == '\n' || b == '\r') ? 0 : column + 1;
        }
    }
    text_run *r = new_run(length, color, code, text_run::is_copy | static_cast<uint32_t>(flags));
    if (!r)
        return false;
    char *out = r->text;
    column = column_;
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
    r->length = static_cast<uint32_t>(length);
    cursor_ = r->text + length;
    column_ = column > INT_MAX / 2 ? INT_MAX / 2 : column;
    return true;
}

// A segment opens only where a line starts, so its first run begins the
// first row it holds and dropping the segments before it cuts no row.
void text_run_store::maybe_open_segment()
{
    if (limit_ <= 0 || !at_line_start_)
        return;
    segment &newest = segments_.back();
    if (!newest.first)
        return;
    long span = limit_ / 8 < 1 ? 1 : limit_ / 8;
    long held = lines_ - newest.first_line;
    if (newest.first_row >= 0 && rows_now_ - newest.first_row > held)
        held = rows_now_ - newest.first_row;
    if (held < span)
        return;
    segments_.emplace_back();
    segments_.back().first_line = lines_;
    next_block_size_ = first_block_size;
    if (!open_block(least_worth_starting))
        segments_.pop_back();
}

bool text_run_store::append(const char *text, size_t n, uint32_t color, int code, int flags)
{
    if (n == 0)
        return true;
    maybe_open_segment();
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(text);
    bool plain = true, printable = true;
    classify_text(bytes, n, &plain, &printable);
    uint32_t marks = static_cast<uint32_t>(flags) & text_run::flag_bits;
    bool ok = true;
    if (plain) {
        ok = put(text, n, color, code, marks | (printable ? uint32_t(text_run::printable) : 0u));
        const void *lf = memrchr(text, '\n', n);
        const void *cr = memrchr(text, '\r', n);
        const unsigned char *end = static_cast<const unsigned char *>(lf > cr ? lf : cr);
        long column = end ? bytes + n - (end + 1) : column_ + static_cast<long>(n);
        column_ = column > INT_MAX / 2 ? INT_MAX / 2 : column;
    } else {
        for (size_t at = 0; ok && at < n; at += copied_piece) {
            size_t k = n - at < copied_piece ? n - at : copied_piece;
            ok = put(text + at, k, color, code, marks | text_run::has_copy) &&
                 put_shown_copy(bytes + at, k, color, code, flags & text_run::flag_bits);
        }
    }
    for (const char *p = text; (p = static_cast<const char *>(memchr(p, '\n', text + n - p))); p++)
        lines_++;
    at_line_start_ = text[n - 1] == '\n';
    if (!wanted_)
        find_wanted();
    return ok;
}

void text_run_store::find_wanted()
{
    wanted_ = nullptr;
    while (wanted_segment_ < segments_.size()) {
        const segment &s = segments_[wanted_segment_];
        if (!s.first)
            return;
        if (s.first_row < 0) {
            wanted_ = shown(s.first);
            return;
        }
        wanted_segment_++;
    }
}

void text_run_store::row_found(long row)
{
    if (wanted_segment_ < segments_.size())
        segments_[wanted_segment_].first_row = row;
    wanted_segment_++;
    find_wanted();
}

void text_run_store::forget_rows()
{
    for (segment &s : segments_)
        s.first_row = -1;
    wanted_segment_ = 0;
    rows_now_ = 0;
    find_wanted();
}

long text_run_store::trim(long rows, bool rows_known, bool *dropped)
{
    *dropped = false;
    long cut_rows = 0;
    while (limit_ > 0 && segments_.size() >= 2) {
        if (lines_ <= limit_ && !(rows_known && rows - cut_rows > limit_))
            break;
        const segment &kept = segments_[1];
        if (!kept.first || (rows_known && kept.first_row < 0))
            break;
        long cut_lines = kept.first_line, cut = rows_known ? kept.first_row : 0;
        // Spares the newest segment did not take by now are not wanted.
        free_blocks(spare_);
        spare_ = segments_.front().blocks;
        segments_.front().blocks = nullptr;
        segments_.pop_front();
        for (segment &s : segments_) {
            s.first_line -= cut_lines;
            if (s.first_row >= 0)
                s.first_row -= cut;
        }
        lines_ -= cut_lines;
        cut_rows += cut;
        rows_now_ -= cut;
        if (wanted_segment_ > 0)
            wanted_segment_--;
        first_ = const_cast<text_run *>(segments_.front().first);
        *dropped = true;
    }
    if (*dropped && !rows_known)
        forget_rows();
    return cut_rows;
}

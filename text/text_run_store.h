#ifndef SKIFF_TEXT_TEXT_RUN_STORE_H
#define SKIFF_TEXT_TEXT_RUN_STORE_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>

#include "text/text_blocks.h"

// One stored run of text in one colour and one set of attributes, followed
// by its bytes (no terminating zero).  Runs lie one after the other in the
// store's blocks with no gap (the header is read unaligned), so a run costs
// its bytes and 8 more.  A run whose text holds tabs or bytes 0x80 and above is
// followed by a copy of it as it is shown (tabs expanded to the next
// multiple of 8 columns, high bytes spelled in ASCII); every other run is
// shown as it is stored.
struct __attribute__((packed)) text_run {
    enum : uint32_t {
        printable = 1,  // every byte is printable ASCII or a newline
        continues = 32, // the same run as the one before it (the same attributes, written on)
        has_copy = 64,  // the run after it is its shown copy
        is_copy = 128,  // the shown copy of the run before it
        flag_bits = 0x1E,
    };
    static const uint32_t max_length = (1u << 24) - 1;

    uint32_t length : 24;    // bytes of text
    uint32_t marks : 8;      // attribute flags (2 blink, 4 bold, 8 dim, 16 reverse) and the bits above
    uint32_t color_rgb : 24; // 0xRRGGBB
    uint32_t code : 8;       // ansi_color_code
    char text[];

    int flags() const { return static_cast<int>(marks & flag_bits); }
    // length and marks in one unaligned load: the bit-field reads of a packed
    // struct go byte by byte, and the walks over the runs read these for
    // every piece of every row.
    uint32_t size() const
    {
        uint32_t w;
        memcpy(&w, this, sizeof w);
        return w & 0xFFFFFF;
    }
    uint32_t mark_bits() const
    {
        uint32_t w;
        memcpy(&w, this, sizeof w);
        return w >> 24;
    }
};

static_assert(sizeof(text_run) == 8, "a run header is two words");

namespace text_run_walk {

// The marks of the record that ends a block: the next run is in another
// block, at the address stored after it.
const uint32_t jump_marks = 0xFF;

inline const text_run *after(const text_run *r)
{
    const text_run *n = reinterpret_cast<const text_run *>(r->text + r->size());
    uint32_t w;
    memcpy(&w, n, sizeof w);
    if (w == jump_marks << 24) {
        const text_run *to;
        memcpy(&to, n->text, sizeof to);
        return to;
    }
    return n;
}

} // namespace text_run_walk

// The text shown in a display since its last clear, stored once: the render
// list, the log export and the layout of the view all read it.  Each
// append is a run of its own, marked as continuing the run before it while
// the colour and attributes stay the same.  A bounded store keeps its runs in segments that
// open at the start of a line, about an eighth of the limit each, and drops
// whole oldest segments, so trimming frees memory in blocks.  Lines are the
// newlines held; rows are whatever the layout counts, reported to the store
// as it lays out.  Main thread only.
class text_run_store {
public:
    text_run_store();
    ~text_run_store();
    text_run_store(const text_run_store &) = delete;
    text_run_store &operator=(const text_run_store &) = delete;

    // At most this many lines (and rows, when the layout reports them) are
    // kept; 0 keeps everything.  Takes effect as text arrives.
    void set_limit(long lines) { limit_ = lines < 0 ? 0 : lines; }
    long limit() const { return limit_; }

    // Appends n bytes (n may be 0: nothing happens) as a run; it continues
    // the newest run when that is still open and has the same colour and
    // flags.  False only when memory is exhausted (the text is then lost).
    bool append(const char *text, size_t n, uint32_t color, int code, int flags);
    // Text from now on starts a new run even with the same attributes.
    void close_run() { open_ = false; }
    bool newest_open() const { return open_ && last_; }
    // Frees all text.
    void clear();

    // The oldest and the newest run (null when empty).  A run's successor
    // is next(r) while r is not last().
    const text_run *first() const { return first_; }
    const text_run *last() const { return last_; }
    static const text_run *next(const text_run *r) { return text_run_walk::after(r); }
    // The run as it is shown: r itself or its copy.
    static const text_run *shown(const text_run *r) { return (r->mark_bits() & text_run::has_copy) ? next(r) : r; }
    // The shown run after shown run r (r is not last()).
    static const text_run *next_shown(const text_run *r) { return shown(next(r)); }
    long lines() const { return lines_; }

    // Row bookkeeping of the layout.  It lays runs out in order; when it
    // reaches row_wanted() (the shown run that opens a segment whose first
    // row is not known yet; null when none) it reports the row with
    // row_found(), and after each layout it reports the rows it holds with
    // note_rows().  forget_rows() starts over (a new layout from row 0).
    const text_run *row_wanted() const { return wanted_; }
    void row_found(long row);
    void note_rows(long rows) { rows_now_ = rows; }
    void forget_rows();

    // Drops whole oldest segments while more lines than the limit are held,
    // or more rows when rows_known (the layout has laid out everything and
    // holds `rows`).  Answers the rows dropped (0 when rows are not known);
    // *dropped says whether anything went.
    long trim(long rows, bool rows_known, bool *dropped);

    // Bytes held in blocks, the spare ones included.
    size_t bytes_reserved() const { return reserved_; }

private:
    struct segment {
        text_block *blocks = nullptr;  // newest first
        const text_run *first = nullptr;
        long first_line = 0;
        long first_row = -1;  // -1: not laid out yet
    };

    text_run *new_run(size_t want, uint32_t color, int code, uint32_t marks);
    bool put(const char *text, size_t n, uint32_t color, int code, uint32_t marks);
    bool put_shown_copy(const unsigned char *text, size_t n, uint32_t color, int code, int flags);
    bool open_block(size_t at_least);
    void free_segment(segment &s);
    void free_blocks(text_block *blocks);
    text_block *take_spare(size_t size);
    text_block *new_block(size_t size);
    size_t largest_block() const;
    void maybe_open_segment();
    void find_wanted();

    std::deque<segment> segments_;
    // The blocks of the segment trimmed last, for the newest segment to
    // fill again: its blocks come in the same sizes, and a block in use
    // costs no page faults.
    text_block *spare_ = nullptr;
    // Where the blocks of a store that keeps taking text come from.
    text_block_carver carver_;
    long limit_ = 0;
    long lines_ = 0;
    long rows_now_ = 0;
    size_t wanted_segment_ = 0;
    const text_run *wanted_ = nullptr;

    text_run *first_ = nullptr;
    text_run *last_ = nullptr;
    bool open_ = false;
    bool at_line_start_ = true;
    long column_ = 0;

    char *cursor_ = nullptr;  // the end of the newest run's bytes
    char *limit_at_ = nullptr;  // where the current block's space ends
    size_t next_block_size_ = 0;
    size_t reserved_ = 0;
};

#endif

#ifndef SKIFF_TEXT_SCROLLBACK_SEGMENTS_H
#define SKIFF_TEXT_SCROLLBACK_SEGMENTS_H

#include <cstddef>
#include <deque>
#include <memory>

#include "text/xirr_text_store.h"

// The trim bookkeeping of a bounded scrollback.  Text is stored in a row of
// segments, each a text store of its own that opens at the start of a line;
// when more than `limit` lines are held, whole oldest segments are dropped,
// so trimming frees memory in blocks and costs the same per line whatever
// the limit.  A segment holds about an eighth of the limit, so after a trim
// between seven eighths of the limit and the limit are kept.  Lines are
// counted by the owner (display rows or text lines) from 0 at the oldest
// kept one.  Main thread only.
class scrollback_segments {
public:
    scrollback_segments();
    scrollback_segments(const scrollback_segments &) = delete;
    scrollback_segments &operator=(const scrollback_segments &) = delete;

    // At most this many lines are kept; 0 keeps everything.  Takes effect
    // with the next items stored.
    void set_limit(long lines);
    long limit() const { return limit_; }

    // The store for an item the owner is about to keep, which starts at
    // `line`; `starts_line` says it begins a line, which is the only place
    // a new segment may open.  The owner then names the item with
    // first_item().
    xirr_text_store &store_for(long line, bool starts_line);
    // The item just stored: it becomes the first of a segment that has none.
    void first_item(const void *item)
    {
        if (!segments_.back()->first)
            segments_.back()->first = item;
    }
    // True when, with `lines` lines held, the oldest segment should go; then
    // *cut is the first line of the next segment (the lines to drop) and
    // *first_kept its first item.
    bool must_drop_oldest(long lines, long *cut, const void **first_kept) const;
    // Frees the oldest segment's text and moves every line number down by
    // the lines it held.
    void drop_oldest();
    // The owner laid its items out again: the segment opened by `item`
    // starts at `line` now.  Items are reported in order.
    void relaid(const void *item, long line);
    // Frees everything.
    void reset();

    size_t bytes_reserved() const;
    int segment_count() const { return static_cast<int>(segments_.size()); }

private:
    struct segment {
        xirr_text_store store;
        const void *first = nullptr;
        long first_line = 0;
    };
    long segment_lines() const;

    std::deque<std::unique_ptr<segment>> segments_;
    long limit_ = 0;
};

#endif

/*
 * Keeps a bounded scrollback's text in a deque of segments, each with its own text store.
 * store_for opens a new segment only at a line start, once the newest segment has a first item and
 * spans enough lines. must_drop_oldest names the cut, and drop_oldest frees the oldest segment and
 * renumbers the rest.
 */
#include "text/scrollback_segments.h"

namespace {

// The largest block of a segment after the first: a bounded scrollback
// holds several segments of about a megabyte each.
const size_t segment_block_size = 256 * 1024;

} // namespace

scrollback_segments::scrollback_segments()
{
    reset();
}

void scrollback_segments::set_limit(long lines)
{
    limit_ = lines < 0 ? 0 : lines;
}

long scrollback_segments::segment_lines() const
{
    // An eighth of the limit, but at least one: a limit of 100 gives 12 lines, and a limit of 5
    // gives 1.
    long n = limit_ / 8;
    return n < 1 ? 1 : n;
}

xirr_text_store &scrollback_segments::store_for(long line, bool starts_line)
{
    segment &newest = *segments_.back();
    // A segment with no first item yet takes the given line as its start, however far that line
    // lies past its predecessor.
    if (!newest.first) {
        newest.first_line = line;
        return newest.store;
    }
    if (limit_ > 0 && starts_line && line - newest.first_line >= segment_lines()) {
        auto opened = std::make_unique<segment>();
        opened->store.set_largest_block(segment_block_size);
        opened->first_line = line;
        segments_.push_back(std::move(opened));
    }
    return segments_.back()->store;
}

bool scrollback_segments::must_drop_oldest(long lines, long *cut, const void **first_kept) const
{
    // The newest segment is never dropped, so while only one segment exists the held lines may
    // stay above the limit.
    if (limit_ <= 0 || lines <= limit_ || segments_.size() < 2)
        return false;
    *cut = segments_[1]->first_line;
    *first_kept = segments_[1]->first;
    return true;
}

void scrollback_segments::drop_oldest()
{
    if (segments_.size() < 2)
        return;
    long cut = segments_[1]->first_line;
    segments_.pop_front();
    for (auto &s : segments_)
        s->first_line -= cut;
}

void scrollback_segments::relaid(const void *item, long line)
{
    for (auto &s : segments_) {
        if (s->first == item) {
            s->first_line = line;
            return;
        }
    }
}

void scrollback_segments::reset()
{
    segments_.clear();
    segments_.push_back(std::make_unique<segment>());
}

size_t scrollback_segments::bytes_reserved() const
{
    size_t n = 0;
    for (const auto &s : segments_)
        n += s->store.bytes_reserved();
    return n;
}

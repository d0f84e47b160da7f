#ifndef SKIFF_TEXT_TEXT_BLOCKS_H
#define SKIFF_TEXT_TEXT_BLOCKS_H

#include <cstddef>

struct text_block_region;

// The memory blocks the text stores keep their text in.  Every block
// remembers its size and how it was obtained, so it can be given back the
// same way; the usable space starts right after the header.  Any thread,
// but a chain belongs to one owner.
struct text_block {
    text_block *next;
    size_t size;  // header included
    bool mapped;
    text_block_region *region;  // the region it was carved from, or null
};

// From this size on a block is mapped with its pages faulted in at once:
// touching a fresh block page by page costs far more on a busy machine.
// A store whose blocks have grown this large carves them out of regions on
// huge pages instead (text_block_carver), where it can.
const size_t mapped_text_block_size = 256 * 1024;

// A block of size bytes (header included) with next null, or null when the
// memory could not be had.  From huge_pages_least_request on it is a region
// of whole huge pages where those are to be had, and its size is then the
// region's: the caller reads the usable space from the block's size.
text_block *new_text_block(size_t size);

// Gives back one block (carved or not).
void free_text_block(text_block *block);

// The usable space of a block.
inline char *text_block_space(text_block *block)
{
    return reinterpret_cast<char *>(block + 1);
}

// Cuts one store's blocks out of 2 MiB regions on huge pages, one after the
// other: a store that keeps taking text then faults its memory in 2 MiB at
// a time instead of 4 KiB.  A region is given back once carving has moved
// on from it (or close() was called) and the last block cut from it is
// freed, so a store that frees its oldest blocks first gives back whole
// regions.  Belongs to one store; the same thread as its blocks.
class text_block_carver {
public:
    text_block_carver() = default;
    ~text_block_carver() { close(); }
    text_block_carver(const text_block_carver &) = delete;
    text_block_carver &operator=(const text_block_carver &) = delete;

    // A block of exactly size bytes (header included) with next null, cut
    // from the open region or from a new one; null when size does not fit a
    // region or huge pages are not to be had (the caller then takes
    // new_text_block).
    text_block *carve(size_t size);
    // Whether a region is open, that is the store has taken carved blocks
    // and not been closed since.
    bool carving() const { return open_ != nullptr; }
    // Stops cutting from the open region: it goes with its last block.
    void close();
    // Called with the size of each block a store takes while it is not
    // carving yet: the block before the first carved one has the first
    // region prepared ahead (see huge_pages_prepare).
    void block_taken(size_t size);
    // A store's next block of size bytes: once the store is carving, or the
    // size has grown to mapped_text_block_size (a busy store), cut from a
    // region; otherwise, or when no region is to be had, new_text_block.
    // Null when no memory is to be had.
    text_block *take(size_t size);

private:
    text_block_region *open_ = nullptr;
};

#endif

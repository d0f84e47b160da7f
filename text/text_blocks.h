#ifndef SKIFF_TEXT_TEXT_BLOCKS_H
#define SKIFF_TEXT_TEXT_BLOCKS_H

#include <cstddef>

// The memory blocks the text stores keep their text in.  Every block
// remembers its size and how it was obtained, so it can be given back the
// same way; the usable space starts right after the header.  Any thread,
// but a chain belongs to one owner.
struct text_block {
    text_block *next;
    size_t size;  // header included
    bool mapped;
};

// From this size on a block is mapped with its pages faulted in at once:
// touching a fresh block page by page costs far more on a busy machine.
const size_t mapped_text_block_size = 256 * 1024;

// A block of size bytes (header included) with next null, or null when the
// memory could not be had.
text_block *new_text_block(size_t size);

// Gives back one block.
void free_text_block(text_block *block);

// The usable space of a block.
inline char *text_block_space(text_block *block)
{
    return reinterpret_cast<char *>(block + 1);
}

#endif

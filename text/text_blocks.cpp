#include "text/text_blocks.h"

#include <cstdlib>
#include <sys/mman.h>

text_block *new_text_block(size_t size)
{
    void *memory = nullptr;
    bool mapped = size >= mapped_text_block_size;
    if (mapped) {
        memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (memory == MAP_FAILED)
            memory = nullptr;
    } else {
        memory = malloc(size);
    }
    if (!memory)
        return nullptr;
    text_block *b = static_cast<text_block *>(memory);
    b->next = nullptr;
    b->size = size;
    b->mapped = mapped;
    return b;
}

void free_text_block(text_block *block)
{
    if (block->mapped)
        munmap(block, block->size);
    else
        free(block);
}

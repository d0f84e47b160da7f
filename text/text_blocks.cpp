#include "text/text_blocks.h"

#include <cstdlib>
#include <sys/mman.h>

#include "support/huge_pages.h"

// A region blocks are cut from.  Kept apart from the region itself, so the
// blocks fill it exactly.
struct text_block_region {
    char *start;
    size_t size;
    size_t used;
    long live;  // blocks cut from it and not freed yet
    bool open;  // the carver may still cut from it
    bool next_asked;  // the region after it is being prepared
};

namespace {

void drop_region_if_done(text_block_region *region)
{
    if (region->open || region->live > 0)
        return;
    huge_pages_unmap(region->start, region->size);
    free(region);
}

text_block *start_block(void *memory, size_t size, bool mapped, text_block_region *region)
{
    text_block *b = static_cast<text_block *>(memory);
    b->next = nullptr;
    b->size = size;
    b->mapped = mapped;
    b->region = region;
    return b;
}

} // namespace

text_block *new_text_block(size_t size)
{
    if (size >= huge_pages_least_request) {
        size_t region = 0;
        if (void *memory = huge_pages_map(size, &region))
            return start_block(memory, region, true, nullptr);
    }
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
    return start_block(memory, size, mapped, nullptr);
}

void free_text_block(text_block *block)
{
    if (text_block_region *region = block->region) {
        region->live--;
        drop_region_if_done(region);
    } else if (block->mapped) {
        munmap(block, block->size);
    } else {
        free(block);
    }
}

// Blocks are cut at 16-byte steps so every header stays aligned.
text_block *text_block_carver::carve(size_t size)
{
    size = (size + 15) & ~size_t(15);
    if (size > huge_page_size)
        return nullptr;
    if (!open_ || open_->size - open_->used < size) {
        size_t region_size = 0;
        void *memory = huge_pages_map(huge_page_size, &region_size);
        if (!memory)
            return nullptr;
        auto *region = static_cast<text_block_region *>(malloc(sizeof(text_block_region)));
        if (!region) {
            huge_pages_unmap(memory, region_size);
            return nullptr;
        }
        *region = text_block_region{static_cast<char *>(memory), region_size, 0, 0, true, false};
        close();
        open_ = region;
    }
    char *at = open_->start + open_->used;
    open_->used += size;
    open_->live++;
    // A store that has cut the last block of a region is likely to want the
    // next region: it is faulted in on another thread while that block
    // fills.
    if (!open_->next_asked && open_->size - open_->used < open_->size / 8) {
        open_->next_asked = true;
        huge_pages_prepare(1);
    }
    return start_block(at, size, false, open_);
}

void text_block_carver::block_taken(size_t size)
{
    if (!open_ && size < mapped_text_block_size && size * 2 >= mapped_text_block_size)
        huge_pages_prepare(1);
}

void text_block_carver::close()
{
    if (!open_)
        return;
    open_->open = false;
    drop_region_if_done(open_);
    open_ = nullptr;
}

text_block *text_block_carver::take(size_t size)
{
    text_block *b = nullptr;
    if (carving() || size >= mapped_text_block_size)
        b = carve(size);
    if (!b) {
        b = new_text_block(size);
        block_taken(size);
    }
    return b;
}

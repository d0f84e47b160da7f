#include "support/huge_pages.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>

namespace {

// The largest region handed out: far beyond any buffer of the client, and
// small enough that the rounding and the alignment slack cannot overflow.
const size_t largest_region = size_t(1) << 40;

std::atomic<bool> switched_on{true};
// -1 while the kernel setting has not been read, then 0 or 1.
std::atomic<int> kernel_mode{-1};

bool kernel_allows()
{
    int mode = kernel_mode.load(std::memory_order_relaxed);
    if (mode < 0) {
        char text[128] = "";
        if (FILE *f = fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r")) {
            if (!fgets(text, sizeof text, f))
                text[0] = 0;
            fclose(f);
        }
        mode = huge_pages_mode_usable(text) ? 1 : 0;
        kernel_mode.store(mode, std::memory_order_relaxed);
    }
    return mode == 1;
}

} // namespace

size_t huge_pages_region_size(size_t bytes)
{
    if (bytes < huge_pages_least_request || bytes > largest_region)
        return 0;
    return (bytes + huge_page_size - 1) & ~(huge_page_size - 1);
}

bool huge_pages_mode_usable(const char *enabled_text)
{
    return enabled_text && (strstr(enabled_text, "[always]") || strstr(enabled_text, "[madvise]"));
}

bool huge_pages_available()
{
    return switched_on.load(std::memory_order_relaxed) && kernel_allows();
}

void huge_pages_enable(bool on)
{
    switched_on.store(on, std::memory_order_relaxed);
}

// The mapping is made one huge page longer than the region and the slack on
// either side of the aligned region is given back at once.  The madvise
// comes before anything touches the region: a page already faulted in small
// stays small until the kernel's background collapse gets to it.
void *huge_pages_map(size_t bytes, size_t *size)
{
    *size = 0;
    size_t region = huge_pages_region_size(bytes);
    if (!region || !huge_pages_available())
        return nullptr;
    size_t span = region + huge_page_size;
    void *mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    uintptr_t base = reinterpret_cast<uintptr_t>(mapped);
    uintptr_t start = (base + huge_page_size - 1) & ~uintptr_t(huge_page_size - 1);
    if (start > base)
        munmap(mapped, start - base);
    uintptr_t end = start + region;
    if (base + span > end)
        munmap(reinterpret_cast<void *>(end), base + span - end);
    void *p = reinterpret_cast<void *>(start);
    if (madvise(p, region, MADV_HUGEPAGE) != 0) {
        munmap(p, region);
        return nullptr;
    }
    *size = region;
    return p;
}

// The old pages are moved onto the start of a fresh aligned region, page
// tables and all, so nothing is copied and nothing faults again; a kernel
// that refuses the move gets a copy.
void *huge_pages_grow(void *start, size_t size, size_t bytes, size_t *new_size)
{
    *new_size = 0;
    if (bytes < size)
        bytes = size;
    size_t grown_size = 0;
    void *grown = huge_pages_map(bytes, &grown_size);
    if (!grown)
        return nullptr;
    if (size > 0) {
        void *moved = mremap(start, size, size, MREMAP_MAYMOVE | MREMAP_FIXED, grown);
        if (moved == MAP_FAILED) {
            memcpy(grown, start, size);
            munmap(start, size);
        }
    }
    *new_size = grown_size;
    return grown;
}

void huge_pages_unmap(void *start, size_t size)
{
    if (start)
        munmap(start, size);
}

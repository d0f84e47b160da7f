#include "support/huge_pages.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <vector>

#include "support/threads.h"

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

const int most_prepared = 4;
// Regions prepared and not taken for this long are given back: the burst
// that asked for them is over.
const std::chrono::seconds prepared_kept(5);

// The regions prepared ahead.  Made once and never destroyed: the thread
// that fills it may still wait on it while the process exits.
struct prepared_regions {
    std::mutex lock;
    std::condition_variable wake;
    std::vector<void *> ready;  // one huge page each, faulted in or being so
    int wanted = 0;             // regions asked for and not mapped yet
    int faulting = 0;           // regions handed out to ready and being faulted in
    bool thread_started = false;
};

prepared_regions &prepared()
{
    static prepared_regions *p = new prepared_regions;
    return *p;
}

void *map_aligned(size_t region);

// A region goes on the ready list as soon as it is mapped and is faulted in
// after: a taker that comes meanwhile only waits for the rest of the fault.
// Only MADV_POPULATE_WRITE faults it in (without writing it, so a region
// taken and given back meanwhile comes to no harm); a kernel without it
// leaves the fault to the taker.
void *prepare_regions(void *)
{
    prepared_regions &p = prepared();
    std::unique_lock<std::mutex> l(p.lock);
    for (;;) {
        if (p.wanted == 0) {
            auto asked = [&p] { return p.wanted > 0; };
            if (p.ready.empty()) {
                p.wake.wait(l, asked);
            } else if (!p.wake.wait_for(l, prepared_kept, asked)) {
                for (void *region : p.ready)
                    munmap(region, huge_page_size);
                p.ready.clear();
            }
            continue;
        }
        void *region = map_aligned(huge_page_size);
        if (!region) {
            p.wanted = 0;  // no memory: the takers map their own
            continue;
        }
        p.ready.push_back(region);
        p.wanted--;
        p.faulting++;
        l.unlock();
#ifdef MADV_POPULATE_WRITE
        madvise(region, huge_page_size, MADV_POPULATE_WRITE);
#endif
        l.lock();
        p.faulting--;
    }
    return nullptr;
}

// A ready region, or null; a request still waiting is then served by the
// caller itself and dropped.
void *take_prepared()
{
    prepared_regions &p = prepared();
    std::lock_guard<std::mutex> l(p.lock);
    if (p.ready.empty()) {
        if (p.wanted > 0)
            p.wanted--;
        return nullptr;
    }
    void *region = p.ready.front();
    p.ready.erase(p.ready.begin());
    return region;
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

namespace {

// The mapping is made one huge page longer than the region and the slack on
// either side of the aligned region is given back at once.  The madvise
// comes before anything touches the region: a page already faulted in small
// stays small until the kernel's background collapse gets to it.
void *map_aligned(size_t region)
{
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
    return p;
}

} // namespace

void *huge_pages_map(size_t bytes, size_t *size)
{
    *size = 0;
    size_t region = huge_pages_region_size(bytes);
    if (!region || !huge_pages_available())
        return nullptr;
    void *p = region == huge_page_size ? take_prepared() : nullptr;
    if (!p)
        p = map_aligned(region);
    if (p)
        *size = region;
    return p;
}

void huge_pages_prepare(int count)
{
    if (count <= 0 || !huge_pages_available())
        return;
    prepared_regions &p = prepared();
    std::lock_guard<std::mutex> l(p.lock);
    int room = most_prepared - p.wanted - static_cast<int>(p.ready.size());
    if (count > room)
        count = room;
    if (count <= 0)
        return;
    if (!p.thread_started) {
        if (!xirr_thread_create("huge pages", prepare_regions, nullptr))
            return;
        p.thread_started = true;
    }
    p.wanted += count;
    p.wake.notify_one();
}

int huge_pages_prepared()
{
    prepared_regions &p = prepared();
    std::lock_guard<std::mutex> l(p.lock);
    return static_cast<int>(p.ready.size());
}

int huge_pages_preparing()
{
    prepared_regions &p = prepared();
    std::lock_guard<std::mutex> l(p.lock);
    return p.wanted + p.faulting;
}

void huge_pages_drop_prepared()
{
    prepared_regions &p = prepared();
    std::lock_guard<std::mutex> l(p.lock);
    p.wanted = 0;
    // A region still being faulted in may go: the fault then fails harmlessly.
    for (void *region : p.ready)
        munmap(region, huge_page_size);
    p.ready.clear();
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

#ifndef SKIFF_SUPPORT_HUGE_PAGES_H
#define SKIFF_SUPPORT_HUGE_PAGES_H

#include <cstddef>

// Regions for big buffers on transparent huge pages.  Touching fresh
// anonymous memory costs a page fault for every 4 KiB page, and on a
// virtual machine each of those is expensive; a region that is 2 MiB-aligned
// and marked MADV_HUGEPAGE before it is first touched faults in 2 MiB at a
// time, many times cheaper.
//
// The rule: a request of huge_pages_least_request bytes or more gets a
// region of whole huge pages (the request rounded up to a multiple of
// huge_page_size), so the rounding wastes less than half the region, and
// at most a quarter from 4 MiB up.  Smaller requests are refused: they are
// better served by malloc.  A refused or failed request answers null, and
// the caller then allocates as it would without huge pages.  The kernel may
// still back a region with small pages (when no huge page is free); it then
// behaves as plain mapped memory.
//
// Any thread; a region belongs to whoever mapped it.

const size_t huge_page_size = 2 * 1024 * 1024;
const size_t huge_pages_least_request = 1024 * 1024;

// The size of the region a request of `bytes` would get (a multiple of
// huge_page_size), or 0 when the request is refused: below
// huge_pages_least_request, or too large to map.
size_t huge_pages_region_size(size_t bytes);

// Whether regions are handed out at all: the kernel's transparent huge
// pages are on ("always" or "madvise") and huge_pages_enable did not turn
// them off.  The kernel setting is read once.
bool huge_pages_available();

// Whether the text of /sys/kernel/mm/transparent_hugepage/enabled (the
// chosen mode in brackets) lets a madvised region have huge pages.
bool huge_pages_mode_usable(const char *enabled_text);

// Turns the regions off (every request then answers null) or back on, for
// the whole process; for tests of the fallback paths.
void huge_pages_enable(bool on);

// A region of huge_pages_region_size(bytes) bytes, 2 MiB-aligned, zeroed;
// its size is stored in *size.  A request for one huge page takes a region
// prepared ahead (huge_pages_prepare) when one is ready.  Null (and *size
// 0) when the request is refused, huge pages are not available, or the
// mapping or the madvise fails.
void *huge_pages_map(size_t bytes, size_t *size);

// Has `count` more one-huge-page regions mapped and faulted in on a thread
// of its own (started on the first call), for later huge_pages_map calls
// of one huge page to take: the kernel clears a fresh huge page on its
// first touch, and on a virtual machine the host may have to back every
// 4 KiB of it first, which costs milliseconds that the caller then does
// not wait for.  At most 4 regions are asked for or ready at a time; a
// region taken is not replaced, a request that finds none ready cancels
// one still waiting, and regions not taken within 5 seconds are given back.
void huge_pages_prepare(int count);

// Regions ready to be taken (some maybe still being faulted in).
int huge_pages_prepared();
// Regions asked for and not mapped yet, and those still being faulted in:
// while it is above 0 the thread may be mapping memory.
int huge_pages_preparing();

// Gives back the regions prepared and not taken yet, and cancels the rest.
void huge_pages_drop_prepared();

// A region of at least `bytes` holding the `size` bytes of region `start`
// at its start, and *new_size its size; the old region is gone.  Moves the
// pages instead of copying them where the kernel can.  Null when the
// request is refused or memory is not to be had: the old region is then
// untouched.
void *huge_pages_grow(void *start, size_t size, size_t bytes, size_t *new_size);

// Gives back a whole region (start and size as huge_pages_map answered).
// Null start does nothing.
void huge_pages_unmap(void *start, size_t size);

#endif

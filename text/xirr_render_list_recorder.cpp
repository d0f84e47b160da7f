/*
 * Records display text with its attributes into the run store and builds, on request, a linked
 * copy of its entries. Each change that alters the entries calls forget_list() first, so head()
 * keeps its cached list until then.
 */
#include "text/xirr_render_list_recorder.h"

#include <cstring>
#include <new>

#include "support/debug_log.h"

// Only stores the values; record_text passes them to the store.
void xirr_render_list_recorder::record_attributes(uint32_t color, int code, int flags)
{
    current_color_ = color;
    current_code_ = code;
    current_flags_ = flags;
}

void xirr_render_list_recorder::record_text(const char *text, size_t n)
{
    if (n == 0)
        return;
    forget_list();
    // A run is known by its colour and flags; a new code alone goes on in
    // the run it started in.
    if (!runs_.append(text, n, current_color_, current_code_, current_flags_) && debug_level >= log_errors)
        debug_log("Error in xirr_ansi_display::rerender_flush(), out of memory for %zu bytes.\n", n);
}

void xirr_render_list_recorder::close_pending_run()
{
    if (runs_.newest_open()) {
        forget_list();
        runs_.close_run();
    }
}

void xirr_render_list_recorder::free_render_list()
{
    forget_list();
    runs_.clear();
}

bool xirr_render_list_recorder::trim_lines()
{
    bool dropped = false;
    // Forgets the cached list only when the trim dropped text.
    runs_.trim(0, false, &dropped);
    if (dropped)
        forget_list();
    return dropped;
}

void xirr_render_list_recorder::zero_attributes()
{
    current_color_ = 0;
    current_flags_ = 0;
    current_code_ = 0;
}

void xirr_render_list_recorder::forget_list() const
{
    if (!list_made_)
        return;
    list_made_ = false;
    list_ = nullptr;
    // Frees every copy head() made; their pointers are invalid from here.
    list_memory_.reset();
}

const xirr_render_list *xirr_render_list_recorder::head() const
{
    if (list_made_)
        return list_;
    xirr_render_list *tail = nullptr;
    list_ = nullptr;
    for_each_entry([this, &tail](const xirr_render_list &e) {
        // for_each_entry hands out one reused scratch entry, so each is copied: header, text and
        // terminator. A failed allocation only leaves that entry out.
        void *memory = list_memory_.allocate_record(sizeof(xirr_render_list) + e.length + 1);
        if (!memory)
            return;
        auto *copy = new (memory) xirr_render_list;
        copy->next = nullptr;
        copy->length = e.length;
        copy->code = e.code;
        copy->color_rgb = e.color_rgb;
        copy->flags = e.flags;
        memcpy(copy->text, e.text, e.length + 1);
        if (tail)
            tail->next = copy;
        else
            list_ = copy;
        tail = copy;
    });
    list_made_ = true;
    return list_;
}

int xirr_render_list_recorder::entries() const
{
    int n = 0;
    for_each_span([&n](const text_run *, size_t bytes, const char *) {
        // A span of max_length + 1 bytes counts as 2 entries, as for_each_entry splits it; an
        // empty span counts 1.
        n += bytes == 0 ? 1 : static_cast<int>((bytes + xirr_render_list::max_length - 1) / xirr_render_list::max_length);
    });
    return n;
}

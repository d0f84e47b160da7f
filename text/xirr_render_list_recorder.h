#ifndef SKIFF_TEXT_XIRR_RENDER_LIST_RECORDER_H
#define SKIFF_TEXT_XIRR_RENDER_LIST_RECORDER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "draw/rgb_color.h"
#include "text/text_run_store.h"
#include "text/xirr_text_store.h"

// One entry of the render list: a run of text written with one set of
// attributes (it may hold newlines), in write order since the last clear.
// The text follows the entry in the same allocation; a run longer than
// max_length is given as several.
struct xirr_render_list {
    static const uint32_t max_length = (1u << 24) - 1;

    xirr_render_list *next;
    uint32_t length : 24;    // bytes of text
    uint32_t code : 8;       // ansi_color_code
    uint32_t color_rgb : 24; // 0xRRGGBB the run was shown in
    uint32_t flags : 8;      // attribute flags: 0, 2 blink, 4 bold, 8 dim, 16 reverse
    char text[];             // zero-terminated
    rgb_color color() const { return rgb_color::from_rgb24(color_rgb); }
};

// A display's render list: everything shown since the last clear, as runs
// of one colour and one set of attributes, so the view can be rebuilt (new
// wrap, resumed updates) and the log exported.  The text is kept once, in
// the run store that the display's view lays out; the linked entries are
// made only when asked for.  The newest run stays pending (out of the list)
// until an attribute change or close_pending_run() ends it.  Main thread
// only.
class xirr_render_list_recorder {
public:
    xirr_render_list_recorder() = default;
    xirr_render_list_recorder(const xirr_render_list_recorder &) = delete;
    xirr_render_list_recorder &operator=(const xirr_render_list_recorder &) = delete;

    // The attributes of text recorded from now on.
    void record_attributes(uint32_t color, int code, int flags);
    // Appends text to the pending run (nothing for n = 0), closing the
    // pending run first when the attributes have changed since it began.
    void record_text(const char *text, size_t n);
    // Ends a non-empty pending run: it joins the list.
    void close_pending_run();
    // Empties the list and the pending run, keeping the attributes.
    void free_render_list();
    // Keeps at most this many lines (0: all), dropping the oldest entries
    // in blocks; the list then starts at the beginning of a line.
    void set_line_limit(long lines) { runs_.set_limit(lines); }
    // Trims by lines alone (the view is not laid out); true when text went.
    bool trim_lines();
    // Forgets the pending and current attributes (all 0).
    void zero_attributes();

    // The list, oldest first, built on demand and valid until the next
    // change; null when empty.
    const xirr_render_list *head() const;
    int entries() const;
    // Calls f(const xirr_render_list &) for each entry in order, without
    // building the whole list.
    template <typename F> void for_each_entry(F f) const;
    uint32_t current_color() const { return current_color_; }
    int current_flags() const { return current_flags_; }

    // The stored text, shared with the display's view.
    text_run_store &runs() { return runs_; }
    const text_run_store &runs() const { return runs_; }

private:
    // Calls f(first run, byte count, entry text or null) for each list entry;
    // the text is given only when the entry spans several stored runs.
    template <typename F> void for_each_span(F f) const;
    void forget_list() const;

    uint32_t current_color_ = 0;
    int current_flags_ = 0, current_code_ = 0;
    text_run_store runs_;

    mutable xirr_text_store list_memory_;
    mutable const xirr_render_list *list_ = nullptr;
    mutable bool list_made_ = false;
    mutable std::string joined_;
    mutable std::vector<uint64_t> one_entry_;
};

template <typename F> void xirr_render_list_recorder::for_each_span(F f) const
{
    const text_run *r = runs_.first();
    if (!r)
        return;
    const text_run *last = runs_.last();
    // The pending run is the last one that starts without `continues`.
    const text_run *pending = nullptr;
    if (runs_.newest_open()) {
        pending = r;
        for (const text_run *p = r;; p = text_run_store::next(p)) {
            if (!(p->marks & (text_run::continues | text_run::is_copy)))
                pending = p;
            if (p == last)
                break;
        }
    }
    while (r && r != pending) {
        // One entry: r and the runs that continue it (their copies skipped).
        const text_run *end = r;
        size_t bytes = r->length;
        int pieces = 1;
        for (const text_run *p = r; p != last;) {
            p = text_run_store::next(p);
            if (p->marks & text_run::is_copy) {
                if (p == last)
                    break;
                continue;
            }
            if (!(p->marks & text_run::continues))
                break;
            end = p;
            bytes += p->length;
            pieces++;
            if (p == last)
                break;
        }
        if (pieces == 1) {
            f(r, bytes, static_cast<const char *>(nullptr));
        } else {
            joined_.clear();
            for (const text_run *p = r;; p = text_run_store::next(p)) {
                if (!(p->marks & text_run::is_copy))
                    joined_.append(p->text, p->length);
                if (p == end)
                    break;
            }
            f(r, bytes, joined_.data());
        }
        // The run after the entry, past a copy that ends it.
        const text_run *n = nullptr;
        for (const text_run *p = end; p != last;) {
            p = text_run_store::next(p);
            if (!(p->marks & text_run::is_copy)) {
                n = p;
                break;
            }
        }
        r = n;
    }
}

template <typename F> void xirr_render_list_recorder::for_each_entry(F f) const
{
    for_each_span([this, &f](const text_run *r, size_t bytes, const char *joined) {
        const char *text = joined ? joined : r->text;
        for (size_t at = 0; at < bytes; at += xirr_render_list::max_length) {
            size_t n = bytes - at < xirr_render_list::max_length ? bytes - at : xirr_render_list::max_length;
            size_t words = (sizeof(xirr_render_list) + n + 8) / 8;
            if (one_entry_.size() < words)
                one_entry_.resize(words);
            auto *e = reinterpret_cast<xirr_render_list *>(one_entry_.data());
            e->next = nullptr;
            e->length = static_cast<uint32_t>(n);
            e->code = r->code;
            e->color_rgb = r->color_rgb;
            e->flags = static_cast<uint32_t>(r->flags());
            memcpy(e->text, text + at, n);
            e->text[n] = 0;
            f(static_cast<const xirr_render_list &>(*e));
        }
    });
}

#endif

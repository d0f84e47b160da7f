#ifndef SKIFF_TEXT_XIRR_RENDER_LIST_RECORDER_H
#define SKIFF_TEXT_XIRR_RENDER_LIST_RECORDER_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "draw/rgb_color.h"
#include "text/scrollback_segments.h"

// One entry of the render list: a run of text written with one set of
// attributes (it may hold newlines), in write order since the last clear.
// The text follows the entry in the same allocation, so a run costs its
// bytes and 16 more; a run longer than max_length is kept as several.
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
// wrap, resumed updates) and the log exported.  Text collects in a pending
// run that an attribute change closes.  Main thread only.
class xirr_render_list_recorder {
public:
    xirr_render_list_recorder() { pending_text_.reserve(256); }
    xirr_render_list_recorder(const xirr_render_list_recorder &) = delete;
    xirr_render_list_recorder &operator=(const xirr_render_list_recorder &) = delete;

    // The attributes of text recorded from now on.
    void record_attributes(uint32_t color, int code, int flags);
    // Appends text to the pending run (nothing for n = 0), closing the
    // pending run first when the attributes have changed since it began.
    void record_text(const char *text, size_t n);
    // Moves a non-empty pending run into the list.
    void close_pending_run();
    // Empties the list, keeping the pending run and the attributes.
    void free_render_list();
    // Keeps at most this many lines (0: all), dropping the oldest entries
    // in blocks; the list then starts at the beginning of a line.
    void set_line_limit(long lines) { segments_.set_limit(lines); }
    // Forgets the pending and current attributes (all 0).
    void zero_attributes();

    const xirr_render_list *head() const { return head_; }
    int entries() const { return count_; }
    uint32_t current_color() const { return current_color_; }
    int current_flags() const { return current_flags_; }

private:
    void rerender_flush();
    void store_run(const char *text, size_t n);
    void trim_oldest();

    uint32_t current_color_ = 0;
    int current_flags_ = 0, current_code_ = 0;
    std::string pending_text_;
    uint32_t pending_color_ = 0;
    int pending_flags_ = 0, pending_code_ = 0;

    xirr_render_list *head_ = nullptr;
    xirr_render_list *tail_ = nullptr;
    int count_ = 0;
    long lines_ = 0;  // newlines in the list
    scrollback_segments segments_;
};

#endif

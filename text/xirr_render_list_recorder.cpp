#include "text/xirr_render_list_recorder.h"

#include <cstring>
#include <new>

#include "support/debug_log.h"

void xirr_render_list_recorder::record_attributes(uint32_t color, int code, int flags)
{
    current_color_ = color;
    current_code_ = code;
    current_flags_ = flags;
    if (pending_text_.empty()) {
        pending_color_ = color;
        pending_code_ = code;
        pending_flags_ = flags;
    }
}

void xirr_render_list_recorder::record_text(const char *text, size_t n)
{
    if (n == 0)
        return;
    if (current_flags_ != pending_flags_ || current_color_ != pending_color_)
        rerender_flush();
    pending_text_.append(text, n);
}

void xirr_render_list_recorder::rerender_flush()
{
    if (pending_text_.empty()) {
        if (debug_level >= log_warnings)
            debug_log("xirr_ansi_display - rerender_flush() - temp space was empty, WTF?\n");
        return;
    }
    for (size_t at = 0; at < pending_text_.size(); at += xirr_render_list::max_length) {
        size_t n = pending_text_.size() - at;
        store_run(pending_text_.data() + at, n < xirr_render_list::max_length ? n : xirr_render_list::max_length);
    }
    trim_oldest();
    pending_text_.clear();
    // One huge run must not pin its buffer for the rest of the session.
    if (pending_text_.capacity() > 65536)
        pending_text_.shrink_to_fit();
    pending_color_ = current_color_;
    pending_code_ = current_code_;
    pending_flags_ = current_flags_;
}

void xirr_render_list_recorder::store_run(const char *text, size_t n)
{
    bool starts_line = !tail_ || (tail_->length > 0 && tail_->text[tail_->length - 1] == '\n');
    void *memory = segments_.store_for(lines_, starts_line).allocate_record(sizeof(xirr_render_list) + n + 1);
    if (!memory) {
        if (debug_level >= log_errors)
            debug_log("Error in xirr_ansi_display::rerender_flush(), out of memory for %zu bytes.\n", n);
        return;
    }
    auto *entry = new (memory) xirr_render_list;
    entry->next = nullptr;
    memcpy(entry->text, text, n);
    entry->text[n] = 0;
    entry->length = static_cast<uint32_t>(n);
    entry->color_rgb = pending_color_ & 0xFFFFFF;
    entry->flags = static_cast<unsigned char>(pending_flags_);
    entry->code = static_cast<unsigned char>(pending_code_);
    segments_.first_item(entry);
    if (tail_)
        tail_->next = entry;
    else
        head_ = entry;
    tail_ = entry;
    count_++;
    for (const char *p = entry->text; (p = static_cast<const char *>(memchr(p, '\n', entry->text + n - p))); p++)
        lines_++;
}

void xirr_render_list_recorder::trim_oldest()
{
    long cut = 0;
    const void *first_kept = nullptr;
    while (segments_.must_drop_oldest(lines_, &cut, &first_kept)) {
        while (head_ && head_ != first_kept) {
            head_ = head_->next;
            count_--;
        }
        segments_.drop_oldest();
        lines_ -= cut;
    }
}

void xirr_render_list_recorder::close_pending_run()
{
    if (!pending_text_.empty())
        rerender_flush();
}

void xirr_render_list_recorder::free_render_list()
{
    head_ = tail_ = nullptr;
    count_ = 0;
    lines_ = 0;
    segments_.reset();
}

void xirr_render_list_recorder::zero_attributes()
{
    pending_color_ = current_color_ = 0;
    pending_flags_ = current_flags_ = 0;
    pending_code_ = current_code_ = 0;
}

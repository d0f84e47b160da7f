/*
 * Runs one tick of the client through the host interface in a fixed order and keeps the counters
 * and queued work that carry over between ticks. queue_message and open_url only store text and
 * raise a flag; the next step hands it to the host and clears it.
 */
#include "app/client_tick.h"

#include "support/debug_log.h"

// The queued URL keeps what the frame's fixed buffer used to keep.
static const size_t max_url = 1023;

client_tick::outcome client_tick::step()
{
    outcome result;
    ticks_++;
    result.more_pending = host_.read_socket_slice();
    host_.run_animations(tick_ms);
    // The counter starts at 0 and reaches 750 on the 750th tick, so the first ping goes out after
    // 15 s, not at start.
    if (++ping_wait_ >= ping_ticks) {
        ping_wait_ = 0;
        host_.send_ping();
    }
    host_.send_pending_status_report();
    show_pending_message();
    open_pending_url();
    flush_waiting_partial_line();
    if (++autosave_wait_ >= autosave_ticks) {
        autosave_wait_ = 0;
        host_.autosave();
    }
    result.exit = exit_countdown_.step();
    return result;
}

void client_tick::queue_message(const char *text)
{
    pending_message_.append(text);
    message_pending_ = true;
}

void client_tick::open_url(const char *url)
{
    pending_url_.assign(url ? url : "");
    if (pending_url_.size() > max_url)
        pending_url_.resize(max_url);
    if (debug_level >= log_warnings)
        debug_log("open_url() - '%s'.\n", pending_url_.c_str());
    url_pending_ = true;
}

void client_tick::show_pending_message()
{
    if (!message_pending_)
        return;
    host_.show_message(pending_message_.c_str());
    message_pending_ = false;
    pending_message_.clear();
}

void client_tick::open_pending_url()
{
    if (!url_pending_)
        return;
    url_pending_ = false;
    host_.launch_browser(pending_url_.c_str());
}

void client_tick::flush_waiting_partial_line()
{
    if (!host_.has_partial_line()) {
        partial_line_ticks_ = 0;
        return;
    }
    // The count resets whenever no partial line waits, so a line is flushed only on its third tick
    // in a row. For example, a line waiting at ticks 1, 2 and 3 is flushed at tick 3.
    if (++partial_line_ticks_ >= partial_line_wait_ticks) {
        host_.flush_partial_line();
        partial_line_ticks_ = 0;
    }
}

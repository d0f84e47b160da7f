/*
 * Holds the raw "map" payloads in a deque of strings, oldest at the front. push copies a payload,
 * cut to max_payload bytes, onto the back. pop swaps the front payload out, and clear empties
 * everything. dropped_ counts the maps thrown away since the queue last ran empty, and pop reports
 * that count and resets it when the last waiting map leaves.
 */
#include "panels/automap_pending_maps.h"

#include "support/debug_log.h"

void automap_pending_maps::push(const char *payload, int length)
{
    if (!payload || length < 0)
        length = 0;
    if (length > max_payload) {
        if (debug_level >= log_warnings)
            debug_log("queue_socket_data() - automap too big, got len %d.\n", length);
        length = max_payload;
    }
    // Only one map goes per push, so the size stays at max_maps. Only the first drop of a backlog
    // is logged, because dropped_ is still 0 at that point.
    if (size() >= max_maps) {
        if (dropped_ == 0 && debug_level >= log_warnings)
            debug_log("Warning in xirr_automap_renderer::queue_socket_data() - %d maps waiting, dropping the "
                      "oldest.\n",
                      size());
        maps_.pop_front();
        dropped_++;
    }
    // Copies exactly length bytes, zero bytes included. A null payload has its length forced to 0
    // above.
    maps_.emplace_back(payload ? payload : "", length);
}

bool automap_pending_maps::pop(std::string *out)
{
    if (maps_.empty())
        return false;
    // Swapping hands over the front string without copying it, and the emptied slot is removed
    // next. out must not be null.
    out->swap(maps_.front());
    maps_.pop_front();
    if (maps_.empty() && dropped_ > 0) {
        if (debug_level >= log_warnings)
            debug_log("Warning in xirr_automap_renderer::queue_socket_data() - dropped %d waiting maps.\n",
                      dropped_);
        dropped_ = 0;
    }
    return true;
}

void automap_pending_maps::clear()
{
    maps_.clear();
    dropped_ = 0;
}

#ifndef SKIFF_PANELS_AUTOMAP_PENDING_MAPS_H
#define SKIFF_PANELS_AUTOMAP_PENDING_MAPS_H

#include <deque>
#include <string>

// The "map" payloads that arrive while the automap is still sliding or
// zooming, oldest first.  Each payload is cut to 4079 characters.  Every map
// is a whole snapshot, so when the server sends them faster than the slides
// drain them, the oldest waiting map is dropped: the queue never holds more
// than max_maps.  GUI thread only.
class automap_pending_maps {
public:
    static constexpr int max_payload = 4079;
    static constexpr int max_maps = 32;

    // queue_socket_data: a copy at the tail.  An over-long payload is cut and
    // logged with the length that arrived; a full queue drops its oldest map
    // (logged once per backlog, and the count when the backlog ends).
    void push(const char *payload, int length);
    // The oldest map into *out; false when none is waiting.
    bool pop(std::string *out);
    void clear();
    int size() const { return static_cast<int>(maps_.size()); }
    // Maps dropped since the queue last ran empty.
    int dropped() const { return dropped_; }

private:
    std::deque<std::string> maps_;
    int dropped_ = 0;
};

#endif

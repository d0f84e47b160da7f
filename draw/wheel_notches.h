#ifndef SKIFF_DRAW_WHEEL_NOTCHES_H
#define SKIFF_DRAW_WHEEL_NOTCHES_H

#include <cstdint>

// The running sum of a window's wheel rotation, counted out in whole
// notches.  Fine-grained wheels deliver a notch in several small events;
// summing them keeps the scrolling in step with the player's hand.
// Main thread only.
class wheel_notches {
public:
    // Adds one event's rotation; delta is the rotation of one notch (the
    // toolkit's wheel delta, taken as 1 when 0 or less).  Returns the notches
    // the event completed: negative for notches up (away from the player),
    // positive for notches down, 0 when it completed none.
    int add(int rotation, int delta);

private:
    // Wide enough that no run of events overflows it.
    int64_t total_ = 0;
};

#endif

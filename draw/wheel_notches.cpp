/*
 * Counts whole notches as the change in the truncated quotient of the running total.
 */
#include "draw/wheel_notches.h"

int wheel_notches::add(int rotation, int delta)
{
    int64_t d = delta > 0 ? delta : 1;
    int64_t old_total = total_;
    total_ += rotation;
    return static_cast<int>(old_total / d - total_ / d);
}

/*
 * Clamps and steps the automap scale, always through sane_automap_scale. Example: 7 grows to 9 and
 * shrinks to 5.
 */
#include "panels/automap_scale.h"

int sane_automap_scale(int value)
{
    if (value < automap_scale_floor)
        return automap_scale_floor;
    if (value >= automap_scale_ceiling)
        return automap_scale_ceiling;
    // Reached only below the ceiling: 8 becomes 9, and 9 stays 9.
    return value | 1;
}

int larger_automap_scale(int s)
{
    return sane_automap_scale(s >= automap_scale_ceiling ? s : s + 2);
}

int smaller_automap_scale(int s)
{
    return sane_automap_scale(s - 2);
}

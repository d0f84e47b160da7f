/*
 * Zeroes every field of every cell, leaving no rooms or connectors.
 */
#include "panels/automap_grid.h"

#include <cstring>

void xirr_automap_grid::clear()
{
    std::memset(cells, 0, sizeof(cells));
}

/*
 * Defines the guard all splitters share; it starts cleared.
 */
#include "text/xirr_line_splitter.h"

bool xirr_line_splitter::guard_ = false;

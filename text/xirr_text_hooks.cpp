/*
 * Defines the shared main-font pointer, which stays null until start-up sets it.
 */
#include "text/xirr_text_hooks.h"

const xirr_glyph_font *the_main_text_font = nullptr;

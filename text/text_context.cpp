/*
 * Supplies the shared, never-changing plain context and sets a context's palette by index.
 */
#include "text/text_context.h"

const text_context &plain_text_context()
{
    static const text_context plain;
    return plain;
}

void set_ansi_palette(text_context &looks, int n)
{
    if (n < 0 || n >= ansi_palette_count)
        n = 0;
    looks.palette = &ansi_palettes[n];
}

#ifndef SKIFF_TEXT_TEXT_CONTEXT_H
#define SKIFF_TEXT_TEXT_CONTEXT_H

#include "text/xirr_ansi_palette.h"

class xirr_glyph_font;

// What text views draw with: the font a new view starts with and the
// palette for text written from now on.  The application owns the one the
// client's views share and hands it by reference to each text view at
// construction; the views read it when they need it, so a palette set here
// colours the next text of every view.  GUI thread only.
struct text_context {
    // Not owned; null makes each view use a fixed-pitch font of its own.
    const xirr_glyph_font *main_font = nullptr;
    // Never null.
    const xirr_ansi_palette *palette = &ansi_palettes[0];
};

// The context of a view nobody gave one: no main font, the "default"
// palette.  It never changes.
const text_context &plain_text_context();

// Makes palette n the context's; a value outside 0..3 selects "default".
void set_ansi_palette(text_context &looks, int n);

#endif

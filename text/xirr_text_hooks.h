#ifndef SKIFF_TEXT_XIRR_TEXT_HOOKS_H
#define SKIFF_TEXT_XIRR_TEXT_HOOKS_H

class xirr_glyph_font;

// The program's main font, which every new text view starts with; set by
// start-up once the shared fonts exist.  While it is null a view makes a
// fixed-pitch font of its own.
extern const xirr_glyph_font *the_main_text_font;

#endif

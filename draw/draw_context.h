#ifndef SKIFF_DRAW_DRAW_CONTEXT_H
#define SKIFF_DRAW_DRAW_CONTEXT_H

#include "draw/builtin_images.h"

struct background_theme;
struct button_theme;
class xirr_glyph_font;

// What drawn buttons and panels draw with: the button and background
// themes, the two button fonts and the built-in images.  The application
// owns one and hands it by reference to every panel and button at
// construction; they read it at drawing time, so a theme switched here
// shows at the next repaint.  A test may make as many as it likes.
// GUI thread only.
struct draw_context {
    draw_context() = default;
    draw_context(const draw_context &) = delete;
    draw_context &operator=(const draw_context &) = delete;

    // Null until switch_button_theme / switch_background_theme: drawing
    // then uses Blue.
    const button_theme *button_colors = nullptr;
    const background_theme *background_colors = nullptr;
    // Button labels and function-key captions; function-key labels.  Not
    // owned; null draws without text.  A font whose glyphs are rebuilt in
    // place needs no new assignment.
    const xirr_glyph_font *label_font = nullptr;
    const xirr_glyph_font *key_font = nullptr;
    // Owned; empty until load_builtin_images.
    builtin_images images;

    // The button theme to draw with (Blue while none was switched to).
    const button_theme &buttons() const;
    // The background theme to draw with (Blue while none was switched to).
    const background_theme &background() const;
    // The fonts, or a font without glyphs while none is set.
    const xirr_glyph_font &labels() const;
    const xirr_glyph_font &keys() const;
};

// Point the context's button or background theme at the one of an option
// value (current_theme, current_background_theme); any unknown value gives
// Blue.  The caller reads the value from its configuration.
void switch_button_theme(draw_context &context, int option_value);
void switch_background_theme(draw_context &context, int option_value);

#endif

/*
 * Resolves what a draw_context points at into references that are never null, falling back to the
 * Blue theme or a font without glyphs. It also points the context's theme slots at entries of the
 * shared theme tables, building those tables when the lookup finds them empty.
 */
#include "draw/draw_context.h"

#include "draw/themes.h"
#include "draw/xirr_glyph_font.h"
#include "support/debug_log.h"

namespace {

const xirr_glyph_font &no_glyphs()
{
    // A function-local static is made on first use, so every context without a font shares this
    // one empty font.
    static const xirr_glyph_font empty;
    return empty;
}

} // namespace

const button_theme &draw_context::buttons() const
{
    // The Blue lookup builds the theme tables itself when needed, so drawing works before any
    // theme was switched.
    return button_colors ? *button_colors : button_theme_of_value(theme_value_blue);
}

const background_theme &draw_context::background() const
{
    return background_colors ? *background_colors : background_theme_of_value(theme_value_blue);
}

const xirr_glyph_font &draw_context::labels() const
{
    return label_font ? *label_font : no_glyphs();
}

const xirr_glyph_font &draw_context::keys() const
{
    return key_font ? *key_font : no_glyphs();
}

void switch_button_theme(draw_context &context, int option_value)
{
    context.button_colors = nullptr;
    const button_theme *picked = button_themes[theme_index_of_value(option_value)];
    // An unknown value already maps to Blue's index, so a null entry means the tables are not
    // built yet; that case builds them and takes Blue rather than the asked-for theme.
    if (!picked) {
        if (debug_level >= log_warnings)
            debug_log("Error in switch_button_theme() - null theme for index %d.\n", option_value);
        // Before the tables exist the Blue fallback would be null as well.
        build_theme_tables();
        picked = button_themes[theme_blue];
    }
    context.button_colors = picked;
}

void switch_background_theme(draw_context &context, int option_value)
{
    context.background_colors = nullptr;
    const background_theme *picked = background_themes[theme_index_of_value(option_value)];
    if (!picked) {
        if (debug_level >= log_warnings)
            debug_log("Error in switch_background_theme() - null theme for index %d.\n", option_value);
        build_theme_tables();
        picked = background_themes[theme_blue];
    }
    context.background_colors = picked;
}

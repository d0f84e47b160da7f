/*
 * Holds the shared draw and text contexts and applies font, theme and palette changes to them.
 * apply_themes switches the background theme before the button theme, then calls the repaint
 * callback stored by set_themed_views, if one is set.
 */
#include "app/client_looks.h"

#include "config/skiff_config.h"

void client_looks::use_fonts(const xirr_glyph_font *text_font, const xirr_glyph_font *label_font,
                             const xirr_glyph_font *key_font)
{
    text.main_font = text_font;
    draw.label_font = label_font;
    draw.key_font = key_font;
}

void client_looks::set_themed_views(std::function<void(bool rebuild)> repaint)
{
    repaint_ = std::move(repaint);
}

void client_looks::apply_themes(const SkiffConfig &config, bool rebuild)
{
    switch_background_theme(draw, config.get_current_background_theme());
    switch_button_theme(draw, config.get_current_theme());
    if (repaint_)
        repaint_(rebuild);
}

void client_looks::apply_palette(int n)
{
    set_ansi_palette(text, n);
}

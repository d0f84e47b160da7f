#ifndef SKIFF_APP_CLIENT_LOOKS_H
#define SKIFF_APP_CLIENT_LOOKS_H

#include <functional>

#include "draw/draw_context.h"
#include "text/text_context.h"

class SkiffConfig;

// The drawing context and the text context every panel, button and text
// view of the client draws with.  The application owns them and hands them
// to the main frame, which passes them by reference to each view it makes.
// A theme or palette change goes through apply_themes or apply_palette,
// which update the context and repaint the views that use it.
// GUI thread only.
class client_looks {
public:
    draw_context draw;
    text_context text;

    // The fonts the views start with: text for every text view, label for
    // button labels and function-key captions, key for function-key labels.
    // Not owned; they outlive the looks.  Start-up gives the shared fonts.
    void use_fonts(const xirr_glyph_font *text_font, const xirr_glyph_font *label_font,
                   const xirr_glyph_font *key_font);

    // What repaints the views that draw with the themes; rebuild: the
    // frame's background is drawn again as well.  The frame sets it once its
    // views exist and sets an empty one when it goes.
    void set_themed_views(std::function<void(bool rebuild)> repaint);

    // Points the themes at the current character's current_theme and
    // current_background_theme (value 0, Yellow, when none is loaded), the
    // background first, then repaints the themed views.
    void apply_themes(const SkiffConfig &config, bool rebuild);
    // Palette n (font_colors_setting; outside 0..3 "default") for the text
    // written from now on; text already shown keeps its colours, so nothing
    // is repainted.
    void apply_palette(int n);

private:
    std::function<void(bool)> repaint_;
};

#endif

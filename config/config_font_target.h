#ifndef SKIFF_CONFIG_CONFIG_FONT_TARGET_H
#define SKIFF_CONFIG_CONFIG_FONT_TARGET_H

// How a character configuration's fonts reach the program's shared fonts,
// which belong to the window toolkit.  Start-up sets it once the fonts exist
// (before the main frame, so it is not the frame's listener).  Main thread
// only.
class config_font_target {
public:
    virtual ~config_font_target() = default;

    // The font size setting becomes font_size; the main font takes the
    // description font at font_size, the small button font button_font at
    // button_font_size and the large one the same at button_font_size + 2.
    // A description the toolkit does not accept (an empty one never is)
    // leaves that font's face and changes only its size.
    virtual void apply_char_fonts(const char *font, int font_size, const char *button_font,
                                  int button_font_size) = 0;
};

#endif

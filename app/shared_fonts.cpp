/*
 * Owns the three process-wide fonts and lets the configuration restyle them. create_shared_fonts
 * builds them once, records their descriptions as the defaults and installs a target whose
 * apply_char_fonts the configuration calls with a character's faces and sizes. Descriptions pass
 * in and out as ISO-8859-1 native font strings, and the fixed font tracks the button font at two
 * points larger, within the clamp.
 */
#include "app/shared_fonts.h"

#include <wx/font.h>

#include "config/skiff_config.h"
#include "draw/xirr_font.h"

xirr_font *main_font = nullptr;
xirr_font *small_fixed_font = nullptr;
xirr_font *fixed_font = nullptr;

namespace {

// A point size from a configuration file reaches the toolkit only within
// the sizes a character file may hold for its text font: a damaged button
// size must not make the glyph tables enormous.
int sane_size(int size)
{
    // For example, 0 becomes 2, 12 stays 12 and 400 becomes 150.
    return size < 2 ? 2 : size > 150 ? 150 : size;
}

// True when the toolkit accepts the description (an empty one never is).
bool take_description(wxFont &scratch, const char *description)
{
    return description && description[0] && scratch.SetNativeFontInfo(wxString(description, wxConvISO8859_1));
}

class shared_font_target : public config_font_target {
public:
    void apply_char_fonts(const char *font, int font_size, const char *button_font, int button_font_size) override
    {
        // Before create_shared_fonts there is nothing to restyle, so the call is ignored.
        if (!main_font)
            return;
        // Working on a copy leaves the shared font untouched when the description is refused.
        wxFont scratch(*main_font);
        if (take_description(scratch, font)) {
            scratch.SetPointSize(sane_size(font_size));
            main_font->copy_font_from(scratch);
        } else {
            // A refused or empty description keeps the current face and changes only its size.
            main_font->SetPointSize(sane_size(font_size));
        }
        wxFont button_scratch(*small_fixed_font);
        if (take_description(button_scratch, button_font)) {
            button_scratch.SetPointSize(sane_size(button_font_size));
            small_fixed_font->copy_font_from(button_scratch);
            // A button size of 6 gives 6 and 8, the sizes the fonts start with; 149 gives 149 and
            // 150 after the clamp.
            button_scratch.SetPointSize(sane_size(button_font_size + 2));
            fixed_font->copy_font_from(button_scratch);
        } else {
            small_fixed_font->SetPointSize(sane_size(button_font_size));
            fixed_font->SetPointSize(sane_size(button_font_size + 2));
        }
    }
};

shared_font_target font_target;

std::string description_of(const wxFont &font)
{
    return std::string(font.GetNativeFontInfoDesc().mb_str(wxConvISO8859_1));
}

}  // namespace

void create_shared_fonts(int main_point_size)
{
    // A second call keeps the existing fonts, so it never replaces pointers already handed out.
    if (main_font)
        return;
    // A size of zero or less falls back to 8.
    if (main_point_size < 1)
        main_point_size = 8;
    main_font = new xirr_font(main_point_size, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    small_fixed_font = new xirr_font(6, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    fixed_font = new xirr_font(8, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    SkiffConfig &config = SkiffConfig::instance();
    config.set_default_fonts(description_of(*main_font).c_str(), main_point_size,
                             description_of(*small_fixed_font).c_str(), small_fixed_font->GetPointSize());
    // Installed after the defaults are set, so font settings loaded later reach the fonts just
    // made.
    config.font_target = &font_target;
}

/*
 * Checks that client_looks takes its button and background themes from the current character's
 * options, and falls back to yellow when there is no character. It checks that apply_themes calls
 * the themed-views callback only after switching, and that apply_palette maps the font colours
 * setting to a named palette. SkiffConfig::instance() is shared by every test in the process, so
 * each test saves current_char_cfg first and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/client_looks.h"
#include "config/skiff_config.h"
#include "draw/themes.h"

TEST(client_looks, themes_follow_the_current_character_options)
{
    build_theme_tables();
    SkiffConfig &config = SkiffConfig::instance();
    char_config *saved = config.current_char_cfg;
    client_looks looks;
    // With no current character, apply_themes must not reach into a character config; both themes
    // then come out yellow.
    config.current_char_cfg = nullptr;
    looks.apply_themes(config, false);
    EXPECT_EQ(looks.draw.button_colors, button_themes[theme_yellow]);
    EXPECT_EQ(looks.draw.background_colors, background_themes[theme_yellow]);
    char_config cfg;
    // The expectations below fix which theme each stored number selects, whatever its size.
    cfg.put(char_option::current_theme, 80);
    cfg.put(char_option::current_background_theme, 3);
    config.current_char_cfg = &cfg;
    looks.apply_themes(config, false);
    EXPECT_EQ(looks.draw.button_colors, button_themes[theme_purple]);
    EXPECT_EQ(looks.draw.background_colors, background_themes[theme_blue]);
    config.current_char_cfg = saved;
}

// One call switches the themes and then repaints the views that use them,
// which see the new themes; without views it only switches.
TEST(client_looks, a_theme_change_repaints_the_themed_views_after_switching)
{
    build_theme_tables();
    SkiffConfig &config = SkiffConfig::instance();
    char_config *saved = config.current_char_cfg;
    char_config cfg;
    cfg.put(char_option::current_theme, 2);
    cfg.put(char_option::current_background_theme, 60);
    config.current_char_cfg = &cfg;
    client_looks looks;
    struct repaint {
        bool rebuild;
        const button_theme *buttons;
        const background_theme *background;
    };
    std::vector<repaint> repaints;
    // The callback records the themes held in looks.draw at the moment it runs, so the recorded
    // pairs show that the switch came before the repaint.
    looks.set_themed_views([&](bool rebuild) {
        repaints.push_back({rebuild, looks.draw.button_colors, looks.draw.background_colors});
    });
    looks.apply_themes(config, true);
    cfg.put(char_option::current_theme, 90);
    looks.apply_themes(config, false);
    ASSERT_EQ(repaints.size(), 2u);
    EXPECT_TRUE(repaints[0].rebuild);
    EXPECT_EQ(repaints[0].buttons, button_themes[theme_red]);
    EXPECT_EQ(repaints[0].background, background_themes[theme_green]);
    EXPECT_FALSE(repaints[1].rebuild);
    EXPECT_EQ(repaints[1].buttons, button_themes[theme_grey]);
    // Once the callback is cleared, apply_themes still switches but records nothing, so the count
    // stays at two.
    looks.set_themed_views(nullptr);
    looks.apply_themes(config, true);
    EXPECT_EQ(repaints.size(), 2u);
    config.current_char_cfg = saved;
}

TEST(client_looks, the_palette_follows_font_colors_setting_for_new_text)
{
    client_looks looks;
    // A fresh client_looks starts on the default palette before any setting is applied.
    EXPECT_STREQ(looks.text.palette->name, "default");
    struct row {
        int setting;
        const char *name;
    } rows[] = {{1, "bright"}, {2, "ZMud-style"}, {3, "GMud-style"}, {0, "default"}, {4, "default"}, {-1, "default"}};
    for (const row &r : rows) {
        looks.apply_palette(r.setting);
        EXPECT_STREQ(looks.text.palette->name, r.name) << r.setting;
    }
}

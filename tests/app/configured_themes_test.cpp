/*
 * Checks that switch_to_configured_themes sets the active button and background themes from the
 * current character config, using the yellow themes when there is none and the stored theme
 * options otherwise.
 */
#include <gtest/gtest.h>

#include "app/configured_themes.h"
#include "config/skiff_config.h"
#include "draw/themes.h"

TEST(configured_themes, switching_reads_the_current_character_options)
{
    // The theme tables must exist before button_themes and background_themes are read.
    build_theme_tables();
    SkiffConfig &config = SkiffConfig::instance();
    char_config *saved = config.current_char_cfg;
    const button_theme *saved_button = active_button_theme;
    const background_theme *saved_background = active_background_theme;
    config.current_char_cfg = nullptr;
    switch_to_configured_themes(config);
    EXPECT_EQ(active_button_theme, button_themes[theme_yellow]);
    EXPECT_EQ(active_background_theme, background_themes[theme_yellow]);
    char_config cfg;
    cfg.put(char_option::current_theme, 80);
    cfg.put(char_option::current_background_theme, 3);
    config.current_char_cfg = &cfg;
    switch_to_configured_themes(config);
    EXPECT_EQ(active_button_theme, button_themes[theme_purple]);
    EXPECT_EQ(active_background_theme, background_themes[theme_blue]);
    // The singleton and the active themes are globals, so they are put back for later tests.
    config.current_char_cfg = saved;
    active_button_theme = saved_button;
    active_background_theme = saved_background;
}

/*
 * Applies the configuration's background and button theme choices to the active themes.
 */
#include "app/configured_themes.h"

#include "config/skiff_config.h"
#include "draw/themes.h"

void switch_to_configured_themes(const SkiffConfig &config)
{
    switch_background_theme(config.get_current_background_theme());
    switch_button_theme(config.get_current_theme());
}

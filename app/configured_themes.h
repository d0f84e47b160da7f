#ifndef SKIFF_APP_CONFIGURED_THEMES_H
#define SKIFF_APP_CONFIGURED_THEMES_H

class SkiffConfig;

// Points the active button and background themes at current_theme and
// current_background_theme of the current character configuration (value 0,
// Yellow, when none is loaded).  Main thread only.
void switch_to_configured_themes(const SkiffConfig &config);

#endif

#ifndef SKIFF_CONFIG_CONFIG_LISTENER_H
#define SKIFF_CONFIG_CONFIG_LISTENER_H

#include "config/char_options.h"

// How the configuration reaches the windows that mirror it (menu check marks,
// panels, layout, audio output).  The main frame implements it; every
// operation has a do-nothing default so a listener overrides only what it
// wires.  Main thread only.
class config_listener {
public:
    virtual ~config_listener() = default;

    // A setter stored a value in the current configuration.  Setters whose
    // only effect is a menu check mark call this even for the value already
    // held; the others only when the value changed.
    virtual void option_changed(char_option option, int value) {}
    // Bring menus and panels in line with the whole current configuration.
    virtual void option_views_sync() {}
    virtual void theme_views_sync() {}

    // Starts the audio output when the system audio switch is turned on;
    // false when the device cannot be opened (the switch then stays off).
    // The frame opens the real device; the default, for listeners without
    // sound, reports success.
    virtual bool start_audio_output() { return true; }
    virtual void stop_audio_output() {}
    // The switch's final value, for the "Enable Sounds" check mark.
    virtual void system_audio_changed(int enable) {}

    // Before a periodic save: the open popup windows store their geometry
    // with set_popup_position.
    virtual void record_popup_positions() {}
};

#endif

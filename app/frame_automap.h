#ifndef SKIFF_APP_FRAME_AUTOMAP_H
#define SKIFF_APP_FRAME_AUTOMAP_H

#include <vector>

#include "panels/xirr_automap_host.h"
#include "ports/record_registry.h"
#include "protocol/xirr_tag_dispatch.h"

class xirr_automap_display;
class xirr_automap_frame;
class xirr_glyph_font;
class xirr_mw;
struct draw_context;

// The main frame's side of the automap: it builds the floating "Veymoor
// Map" frame and the automap display, docks the display in the frame's side
// column or the main output's corner or floats it, shows and hides it per
// the options, runs the map size commands and "parse_cmd_automap", and
// hands the automap's records to it.  It is also the automap's host: the
// connection state, move commands through process_command_line, the wall
// bump.  Main thread only.
class frame_automap : public xirr_automap_host {
public:
    // looks: what the automap panel draws with; outlives it.
    frame_automap(xirr_mw &frame, const draw_context &looks);
    // Takes the display and the floating frame down while the main frame
    // and its main output still exist.
    ~frame_automap() override;

    xirr_automap_display *display() const { return display_; }
    xirr_automap_frame *floating_frame() const { return floating_; }

    // place_automap, apply_automap_visibility.
    void place();
    void apply_visibility();
    // Layout step: a floating map's frame is sized to the display.
    void fit_floating_frame();
    // Docked and shown (automap_docked and automap_display): it then takes
    // the side column in layouts 1 and 2.
    bool docked_shown() const;

    // "&Automap" (Ctrl+M, Ctrl+Shift+1) and "Docked Map".
    void toggle_display();
    void toggle_docked();
    // "Big Map", "Medium Map", "Small Map"; "Increase Map Size" (Ctrl+]) and
    // "Decrease Map Size" (Ctrl+[).
    void set_size(int scale);
    void increase_size();
    void decrease_size();
    // parse_cmd_automap: "enable", "disable" or "flash"; anything else is
    // logged.
    void parse_cmd(const char *word);
    // The options changed as a whole (a character was selected).
    void sync_options();
    void set_label_font(const xirr_glyph_font *font);

    // Disconnect.
    void clear();
    // "map", "walkfail", "areaname", "combat", "ncombat"; false for other kinds.
    bool record(tag_kind kind, const char *payload, int length);
    // Registers those records with records until this goes.
    void handle_records(record_registry &records);
    void set_exit_mask(int mask);

    // xirr_automap_host
    bool automap_connected() override;
    void automap_command(const char *command) override;
    void automap_wall_bump() override;
    void automap_closed() override;

private:
    void relayout();

    xirr_mw &frame_;
    xirr_automap_frame *floating_ = nullptr;
    xirr_automap_display *display_ = nullptr;
    std::vector<record_registry::subscription> records_;
};

// The wall-bump sound: set by the sound output when it starts; nothing
// plays while it is null.
extern void (*automap_bump_sound_hook)();

#endif

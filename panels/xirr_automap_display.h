#ifndef SKIFF_PANELS_XIRR_AUTOMAP_DISPLAY_H
#define SKIFF_PANELS_XIRR_AUTOMAP_DISPLAY_H

#include "draw/xirr_embedded_window.h"
#include "panels/xirr_automap_display_core.h"
#include "panels/xirr_automap_host.h"
#include "text/xirr_main_window_core.h"

class SkiffConfig;
struct draw_context;

class xirr_automap_renderer;
class xirr_glyph_font;

// The automap panel: a frame with the title band (area name or combat
// warning) around the map renderer.  It takes the automap's records from
// the tag dispatch, follows the map size options, and stays on the animation
// list for its whole life (the slide, the zoom and its blink).  Docked in
// the main frame or the main output, or alone in the floating frame.
// Named "main automap" by the main frame.  GUI thread only.
class xirr_automap_display : public xirr_embedded_window, public xirr_docked_automap {
public:
    // The scale is read from automap_size (with the floor and ceiling); the
    // panel is fitted to it and put on the animation list.
    // options: the automap size, read at start and stored by set_scale.
    // looks: the frame colour and the band's font; outlives the panel.
    // hand_off takes the keyboard focus the map gets (may be null).
    xirr_automap_display(wxWindow *parent, const wxString &name, xirr_automap_host &host, SkiffConfig &options,
                         const draw_context &looks, xirr_focus_hand_off *hand_off);

    // --- records ---------------------------------------------------------
    void map_record(const char *payload, int length);
    // False when ignored (moving, not a number, out of range).
    bool walkfail_record(const char *payload);
    void areaname_record(const char *payload, int length);
    void combat_record(bool in_combat);
    void set_exit_bits(int bits);
    // Disconnect: combat off, no area name, the map cleared and black.
    void reset();

    // --- options ---------------------------------------------------------
    // The map size commands: a value made odd and kept within the floor
    // and the ceiling, stored in automap_size, the image re-created and
    // rebuilt, the panel refitted.  Returns the scale in use.
    int set_scale(int value);
    int increase_scale();
    int decrease_scale();
    // "flash": 16 blink steps of 200 ms.
    void flash();
    // The fonts changed: labels in `label_font` (the compass) and the band
    // in the button label font.
    void set_label_font(const xirr_glyph_font *font);
    void restyle() { redraw_all(); }

    // The display's size for its scale: (V + 2) x (V + 23).
    int fitted_width() const;
    int fitted_height() const;
    xirr_automap_renderer *renderer() { return renderer_; }
    const xirr_automap_display_core &display_core() const { return core_; }

    // --- xirr_embedded_window ----------------------------------------------
    void relayout(bool recreated) override;
    void repaint_internal(xirr_bitmap &surface) override;
    bool animation_callback(int elapsed_ms) override;

    // --- xirr_docked_automap ----------------------------------------------
    xirr_embedded_window *automap_panel() override { return this; }
    int automap_scale() const override;

private:
    SkiffConfig &options_;
    const draw_context &looks_;
    void fit();
    void redraw_all();

    xirr_automap_host &host_;
    xirr_automap_display_core core_;
    xirr_automap_renderer *renderer_ = nullptr;
};

#endif

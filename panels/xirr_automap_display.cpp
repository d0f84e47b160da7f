/*
 * Builds the automap panel from two parts. Its own core_ holds the title band state: the area name
 * and the combat flag. The child renderer's core holds the map, the scale and the exit bits.
 * Records are routed to one core or the other. Any scale change goes through set_scale, which
 * stores the result in the options and refits the panel around the renderer's view.
 * animation_callback advances the renderer every tick and the frame blink while it runs.
 */
#include "panels/xirr_automap_display.h"

#include <wx/window.h>

#include "config/skiff_config.h"
#include "draw/draw_context.h"
#include "draw/themes.h"
#include "panels/automap_scale.h"
#include "panels/xirr_automap_renderer.h"
#include "support/random.h"

xirr_automap_display::xirr_automap_display(wxWindow *parent, const wxString &name, xirr_automap_host &host,
                                           SkiffConfig &options, const draw_context &looks,
                                           xirr_focus_hand_off *hand_off)
    : xirr_embedded_window(parent, wxID_ANY, name), options_(options), looks_(looks), host_(host)
{
    hand_off_focus(hand_off);
    // The stored size may be out of range or even, so it is made usable before the renderer is
    // built with it.
    int scale = sane_automap_scale(options_.get_automap_size());
    renderer_ = new xirr_automap_renderer(this, name + " renderer", host, scale, hand_off);
    // Sizing and placing need the renderer to exist, so fit follows its creation.
    fit();
    start_animation();
}

int xirr_automap_display::automap_scale() const
{
    return renderer_->core().scale();
}

int xirr_automap_display::fitted_width() const
{
    return automap_display_width(automap_scale());
}

int xirr_automap_display::fitted_height() const
{
    return automap_display_height(automap_scale());
}

// --- records --------------------------------------------------------------------

void xirr_automap_display::map_record(const char *payload, int length)
{
    renderer_->core().map_record(payload, length);
}

bool xirr_automap_display::walkfail_record(const char *payload)
{
    return renderer_->core().walkfail(payload);
}

void xirr_automap_display::areaname_record(const char *payload, int length)
{
    // Band changes repaint only this panel, not the renderer.
    core_.set_area_name(payload, length);
    redraw_now();
}

void xirr_automap_display::combat_record(bool in_combat)
{
    core_.set_in_combat(in_combat);
    redraw_now();
}

void xirr_automap_display::set_exit_bits(int bits)
{
    renderer_->core().set_exit_bits(bits);
}

void xirr_automap_display::reset()
{
    core_.reset();
    // Both cores are cleared before redraw_all repaints panel and renderer together.
    renderer_->core().reset();
    redraw_all();
}

// --- options --------------------------------------------------------------------

int xirr_automap_display::set_scale(int value)
{
    // The value stored in the options is the one the renderer core returns, not the raw request.
    int scale = renderer_->core().set_scale(value);
    options_.set_automap_size(scale);
    fit();
    return scale;
}

int xirr_automap_display::increase_scale()
{
    // Example: at scale 7 this asks for 9; at the ceiling the scale stays put.
    return set_scale(larger_automap_scale(automap_scale()));
}

int xirr_automap_display::decrease_scale()
{
    return set_scale(smaller_automap_scale(automap_scale()));
}

void xirr_automap_display::flash()
{
    flash_ticker.start();
    // Puts the panel on the animation list so the blink can advance.
    start_animation();
    // Redraws at once if starting the blink already changed the visible step.
    if (flash_ticker.take_change())
        redraw_now();
}

void xirr_automap_display::set_label_font(const xirr_glyph_font *font)
{
    renderer_->set_label_font(font);
    redraw_all();
}

// The display takes the renderer's view plus the frame and the title band;
// the renderer sits inside at (1, 22).
void xirr_automap_display::fit()
{
    int view = renderer_->core().view_size();
    // One frame pixel on each side; above the view, a line at row 0, the 20-row band and a line at
    // row 21, which is why the renderer sits at (1, 22).
    resize(view + 2, view + 23);
    renderer_->place(1, 22, view, view);
    redraw_all();
}

void xirr_automap_display::redraw_all()
{
    redraw_now();
    renderer_->redraw_now();
}

// --- xirr_embedded_window -----------------------------------------------------------

void xirr_automap_display::relayout(bool recreated)
{
    // recreated is not used; a repaint is all the panel needs.
    redraw_now();
}

void xirr_automap_display::repaint_internal(xirr_bitmap &surface)
{
    // Whether the host is connected decides the band text, and the blink steps decide the frame
    // colour.
    core_.repaint(surface, &looks_.labels(), host_.automap_connected(), looks_.buttons()[theme_automap_frame],
                  flash_ticker.steps_left());
}

bool xirr_automap_display::animation_callback(int elapsed_ms)
{
    // The renderer advances on every tick, whether or not a blink runs.
    renderer_->core().animation_step(random_below(4));
    if (flash_ticker.steps_left() > 0) {
        // Only a step change causes a repaint, so quiet ticks draw nothing.
        flash_ticker.advance(elapsed_ms);
        if (flash_ticker.take_change())
            redraw_now();
    }
    // Answering true on every tick keeps the panel on the animation list, as the class comment
    // describes.
    return true;
}

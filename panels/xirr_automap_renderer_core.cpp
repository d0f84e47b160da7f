/*
 * Drives the automap picture without a window: map records are parsed into the grid and a prebuilt
 * image, which then slides in from an offset or opens with a growing or shrinking square.
 * animation_step shrinks the offset and steps the zoom, and once nothing moves it takes the next
 * queued map, so records that arrive mid-motion show in order. repaint draws the shifted image,
 * the position marker and, while the pointer is over the view, the compass.
 */
#include "panels/xirr_automap_renderer_core.h"

#include "panels/automap_compass.h"
#include "panels/automap_map_image.h"
#include "panels/automap_payload_parser.h"
#include "panels/automap_scale.h"
#include "panels/automap_terrain.h"
#include "support/numbers.h"

namespace {

// Grid steps of the slide codes 'A' to 'H' and of the walkfail indexes 0
// to 7, in units of s: north, east, south, west, then the diagonals.
const int step_x[8] = {0, -1, 0, 1, -1, -1, 1, 1};
const int step_y[8] = {1, 0, -1, 0, 1, -1, -1, 1};

// Moves value one step closer to zero without crossing it: (22, 3) gives 19, (2, 3) gives 0 and
// (-5, 3) gives -2.
int toward_zero(int value, int step)
{
    if (value > 0)
        return value > step ? value - step : 0;
    if (value < 0)
        return value < -step ? value + step : 0;
    return 0;
}

}  // namespace

xirr_automap_renderer_core::xirr_automap_renderer_core(xirr_automap_host &host, xirr_automap_view &view,
                                                       int scale)
    : host_(host), view_(view)
{
    set_scale(scale);
}

// --- records ------------------------------------------------------------------

void xirr_automap_renderer_core::map_record(const char *payload, int length)
{
    // While the map still moves, the record waits and no redraw is asked for; animation_step picks
    // it up once the motion ends.
    if (moving()) {
        queue_socket_data(payload, length);
        return;
    }
    display_socket_data(payload, length);
    view_.automap_redraw();
}

void xirr_automap_renderer_core::queue_socket_data(const char *payload, int length)
{
    pending_.push(payload, length);
}

void xirr_automap_renderer_core::display_socket_data(const char *payload, int length)
{
    scroll_x_ = scroll_y_ = 0;
    zoom_ = zoom_none;
    zoom_step_ = 0;
    int slide = 0, zoom_code = 0;
    parse_automap_payload(payload, length, grid_, &slide, &zoom_code);
    if (zoom_code == 'A') {
        zoom_ = zoom_grow;
        zoom_step_ = 1;
    } else if (zoom_code == 'B') {
        zoom_ = zoom_shrink;
        zoom_step_ = 9;
    }
    rebuild_image();
    // The new image starts two cells away and slides back: at scale 11, code 'A' gives scroll (0,
    // 22).
    if (slide >= 'A' && slide <= 'H') {
        scroll_x_ = 2 * step_x[slide - 'A'] * scale_;
        scroll_y_ = 2 * step_y[slide - 'A'] * scale_;
    }
    has_data_ = true;
}

bool xirr_automap_renderer_core::walkfail(const char *payload)
{
    int index = 0;
    if (moving() || !parse_int(payload, &index) || index < 0 || index > 7)
        return false;
    // The jerk points against a slide of the same index, a third as far and truncated: index 1 at
    // scale 11 gives scroll_x 22 / 3 = 7.
    scroll_x_ = step_x[index] * scale_ * -2 / 3;
    scroll_y_ = step_y[index] * scale_ * -2 / 3;
    host_.automap_wall_bump();
    // The offset alone does not start the animation; without this flag animation_step would leave
    // the map displaced.
    animating_ = true;
    return true;
}

void xirr_automap_renderer_core::reset()
{
    grid_.clear();
    pending_.clear();
    scroll_x_ = scroll_y_ = 0;
    zoom_ = zoom_none;
    zoom_step_ = 0;
    speed_bonus_ = 0;
    has_data_ = false;
    rebuild_image();
}

// --- scale ----------------------------------------------------------------------

int xirr_automap_renderer_core::set_scale(int value)
{
    scale_ = sane_automap_scale(value);
    view_size_ = automap_view_size(scale_);
    int side = automap_image_side(scale_);
    image_.Create(side, side);
    image_.Clear(color_black);
    rebuild_image();
    return scale_;
}

void xirr_automap_renderer_core::rebuild_image()
{
    build_automap_image(image_, grid_, scale_, host_.automap_connected());
    animating_ = true;
}

// --- animation ------------------------------------------------------------------

void xirr_automap_renderer_core::animation_step(int r)
{
    if (!animating_)
        return;
    // The step grows with the scale, a little jitter from r and the backlog bonus: scale 11 with r
    // 0 gives 2, with r 1 to 3 gives 3, and a bonus of 2 adds 2.
    int step = ((scale_ + r) >> 2) + speed_bonus_;
    if (step < 1)
        step = 1;
    scroll_x_ = toward_zero(scroll_x_, step);
    scroll_y_ = toward_zero(scroll_y_, step);
    // Growing counts 1 to 9 and wraps to 0, shrinking counts 9 down to 0; reaching 0 ends the zoom
    // either way.
    if (zoom_ == zoom_grow)
        zoom_step_ = zoom_step_ >= 9 ? 0 : zoom_step_ + 1;
    else if (zoom_ == zoom_shrink && zoom_step_ > 0)
        zoom_step_--;
    if (zoom_step_ == 0)
        zoom_ = zoom_none;
    view_.automap_redraw();
    if (moving())
        return;
    if (pending_.pop(&next_map_)) {
        display_socket_data(next_map_.data(), static_cast<int>(next_map_.size()));
        // Two or more maps still waiting after the pop speed later slides up; with one left the
        // bonus falls back, though not below 1 on this path.
        if (pending_.size() >= 2)
            speed_bonus_++;
        else if (pending_.size() == 1 && speed_bonus_ >= 2)
            speed_bonus_--;
        return;
    }
    // An empty queue lets the bonus decay by one and ends the loop until a rebuild or walkfail
    // sets animating_ again.
    if (speed_bonus_ > 0)
        speed_bonus_--;
    animating_ = false;
}

// --- pointer ----------------------------------------------------------------------

bool xirr_automap_renderer_core::pointer_entered()
{
    if (!host_.automap_connected())
        return false;
    compass_visible_ = true;
    hovered_zone_ = zone_none;
    return true;
}

bool xirr_automap_renderer_core::pointer_left()
{
    if (!host_.automap_connected())
        return false;
    compass_visible_ = false;
    hovered_zone_ = zone_none;
    return true;
}

bool xirr_automap_renderer_core::update_zone(int x, int y)
{
    int zone = automap_zone_at(view_size_, scale_, x, y);
    if (zone == hovered_zone_)
        return false;
    hovered_zone_ = zone;
    return true;
}

bool xirr_automap_renderer_core::pointer_moved(int x, int y)
{
    if (!host_.automap_connected())
        return false;
    return update_zone(x, y);
}

bool xirr_automap_renderer_core::pointer_clicked(int x, int y)
{
    if (!host_.automap_connected())
        return false;
    // The zone comes from the click point itself, so a click with no motion before it still aims
    // at the zone clicked.
    bool changed = update_zone(x, y);
    const char *command = automap_zone_command(hovered_zone_);
    if (command)
        host_.automap_command(command);
    return changed;
}

// --- painting ---------------------------------------------------------------------

void xirr_automap_renderer_core::repaint(xirr_bitmap &surface, const xirr_glyph_font *label_font) const
{
    if (!host_.automap_connected()) {
        surface.Clear(color_black);
        return;
    }
    if (zoom_step_ != 0) {
        draw_zoom(surface);
        return;
    }
    int v = view_size_;
    // Centres the image in the view, shifted against the scroll offset: with a view of 201, scale
    // 11 and no scroll, x is 100 - 126 - 0 - 1 = -27.
    int x = v / 2 - (scale_ * 23) / 2 - scroll_x_ - 1;
    int y = v / 2 - (scale_ * 23) / 2 - scroll_y_ - 1;
    // The image is larger than the view, so even a full slide covers it;
    // clear only when a surface of another size shows an edge.
    if (x > 0 || y > 0 || x + image_.GetWidth() < surface.GetWidth() || y + image_.GetHeight() < surface.GetHeight())
        surface.Clear(color_black);
    surface.DrawBitmap(image_, x, y);
    draw_marker(surface);
    if (compass_visible_)
        draw_automap_compass(surface, v, exit_bits_, hovered_zone_, label_font);
}

void xirr_automap_renderer_core::draw_zoom(xirr_bitmap &surface) const
{
    surface.Clear(color_black);
    // Three outlines, each a pixel inside the last, around a square of half-side zoom_step_ times
    // the scale: step 9, scale 11 and centre 100 give lo 2 and hi 198 for the outer one.
    int c = view_size_ / 2, half = zoom_step_ * scale_;
    for (int inset = 1; inset <= 3; inset++) {
        int lo = c - half + inset, hi = c + half - inset;
        surface.DrawLine(lo, lo, hi, lo, color_white);
        surface.DrawLine(lo, hi, hi, hi, color_white);
        surface.DrawLine(lo, lo, lo, hi, color_white);
        surface.DrawLine(hi, lo, hi, hi, color_white);
    }
}

// The position marker: two nested diamonds, white, or on a room in the
// colour that stands out most against its terrain.
void xirr_automap_renderer_core::draw_marker(xirr_bitmap &surface) const
{
    rgb_color color = color_white;
    if (grid_.room_present(automap_centre_cell, automap_centre_cell)) {
        const rgb_color &b = automap_terrain(grid_.terrain(automap_centre_cell, automap_centre_cell)).base;
        // Each channel goes to its far end: a base of (200, 100, 50) gives (0, 255, 255).
        color = rgb_color(b.red < 176 ? 255 : 0, b.green < 176 ? 255 : 0, b.blue < 176 ? 255 : 0);
    }
    int c = view_size_ / 2;
    // Two diamonds of radius scale / 2 and one less: scale 11 draws radii 5 and 4.
    for (int k = scale_ / 2; k >= scale_ / 2 - 1; k--) {
        surface.DrawLine(c, c - k, c + k, c, color);
        surface.DrawLine(c + k, c, c, c + k, color);
        surface.DrawLine(c, c + k, c - k, c, color);
        surface.DrawLine(c - k, c, c, c - k, color);
    }
}

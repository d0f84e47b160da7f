#ifndef SKIFF_PANELS_XIRR_AUTOMAP_RENDERER_CORE_H
#define SKIFF_PANELS_XIRR_AUTOMAP_RENDERER_CORE_H

#include <string>

#include "draw/xirr_bitmap.h"
#include "panels/automap_grid.h"
#include "panels/automap_pending_maps.h"
#include "panels/xirr_automap_host.h"

class xirr_glyph_font;

// The automap itself, without a window: the grid, the map image, the slide
// and zoom animation with the queue of pending maps, the exits, and the
// compass under the pointer.  xirr_automap_renderer puts it in a window.
//
// A "map" record parses at once unless the map is still moving (a scroll
// offset or a zoom step), in which case it waits in the queue; every
// finished slide takes the next one, faster while they back up.  The view is
// square, V = 18 s + 3 pixels.  Main thread only.
class xirr_automap_renderer_core {
public:
    enum zoom_direction { zoom_none = 0, zoom_grow = 1, zoom_shrink = 2 };

    xirr_automap_renderer_core(xirr_automap_host &host, xirr_automap_view &view, int scale);

    // --- records ---------------------------------------------------------
    // A "map" record: parsed at once, or queued while moving.  Parsing
    // redraws at once (so a zoom shows its first square).
    void map_record(const char *payload, int length);
    // display_socket_data: the grid from the payload, the image rebuilt, the
    // slide and zoom started.
    void display_socket_data(const char *payload, int length);
    // queue_socket_data: a copy of the payload at the tail of the queue.
    void queue_socket_data(const char *payload, int length);
    // A "walkfail" record (a direction index 0 to 7): the map jerks against
    // the failed move and the wall-bump sound plays.  Ignored (false) while
    // moving, when not a number, or out of range.
    bool walkfail(const char *payload);
    // The exits of the "dirs" record, for the compass.
    void set_exit_bits(int bits) { exit_bits_ = bits; }
    // Disconnect: grid zeroed, queue dropped, scroll and zoom zeroed, image
    // rebuilt (black while disconnected).
    void reset();

    // --- scale -----------------------------------------------------------
    // Makes the value a usable scale (odd, floor 5, ceiling), re-creates
    // the image and rebuilds it.  Returns the scale in use.
    int set_scale(int value);
    int scale() const { return scale_; }
    int view_size() const { return view_size_; }

    // --- animation -------------------------------------------------------
    // One 20 ms step; r is a draw of 0 to 3 from the program's generator.
    void animation_step(int r);
    bool moving() const { return scroll_x_ != 0 || scroll_y_ != 0 || zoom_step_ != 0; }
    bool animating() const { return animating_; }

    // --- pointer ---------------------------------------------------------
    // Each returns true when the view must be redrawn (the wx renderer does
    // it).  Nothing happens while disconnected.
    bool pointer_entered();
    bool pointer_left();
    bool pointer_moved(int x, int y);
    // A left click: in a zone other than the centre, the move command goes
    // to the host.
    bool pointer_clicked(int x, int y);

    // --- painting --------------------------------------------------------
    // The whole view into `surface` (V x V); compass labels in `label_font`
    // (none without one).
    void repaint(xirr_bitmap &surface, const xirr_glyph_font *label_font) const;
    void rebuild_image();

    // --- state, for the display and for tests ------------------------------
    bool has_data() const { return has_data_; }
    int speed_bonus() const { return speed_bonus_; }
    int scroll_x() const { return scroll_x_; }
    int scroll_y() const { return scroll_y_; }
    int zoom() const { return zoom_; }
    int zoom_step() const { return zoom_step_; }
    int exit_bits() const { return exit_bits_; }
    bool compass_visible() const { return compass_visible_; }
    int hovered_zone() const { return hovered_zone_; }
    int pending_count() const { return pending_.size(); }
    const xirr_automap_grid &grid() const { return grid_; }
    const xirr_bitmap &image() const { return image_; }

private:
    bool update_zone(int x, int y);
    void draw_marker(xirr_bitmap &surface) const;
    void draw_zoom(xirr_bitmap &surface) const;

    xirr_automap_host &host_;
    xirr_automap_view &view_;
    bool has_data_ = false;
    int speed_bonus_ = 0;
    int scale_ = 11;
    int view_size_ = 0;
    bool animating_ = false;
    int scroll_x_ = 0;
    int scroll_y_ = 0;
    int exit_bits_ = 0;
    bool compass_visible_ = false;
    int hovered_zone_ = 0;
    int zoom_ = zoom_none;
    int zoom_step_ = 0;
    xirr_automap_grid grid_;
    xirr_bitmap image_;
    automap_pending_maps pending_;
    std::string next_map_;
};

#endif

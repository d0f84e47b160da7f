#ifndef SKIFF_TEXT_XIRR_TEXTCTRL_CORE_H
#define SKIFF_TEXT_XIRR_TEXTCTRL_CORE_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "draw/rgb_color.h"
#include "draw/wheel_notches.h"
#include "draw/xirr_flash_ticker.h"
#include "text/xirr_color_flash.h"
#include "text/xirr_mouse_event.h"
#include "text/xirr_scrollback_layout.h"
#include "ports/xirr_text_pick_handler.h"
#include "text/xirr_text_position.h"
#include "text/scrollback_find.h"
#include "text/split_view_layout.h"
#include "text/xirr_text_selection.h"
#include "text/xirr_textctrl_owner.h"

class SkiffConfig;

class xirr_bitmap;
class xirr_glyph_font;

// The toolkit-free scrollback view: the text written since the last clear,
// laid out in rows (xirr_scrollback_layout), scrolling, hit tests, painting,
// the mouse with selection (xirr_text_selection) and URLs, and colour
// flashes.  Selected text and clicked links go to the pick handler it is
// given.  The window xirr_textctrl derives from it and supplies the window
// services through the want_* hooks.  Main thread only: nothing here is
// shared with another thread.
class xirr_textctrl_core {
public:
    xirr_textctrl_core();
    virtual ~xirr_textctrl_core();
    xirr_textctrl_core(const xirr_textctrl_core &) = delete;
    xirr_textctrl_core &operator=(const xirr_textctrl_core &) = delete;

    // Text and layout.
    void add_text(const char *text);
    // The same for n bytes of text (which hold no zero byte).
    void add_text(const char *text, size_t n);
    // Shows what the attached store gained since the last call.
    void show_appended_text();
    // Shows the text of a display's store from now on (null: the view's
    // own); the view starts empty and show_appended_text() shows what the
    // store holds.  The store must outlive the attachment.  Going back to
    // the own text leaves the search (set_find) alone: it may be gone.
    void attach_text(text_run_store *store);
    // Empties the view; an attached store keeps its text.
    void clear_text();
    void set_colors(const rgb_color &text, const rgb_color &background);
    // Measures the font (null: nothing is measured, every width 0) and lays
    // all text out again.
    void set_font(const xirr_glyph_font *font);
    void set_word_wrap(int on) { layout_.set_word_wrap(on != 0); }
    // Keeps at most this many rows (0: all); the oldest go in blocks, and
    // the scroll position and selection move with the rows they were on.
    void set_row_limit(long rows) { layout_.set_row_limit(rows); }
    // The search whose matches are highlighted (null: none); it is kept in
    // step when rows are trimmed.  The view does not own it.
    void set_find(scrollback_find *find) { find_ = find; }
    // The search shown on this view, or null.
    scrollback_find *find() const { return find_; }
    // While scroll-locked, the lower third shows the newest rows live under
    // a divider.
    void set_split_view(bool on) { split_view_ = on; }
    // The split in effect now (split false when the view shows one part).
    split_view_layout current_split() const;
    void set_top_anchored(int on) { top_anchored_ = on != 0; }
    int is_top_anchored() const { return top_anchored_; }
    void set_scroll_locked(int on) { scroll_locked_ = on != 0; }
    void set_owner_display(xirr_textctrl_owner *owner) { owner_ = owner; }
    // Where selected text and clicked links go; null keeps them here.
    void set_pick_handler(xirr_text_pick_handler *handler) { picks_ = handler; }
    xirr_text_pick_handler *pick_handler() const { return picks_; }
    // The character options the view reads when it sets a font (compact
    // mode) and when a link is clicked (URL hot-linking); null uses their
    // defaults.
    void set_options(const SkiffConfig *options) { options_ = options; }
    // The client size the text is laid out and painted for; a new width lays
    // all text out again.  True when it did.
    bool set_view_size(int width, int height);
    void relayout_text();
    const xirr_scrollback_layout &layout() const { return layout_; }

    // Scrolling.
    int get_last_line() const { return layout_.last_row(); }
    int get_scroll_line() const { return scroll_; }
    void set_scroll_line(int row);
    int scroll_to_top_line(int row);
    void get_scroll_info(int *position, int *range, int *thumb) const;
    int get_visible_line_count() const;
    void get_max_char_size(int *width, int *height) const;
    int line_height() const { return line_height_; }
    int view_width() const { return view_width_; }
    int view_height() const { return view_height_; }

    // Selection, copying and URLs.
    int has_selection() const { return selection_.shown(); }
    void clear_selection();
    bool is_selecting() const { return selection_.selecting(); }
    xirr_text_position selection_start() const { return selection_.start(); }
    xirr_text_position selection_end() const { return selection_.end(); }
    void translate_xy_to_line_and_offset(int x, int y, int *row, int *offset) const;
    // Selects the link at that place, if any, and hands it to the pick
    // handler to open; 1 when there was one.
    int url_clicked_on(int row, int offset);
    // Hands the selected text to the pick handler.
    void copy_selection_to_clipboard();
    // The selected text, rows joined as copying joins them; false when
    // nothing is selected.
    bool selected_text(std::string *text) const { return selection_.shown() && selection_.text(layout_, text); }
    void handle_mouse(const xirr_mouse_event &event);
    // The mouse capture was lost: keeps and copies what was selected.
    void mouse_capture_lost();

    // Colour flashes.
    void parse_colorflash(const char *arguments);
    static rgb_color GetColorFromHexString(const char *text);
    rgb_color current_background() const { return background_; }
    rgb_color base_background() const { return base_background_; }
    rgb_color current_text_color() const { return text_color_; }
    // One animation tick; true while the view must stay on the animation
    // list.
    bool animate(int elapsed_ms);
    const xirr_flash_ticker &ticker() const { return ticker_; }

    // Draws the whole view into a surface of the view's size.
    void paint(xirr_bitmap &surface);

    // Row access for tests, the diagnostic fill and the log: the bytes of a
    // display row (false when the row does not exist).
    bool row_text(int row, std::string *text) const { return layout_.row_text(row, text); }
    bool row_hard_break(int row) const { return layout_.row_hard_break(row); }
    // The row as (colour 0xRRGGBB, bytes) pieces, one per source chunk.
    bool row_runs(int row, std::vector<std::pair<uint32_t, std::string>> *runs) const
    {
        return layout_.row_runs(row, runs);
    }
    int row_count() const { return layout_.row_count(); }
    int drag_scroll_rate() const { return drag_rate_; }
    // Heap bytes held for the text (store blocks, row table; chunks come from
    // the shared pool).
    size_t bytes_reserved() const { return layout_.bytes_reserved(); }

protected:
    // Window services; the defaults do nothing so the core runs alone.
    virtual void want_repaint() {}
    virtual void want_redraw_now() {}
    virtual void want_animation() {}
    virtual void want_mouse_capture(bool capture) {}

private:
    const SkiffConfig *options_ = nullptr;
    void follow_last_row();
    void shift_after_trim(int rows);
    void after_new_rows(int before, int trimmed);
    void paint_rows(xirr_bitmap &surface);
    void paint_row(xirr_bitmap &surface, int row, int y);
    void paint_rows_up(xirr_bitmap &surface, int row, int bottom_y, int top_y);
    void paint_row_marked(xirr_bitmap &surface, int row, int y, int from, int to);

    void hit_test_pointer(const xirr_mouse_event &event, xirr_text_position *place) const;
    xirr_text_position position_at(int x, int y) const;
    bool handle_wheel(const xirr_mouse_event &event);
    void handle_drag_motion(const xirr_mouse_event &event, const xirr_text_position &place);
    void keep_drag_ticker_running();
    void update_selection_from_drag();
    void take_selection_from_drag();
    bool drag_scroll_step();

    xirr_textctrl_owner *owner_ = nullptr;
    xirr_text_pick_handler *picks_ = nullptr;
    rgb_color background_;
    rgb_color base_background_;
    rgb_color text_color_;
    const xirr_glyph_font *font_ = nullptr;
    int line_height_ = 0;
    int view_width_ = 20;
    int view_height_ = 20;
    int last_layout_width_ = -1;
    bool top_anchored_ = false;
    int scroll_ = 0;
    bool scroll_locked_ = false;
    int drag_rate_ = 0;
    xirr_color_flash flashes_;
    bool url_click_latch_ = false;
    xirr_text_selection selection_;
    wheel_notches wheel_;
    xirr_flash_ticker ticker_;
    xirr_scrollback_layout layout_;
    scrollback_find *find_ = nullptr;
    bool split_view_ = false;
    std::vector<scrollback_match> visible_matches_;  // while painting
};

#endif

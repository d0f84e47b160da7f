#ifndef SKIFF_PANELS_XIRR_POPUP_BUTTON_H
#define SKIFF_PANELS_XIRR_POPUP_BUTTON_H

#include <wx/event.h>

#include "draw/xirr_button.h"
#include "panels/popup_view.h"

class xirr_focus_hand_off;
class xirr_glyph_font;
class xirr_popup_window;
struct text_context;
struct window_create_record;

// One popup's square toggle button in the popup bar, labelled with the
// popup's name.  It owns the popup's window and is the popup_view through
// which the popup manager drives both; clicks and the window's close box
// go to the manager.  GUI thread only.
class xirr_popup_button : public xirr_button, public popup_view {
public:
    // A hidden button on parent (the main frame) and a hidden window titled
    // and set up per the record, its display in font and handing the
    // keyboard focus to hand_off (may be null).  The button draws with
    // looks, the window's text with text; both outlive them.
    xirr_popup_button(wxWindow *parent, popup_toggle_target &target, const window_create_record &record,
                      const xirr_glyph_font *font, const draw_context &looks, const text_context &text,
                      xirr_focus_hand_off *hand_off);
    ~xirr_popup_button() override;

    xirr_popup_window *target_window() const { return window_; }
    // The window is going away: forget it.  A window that is not this
    // button's is logged and changes nothing.
    void unlink_window(xirr_popup_window *window);
    // The window's close box.
    void close_from_window();

    // popup_view
    bool has_window() const override { return window_ != nullptr; }
    bool window_shown() const override;
    void show_window(bool show) override;
    void window_position(int *x, int *y) const override;
    void window_client_size(int *width, int *height) const override;
    void move_window(int x, int y) override;
    void set_window_client_size(int width, int height) override;
    void char_size(int *width, int *height) const override;
    xirr_ansi_display_core *display() override;
    void set_display_font(const xirr_glyph_font *font) override;
    void set_button_state(int state) override { xirr_button::set_button_state(state); }
    void show_button(bool show) override { Show(show); }
    void place_button(int x, int y, int side) override { place(x, y, side, side); }
    void flash_button() override { xirr_button::flash_button(); }
    void restyle_button() override { rebuild_images(); }
    void destroy() override;

private:
    void on_click(wxCommandEvent &event);

    popup_toggle_target &target_;
    xirr_popup_window *window_;
};

#endif

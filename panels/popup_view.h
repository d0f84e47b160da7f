#ifndef SKIFF_PANELS_POPUP_VIEW_H
#define SKIFF_PANELS_POPUP_VIEW_H

class xirr_ansi_display_core;
class xirr_glyph_font;

// One popup as the popup manager drives it: its button in the bar and the
// floating window the button owns.  Sizes are client sizes in pixels,
// positions the frame's place on the screen.  The window side may be gone
// (destroyed by the toolkit) while the button stays.  Main thread only.
class popup_view {
public:
    virtual ~popup_view() = default;

    // --- the window (each does nothing, or answers false/0, without one) ---
    virtual bool has_window() const = 0;
    virtual bool window_shown() const = 0;
    // Showing restores a minimised window first.
    virtual void show_window(bool show) = 0;
    virtual void window_position(int *x, int *y) const = 0;
    virtual void window_client_size(int *width, int *height) const = 0;
    virtual void move_window(int x, int y) = 0;
    virtual void set_window_client_size(int width, int height) = 0;
    // The display's widest printable character and its line height.
    virtual void char_size(int *width, int *height) const = 0;
    // The display the window holds; null without a window.
    virtual xirr_ansi_display_core *display() = 0;
    virtual void set_display_font(const xirr_glyph_font *font) = 0;

    // --- the button ---------------------------------------------------------
    // 0 released, 1 pressed.
    virtual void set_button_state(int state) = 0;
    virtual void show_button(bool show) = 0;
    virtual void place_button(int x, int y, int side) = 0;
    virtual void flash_button() = 0;
    virtual void restyle_button() = 0;

    // Deletes the button and its window; the view is gone afterwards.
    virtual void destroy() = 0;
};

// Where a popup's button and window report the player's actions.
class popup_toggle_target {
public:
    virtual ~popup_toggle_target() = default;
    // A click on the button.
    virtual void toggle_state(popup_view *view) = 0;
    // The window's close box: closes the popup as the button would.
    virtual void close_popup(popup_view *view) = 0;
};

#endif

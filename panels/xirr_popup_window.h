#ifndef SKIFF_PANELS_XIRR_POPUP_WINDOW_H
#define SKIFF_PANELS_XIRR_POPUP_WINDOW_H

#include <wx/event.h>

#include "draw/xirr_frame.h"

class xirr_ansi_display;
class xirr_focus_hand_off;
class xirr_popup_button;
struct text_context;

// A server popup's floating frame: a child of the main frame (so it goes
// with it and never keeps the program running), floating on it, holding
// one text display that fills its client area.  Its close box closes the
// popup through its button; the frame itself is never destroyed by
// closing.  GUI thread only.
class xirr_popup_window : public xirr_frame {
public:
    // looks: the display's first font and its palette; outlives the window.
    // hand_off takes the keyboard focus its display gets (may be null).
    xirr_popup_window(wxWindow *parent, const wxString &title, const text_context &looks,
                      xirr_focus_hand_off *hand_off);
    // Unlinks the window from its button.
    ~xirr_popup_window() override;

    xirr_ansi_display *display() const { return display_; }
    // The button that owns this window; may be null.
    xirr_popup_button *controller = nullptr;

private:
    void on_close(wxCloseEvent &event);
    void on_size(wxSizeEvent &event);
    void on_iconize(wxIconizeEvent &event);

    xirr_ansi_display *display_;
};

#endif

#ifndef SKIFF_TEXT_XIRR_ANSI_SCROLLBAR_H
#define SKIFF_TEXT_XIRR_ANSI_SCROLLBAR_H

#include <wx/scrolbar.h>

class xirr_focus_hand_off;

// The vertical scrollbar at the right edge of a text display, named
// "scrollBar".  It hands the keyboard focus back to the input line through
// hand_off whenever it gets it (keeps it when hand_off is null).  GUI thread
// only.
class xirr_ansi_scrollbar : public wxScrollBar {
public:
    xirr_ansi_scrollbar(wxWindow *parent, xirr_focus_hand_off *hand_off);

private:
    void on_set_focus(wxFocusEvent &event);

    xirr_focus_hand_off *hand_off_;
};

#endif

#ifndef SKIFF_DRAW_XIRR_FOCUS_HAND_OFF_H
#define SKIFF_DRAW_XIRR_FOCUS_HAND_OFF_H

class wxWindow;

// What panels that must never keep the keyboard focus need from the main
// frame: handing the focus back to the command input line.  The main frame
// implements it and hands itself to each such panel at construction.  GUI
// thread only.
class xirr_focus_hand_off {
public:
    virtual ~xirr_focus_hand_off() = default;
    // True when the focus was handed on (the panel's focus event is then
    // consumed).
    virtual bool transfer_focus_main(wxWindow *window) = 0;
    // Hands the keyboard focus back to the command input line (after every
    // button click, and when a popup window closes).
    virtual void transfer_focus_main() = 0;
};

#endif

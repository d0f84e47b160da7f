#ifndef SKIFF_INPUT_XIRR_INPUT_HOST_H
#define SKIFF_INPUT_XIRR_INPUT_HOST_H

#include "draw/xirr_focus_hand_off.h"
#include "ports/frame_services.h"
#include "ports/layout_request.h"
#include "ports/view_actions.h"

// What the input line's keys and the button bars do to the rest of the
// client, beyond the frame's services and the main output's port: the
// main output's scroll lock, paging and selection, the channel window, the
// menu actions bound to keys and the keyboard focus (the break and abort
// keys reach the session's own ports).  The main frame implements it.  Main thread only.
class xirr_input_host : public virtual frame_services,
                        public virtual xirr_focus_hand_off,
                        public virtual view_actions,
                        public virtual layout_request {
public:
    // The main output's scroll lock (unlocking is the port's), paging and
    // selection.
    virtual bool main_output_following() = 0;
    virtual void lock_main_output() = 0;
    virtual void page_up_main_output() = 0;
    virtual void page_down_main_output() = 0;
    virtual void scroll_main_output_up(int rows) = 0;
    virtual void scroll_main_output_down(int rows) = 0;
    virtual bool main_output_has_selection() = 0;
    virtual void clear_main_output_selection() = 0;
    // Puts the main output's selected text on the CLIPBOARD (the X11
    // clipboard, not the primary selection).
    virtual void copy_main_output_to_clipboard() {}
    // Copies the CLIPBOARD's text into buffer as get_clipboard_data does for
    // the primary selection; false, with an empty buffer, when it holds none.
    virtual bool get_clipboard_text(char *buffer, int size)
    {
        if (buffer && size > 0)
            buffer[0] = 0;
        return false;
    }

    // The channel window's current tab.
    virtual bool channel_window_following() = 0;
    virtual void unlock_channel_window() = 0;
    virtual void clear_channel_window_selection() = 0;

    // Opens or closes the n-th server popup window (n = 1..10).
    virtual void toggle_quick_popup(int n) = 0;

};

#endif

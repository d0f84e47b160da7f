// The main frame's side of the server's popup windows: output
// diversion into a popup's display, the quick popup keys, and
// recording and closing them all.
#include <wx/window.h>

#include "app/display_size.h"
#include "app/xirr_mw.h"
#include "panels/xirr_popup_manager.h"
#include "text/xirr_main_window.h"

void xirr_mw::toggle_quick_popup(int n)
{
    popup_manager_->toggle_number(n);
}

// Text must never go to a display that is about to be deleted.
void xirr_mw::close_popup_windows()
{
    diverted_display_ = nullptr;
    session_->router().set_output_target(nullptr);
    popup_manager_->destroy_all();
}

bool xirr_mw::divert_to_popup(const char *name, bool clear)
{
    xirr_ansi_display_core *display = popup_manager_->find_display(name);
    diverted_display_ = display;
    if (!display) {
        session_->router().set_output_target(nullptr);
        return false;
    }
    if (clear) {
        display->suspend_updates();
        display->clear_display();
    }
    session_->router().set_output_target(display);
    return true;
}

// Neither checks whether "divert" or "append" began the diversion: each
// applies its own steps to whatever display is the target.
void xirr_mw::undivert()
{
    xirr_ansi_display_core *target = diverted_display_ ? diverted_display_ : main_output_;
    target->refresh_text();
    saved_scroll_line_ = target->get_scrollbar_position();
    target->resume_updates();
    target->scroll_display_to_line(saved_scroll_line_);
    diverted_display_ = nullptr;
    session_->router().set_output_target(nullptr);
}

void xirr_mw::unappend()
{
    xirr_ansi_display_core *target = diverted_display_ ? diverted_display_ : main_output_;
    target->refresh_text();
    target->scroll_to_end();
    diverted_display_ = nullptr;
    session_->router().set_output_target(nullptr);
}

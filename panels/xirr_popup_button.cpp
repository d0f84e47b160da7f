/*
 * Connects a popup's toggle button to the popup window it owns. The constructor makes the window
 * hidden, points the window's controller back at the button and sets up its display from the
 * record. Clicks and the close box are passed on to the popup_toggle_target, which decides what
 * happens. Every popup_view method checks window_ first because the window can disappear: the
 * window's destructor clears window_ through unlink_window. The button's destructor and destroy
 * clear the window's controller before destroying it, so neither side calls into the other once it
 * is gone.
 */
#include "panels/xirr_popup_button.h"

#include <wx/app.h>
#include <wx/string.h>

#include "panels/window_create_record.h"
#include "panels/xirr_popup_window.h"
#include "support/debug_log.h"
#include "text/xirr_ansi_display.h"

namespace {

// Decodes the record's bytes as Latin-1, one character per byte, so any byte sequence converts;
// the length comes from size(), not from a terminator.
wxString from_bytes(const std::string &text)
{
    return wxString(text.c_str(), wxConvISO8859_1, text.size());
}

}  // namespace

xirr_popup_button::xirr_popup_button(wxWindow *parent, popup_toggle_target &target,
                                     const window_create_record &record, const xirr_glyph_font *font,
                                     const draw_context &looks, const text_context &text,
                                     xirr_focus_hand_off *hand_off)
    : xirr_button(parent, wxID_ANY, looks), target_(target),
      window_(new xirr_popup_window(parent, from_bytes(record.title), text, hand_off))
{
    // Starts hidden; the manager shows it only while the bar is visible, and never for a menu-only
    // popup.
    Hide();
    set_toggle_mode(true);
    set_label(record.name.c_str());
    // Lets the window's destructor and close box reach this button; it is cleared again before
    // this side destroys the window.
    window_->controller = this;
    xirr_ansi_display *d = window_->display();
    if (font)
        d->set_display_font(font);
    d->disable_scroll_lock(1);
    d->set_border(0);
    d->text_view()->set_top_anchored(1);
    if (record.noscroll)
        d->show_scrollbar(0);
    if (record.nowrap)
        d->change_word_wrap(0);
    Bind(wxEVT_BUTTON, &xirr_popup_button::on_click, this);
}

xirr_popup_button::~xirr_popup_button()
{
    // Same teardown as destroy, for a button that is deleted directly: controller is cleared first
    // because Destroy may delete the window only later.
    if (window_) {
        window_->controller = nullptr;
        window_->Destroy();
    }
}

void xirr_popup_button::unlink_window(xirr_popup_window *window)
{
    // Only the window this button holds may unlink itself, so a stray call cannot null the pointer
    // of a live window.
    if (window != window_) {
        if (debug_level >= log_warnings)
            debug_log("Error in xirr_popup_button::unlink_window(), bad target?\n");
        return;
    }
    window_ = nullptr;
}

void xirr_popup_button::on_click(wxCommandEvent &event)
{
    // The button does nothing itself: the target decides between opening and closing from the
    // window's shown state, and it sets the button state.
    target_.toggle_state(this);
}

void xirr_popup_button::close_from_window()
{
    target_.close_popup(this);
}

bool xirr_popup_button::window_shown() const
{
    return window_ && window_->IsShown();
}

void xirr_popup_button::show_window(bool show)
{
    if (!window_)
        return;
    // A minimised window is restored before Show so that showing it actually brings it back on
    // screen.
    if (show && window_->IsIconized())
        window_->Iconize(false);
    window_->Show(show);
}

void xirr_popup_button::window_position(int *x, int *y) const
{
    // With no window the position reads as (0, 0), and the size below as 0 x 0, so callers always
    // get defined outputs.
    wxPoint p = window_ ? window_->GetPosition() : wxPoint(0, 0);
    *x = p.x;
    *y = p.y;
}

void xirr_popup_button::window_client_size(int *width, int *height) const
{
    wxSize s = window_ ? window_->GetClientSize() : wxSize(0, 0);
    *width = s.GetWidth();
    *height = s.GetHeight();
}

void xirr_popup_button::move_window(int x, int y)
{
    if (window_)
        window_->Move(x, y);
}

void xirr_popup_button::set_window_client_size(int width, int height)
{
    if (window_)
        window_->SetClientSize(width, height);
}

void xirr_popup_button::char_size(int *width, int *height) const
{
    *width = *height = 0;
    // Stays 0 x 0 without a window; size_from_cells then computes a 0 x 0 client, which
    // clamp_client_size turns into 1 x 1.
    if (window_)
        window_->display()->text_view()->get_max_char_size(width, height);
}

xirr_ansi_display_core *xirr_popup_button::display()
{
    return window_ ? window_->display() : nullptr;
}

void xirr_popup_button::set_display_font(const xirr_glyph_font *font)
{
    if (window_)
        window_->display()->set_display_font(font);
}

// The manager may drop a popup from inside this button's own click (an
// open command that disconnects), so the button goes once the event is
// done with it; its window goes at once from the screen.
void xirr_popup_button::destroy()
{
    if (window_) {
        // Cleared first so the window's destructor does not call unlink_window on this button
        // during the teardown.
        window_->controller = nullptr;
        window_->Destroy();
        // Forgotten at once, so popup_view calls made before the deferred deletion see no window.
        window_ = nullptr;
    }
    Hide();
    wxTheApp->ScheduleForDestruction(this);
}

/*
 * The window half of a text output. It builds the view before the core base that drives it, adds a
 * scrollbar, and forwards the scrollbar's and the wheel's events to the core's scrolling. Layout
 * puts the scrollbar at the right edge and the view inside the border inset, then syncs the
 * scrollbar again. Painting draws the frame only in the width left beside a shown scrollbar. The
 * core's want_* hooks arrive here and become toolkit refreshes, immediate redraws, animation and
 * focus moves.
 */
#include "text/xirr_ansi_display.h"

#include <wx/event.h>
#include <wx/string.h>

#include "draw/xirr_focus_hand_off.h"

namespace {

// The view exists before the core that drives it.
xirr_textctrl *make_view(wxWindow *parent, const text_context &looks, xirr_focus_hand_off *hand_off)
{
    return new xirr_textctrl(parent, wxID_ANY, looks.main_font, hand_off);
}

int at_least_1(int v)
{
    // Keeps sizes positive when the panel is small: a width of 10 with inset 2 and a 16-pixel
    // scrollbar gives 10 - 4 - 16 = -10, which becomes 1.
    return v < 1 ? 1 : v;
}

} // namespace

xirr_ansi_display::xirr_ansi_display(wxWindow *parent, wxWindowID id, const text_context &looks,
                                     xirr_focus_hand_off *hand_off, const wxPoint &pos)
    : xirr_embedded_window(parent, id, "xirr_ansi_display", pos),
      xirr_ansi_display_core(make_view(this, looks, hand_off), looks),
      hand_off_(hand_off),
      text_(static_cast<xirr_textctrl *>(text_view())),
      scrollbar_(new xirr_ansi_scrollbar(this, hand_off))
{
    const wxEventTypeTag<wxScrollEvent> scroll_events[] = {
        wxEVT_SCROLL_TOP,      wxEVT_SCROLL_BOTTOM,     wxEVT_SCROLL_LINEUP,
        wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,     wxEVT_SCROLL_PAGEDOWN,
        wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
    // Every kind of scroll event goes to one handler, which reads only the thumb position.
    for (const auto &type : scroll_events)
        scrollbar_->Bind(type, &xirr_ansi_display::on_scroll_event, this);
    Bind(wxEVT_MOUSEWHEEL, &xirr_ansi_display::on_wheel, this);
    hand_off_focus(hand_off);
}

xirr_ansi_display::~xirr_ansi_display() = default;

// The scrollbar is as wide as the toolkit likes it, and every one of its
// events (top, bottom, lines, pages, thumb moves, changes) just reports the
// thumb position.
int xirr_ansi_display::scrollbar_width_taken() const
{
    return scrollbar_shown_ ? at_least_1(scrollbar_->GetBestSize().GetWidth()) : 0;
}

// Every layout ends the scroll lock.
void xirr_ansi_display::relayout(bool recreated)
{
    wxSize size = GetClientSize();
    int W = size.GetWidth(), H = size.GetHeight();
    // The width is measured even when the bar is hidden, so the hidden bar still sits at the right
    // edge.
    int s = at_least_1(scrollbar_->GetBestSize().GetWidth());
    scrollbar_->SetSize(W - s, 0, s, at_least_1(H));
    int taken = scrollbar_shown_ ? s : 0;
    int inset = border_flag() ? 2 : 0;
    unlock_scrollback();
    scrollbar_->Show(scrollbar_shown_);
    laid_out_scrollbar_ = scrollbar_shown_ ? 1 : 0;
    // The two-pixel inset on each side leaves room for the border frame.
    text_->place(inset, inset, at_least_1(W - 2 * inset - taken), at_least_1(H - 2 * inset));
    update_scrollbar();
}

bool xirr_ansi_display::animation_callback(int elapsed_ms)
{
    return animate_frame(elapsed_ms);
}

void xirr_ansi_display::repaint_internal(xirr_bitmap &surface)
{
    wxSize size = GetClientSize();
    paint_frame(surface, size.GetWidth() - scrollbar_width_taken(), size.GetHeight());
}

void xirr_ansi_display::show_scrollbar(int on)
{
    // Values are compared as booleans, so any nonzero value equals "shown".
    if ((on != 0) == scrollbar_shown_)
        return;
    scrollbar_shown_ = on != 0;
    relayout(false);
}

void xirr_ansi_display::set_border(int on)
{
    set_border_flag(on);
    relayout(false);
}

int xirr_ansi_display::get_scrollbar_position()
{
    return scrollbar_->GetThumbPosition();
}

void xirr_ansi_display::debug_fill()
{
    xirr_ansi_display_core::debug_fill(static_cast<int>(sizeof(wxString)));
    refresh_text();
}

void xirr_ansi_display::set_scrollbar(int position, int thumb, int range, int page)
{
    xirr_ansi_display_core::set_scrollbar(position, thumb, range, page);
    // The core keeps the raw position, but the toolkit gets 0 instead of the -1 that
    // update_scrollbar's first call can send.
    scrollbar_->SetScrollbar(position < 0 ? 0 : position, thumb, range, page, true);
}

void xirr_ansi_display::want_view_repaint()
{
    text_->Refresh(false);
}

void xirr_ansi_display::want_panel_repaint()
{
    Refresh(false);
}

void xirr_ansi_display::want_panel_redraw_now()
{
    redraw_now();
}

void xirr_ansi_display::want_panel_animation()
{
    start_animation();
}

void xirr_ansi_display::want_focus_back()
{
    // The hand-off gets the focus for the main input first; the panel takes it when there is no
    // hand-off or the hand-off declines.
    if (!hand_off_ || !hand_off_->transfer_focus_main(this))
        SetFocus();
}

void xirr_ansi_display::on_scroll_event(wxScrollEvent &event)
{
    on_scrollbar(scrollbar_->GetThumbPosition());
}

void xirr_ansi_display::on_wheel(wxMouseEvent &event)
{
    // Horizontal wheel movement is ignored.
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL)
        handle_panel_wheel(event.GetWheelRotation(), event.GetWheelDelta());
}

/*
 * Adapts wx windowing to the toolkit-free core. The constructor routes every mouse event to one
 * handler, which packs it into an xirr_mouse_event for handle_mouse. The core's want_* requests
 * come back here as Refresh, an immediate redraw, animation, or mouse capture and release.
 * Painting and animation ticks arrive from the embedded-window base and go straight on to the
 * core.
 */
#include "text/xirr_textctrl.h"

#include <wx/event.h>
#include <wx/font.h>

#include "draw/xirr_font.h"

namespace {

// Used only until start-up has made the program's main font, and by tests
// that build views alone.  Lives for the whole run, like the shared fonts.
const xirr_glyph_font *fallback_font()
{
    // The font is built on the first call only and is never deleted. It is a 10-point fixed-pitch
    // (modern family) font.
    static xirr_font *font =
        new xirr_font(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    return font;
}

xirr_mouse_event::kind_t event_kind(const wxMouseEvent &e)
{
    // Press and release are tested first. Double clicks and middle or right presses fall through
    // to other, which handle_mouse sees only through the held flags.
    if (e.LeftDown())
        return xirr_mouse_event::left_down;
    if (e.LeftUp())
        return xirr_mouse_event::left_up;
    if (e.GetEventType() == wxEVT_MOTION)
        return xirr_mouse_event::motion;
    if (e.GetEventType() == wxEVT_MOUSEWHEEL)
        return xirr_mouse_event::wheel;
    return xirr_mouse_event::other;
}

} // namespace

xirr_textctrl::xirr_textctrl(wxWindow *parent, wxWindowID id, const xirr_glyph_font *start_font,
                             xirr_focus_hand_off *hand_off, const wxPoint &pos,
                             const wxSize &size, long style)
    : xirr_embedded_window(parent, id, "xirr_textctrl", pos, size, style)
{
    // Every button, motion, enter/leave and wheel event goes to one handler, which sorts them by
    // kind and held buttons.
    Bind(wxEVT_LEFT_DOWN, &xirr_textctrl::mouse_event_handler, this);
    Bind(wxEVT_LEFT_UP, &xirr_textctrl::mouse_event_handler, this);
    Bind(wxEVT_LEFT_DCLICK, &xirr_textctrl::mouse_event_handler, this);
    Bind(wxEVT_MIDDLE_DOWN, &xirr_textctrl::mouse_event_handler, this);
    Bind(wxEVT_MIDDLE_UP, &xirr_textctrl::mouse_event_handler, this);
    Bind(wxEVT_MIDDLE_DCLICK, &xirr_textctrl::mouse_event_handler, this);
    Bind(wxEVT_RIGHT_DOWN, &xirr_textctrl::mouse_event_handler, this);
    Bind(wxEVT_RIGHT_UP, &xirr_textctrl::mouse_event_handler, this);
    Bind(wxEVT_RIGHT_DCLICK, &xirr_textctrl::mouse_event_handler, this);
    Bind(wxEVT_MOTION, &xirr_textctrl::mouse_event_handler, this);
    Bind(wxEVT_ENTER_WINDOW, &xirr_textctrl::mouse_event_handler, this);
    Bind(wxEVT_LEAVE_WINDOW, &xirr_textctrl::mouse_event_handler, this);
    Bind(wxEVT_MOUSEWHEEL, &xirr_textctrl::mouse_event_handler, this);
    // A lost capture gets its own handler so the core can settle a drag that ended without a
    // release.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &xirr_textctrl::on_mouse_capture_lost, this);
    hand_off_focus(hand_off);
    // The font is set last. set_font measures every byte and lays the text out again.
    set_font(start_font ? start_font : fallback_font());
}

xirr_textctrl::~xirr_textctrl()
{
    // wx expects a window to give up the mouse capture before it is destroyed.
    if (HasCapture())
        ReleaseMouse();
}

// recreated is not used. set_view_size relays out only when the width changed, but the redraw
// always happens.
void xirr_textctrl::relayout(bool recreated)
{
    wxSize size = GetClientSize();
    set_view_size(size.GetWidth(), size.GetHeight());
    redraw_now();
}

bool xirr_textctrl::animation_callback(int elapsed_ms)
{
    return animate(elapsed_ms);
}

void xirr_textctrl::repaint_internal(xirr_bitmap &surface)
{
    paint(surface);
}

void xirr_textctrl::want_repaint()
{
    // false skips erasing the background, since paint clears the whole surface itself.
    Refresh(false);
}

void xirr_textctrl::want_redraw_now()
{
    redraw_now();
}

void xirr_textctrl::want_animation()
{
    start_animation();
}

void xirr_textctrl::want_mouse_capture(bool capture)
{
    // wx capture calls stack, so HasCapture keeps a repeated request from needing two releases.
    if (capture && !HasCapture())
        CaptureMouse();
    else if (!capture && HasCapture())
        ReleaseMouse();
}

void xirr_textctrl::mouse_event_handler(wxMouseEvent &event)
{
    xirr_mouse_event e;
    e.kind = event_kind(event);
    e.x = event.GetX();
    e.y = event.GetY();
    e.left_held = event.LeftIsDown();
    e.middle_held = event.MiddleIsDown();
    e.right_held = event.RightIsDown();
    // Only vertical rotation is passed on. A horizontal scroll leaves the event's wheel fields as
    // they were constructed.
    if (e.kind == xirr_mouse_event::wheel && event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL) {
        e.wheel_rotation = event.GetWheelRotation();
        e.wheel_delta = event.GetWheelDelta();
    }
    handle_mouse(e);
}

void xirr_textctrl::on_mouse_capture_lost(wxMouseCaptureLostEvent &event)
{
    mouse_capture_lost();
}

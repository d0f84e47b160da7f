/*
 * Connects the status bar model to its window. Records and pings go through the model and then ask
 * for a repaint. relayout recomputes the layout before drawing and places the sky-bar child that
 * this bar creates. Mouse events become tooltips, or a scroll unlock through the lock callbacks.
 */
#include "panels/xirr_status_bar.h"

#include <wx/window.h>

#include "config/skiff_config.h"
#include "draw/draw_context.h"
#include "panels/panel_tooltip.h"
#include "panels/xirr_sky_bar.h"

xirr_status_bar::xirr_status_bar(wxWindow *parent, scroll_lock_callbacks lock, SkiffConfig &options,
                                 const draw_context &looks, xirr_focus_hand_off *hand_off)
    : xirr_status_display_base(parent, "main status bar", hand_off), options_(options), looks_(looks),
      lock_(std::move(lock))
{
    sky_bar_ = new xirr_sky_bar(this, hand_off);
    for (auto type : {wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
        Bind(type, &xirr_status_bar::on_mouse, this);
    // reset shows or hides the sky bar, so it has to run after sky_bar_ exists.
    reset();
}

void xirr_status_bar::reset()
{
    model_.reset();
    Hide();
    show_sky_bar(options_.get_sky_bar() != 0);
}

void xirr_status_bar::show_sky_bar(bool show)
{
    sky_bar_->Show(show);
}

void xirr_status_bar::update_sky_display(const char *payload)
{
    sky_state sky;
    // A bad record changes nothing and asks for no repaint.
    if (!model_.parse_skystate(payload, &sky))
        return;
    // Repaints, not blits: one per pass of the event loop however many
    // records a burst holds.
    Refresh(false);
    sky_bar_->update(sky);
}

void xirr_status_bar::icons_record(const char *payload)
{
    model_.parse_icons(payload);
    Refresh(false);
}

void xirr_status_bar::add_ping(long long ms)
{
    model_.add_ping(ms);
    Refresh(false);
}

void xirr_status_bar::relayout(bool recreated)
{
    int w = backing_surface.GetWidth();
    int h = backing_surface.GetHeight();
    model_.relayout(looks_.labels(), w, h);
    const status_bar_layout &l = model_.layout();
    // The layout is computed first, since both drawing and the sky bar's place read it.
    redraw_now();
    sky_bar_->place(l.sky_x, l.sky_y, l.sky_width, l.sky_height);
}

// A blit of the strip through a client context covers the sky bar on
// some toolkits, so the sky is drawn again on top.
void xirr_status_bar::redraw_strip()
{
    redraw_now();
    if (sky_bar_->IsShown())
        sky_bar_->redraw_now();
}

bool xirr_status_bar::locked() const
{
    // An empty is_locked callback counts as unlocked.
    return lock_.is_locked && lock_.is_locked();
}

void xirr_status_bar::repaint_internal(xirr_bitmap &surface)
{
    model_.render(surface, looks_.labels(), surface.GetWidth(), surface.GetHeight(), locked(),
                  looks_.images.status_icons, edge_flags, flash_ticker);
}

void xirr_status_bar::on_mouse(wxMouseEvent &event)
{
    // Skip lets the toolkit's other handlers see the event as well.
    event.Skip();
    bool is_locked = locked();
    // A button held down during motion counts, as well as the press itself.
    bool left = event.LeftDown() || event.LeftIsDown();
    if (model_.unlock_hit(event.GetX(), left, is_locked)) {
        if (lock_.unlock)
            lock_.unlock();
        // The strip is redrawn at once so the lock icon disappears, and the tooltip is left as it
        // was.
        redraw_strip();
        return;
    }
    set_panel_tooltip(this, model_.tooltip_at(event.GetX(), is_locked), tooltip_);
}

void xirr_status_bar::handle_records(record_registry &records)
{
    records_.push_back(
        records.add("skystate", [this](const tagged_record &r) { return update_sky_display(r.payload), true; }));
    records_.push_back(records.add("icons", [this](const tagged_record &r) { return icons_record(r.payload), true; }));
}

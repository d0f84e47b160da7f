/*
 * Channel tab button whose look is worked out from the current and new-text flags; each flag
 * setter calls apply_look, which puts that look on the tab and on its page square. relayout places
 * the square before the base relayout runs. rebuild_images draws the tab with a label width that
 * stops at the square, then redraws the square. A left press runs the click sound hook and passes
 * the tab to the owning window's on_tab_press.
 */
#include "text/xirr_channel_button.h"

#include <wx/event.h>

#include "draw/draw_context.h"
#include "text/xirr_channel_looks.h"
#include "text/xirr_channel_model.h"
#include "text/xirr_channel_mouse.h"
#include "text/xirr_channel_paging_button.h"
#include "text/xirr_channel_window.h"

// The page square is created as a child of this tab, so it is placed in the tab's coordinates.
xirr_channel_button::xirr_channel_button(wxWindow *parent, xirr_channel_window *owner, const draw_context &looks)
    : xirr_button(parent, wxID_ANY, looks), owner_(owner),
      page_button_(new xirr_channel_paging_button(this, owner, looks))
{
    SetName("channel tab");
    bind_channel_mouse(this, &xirr_channel_button::on_mouse);
    // Both flags start false, so a new tab begins in the plain look.
    apply_look();
}

void xirr_channel_button::set_new_text(bool on)
{
    new_text_ = on;
    apply_look();
}

void xirr_channel_button::set_current(bool on)
{
    current_ = on;
    apply_look();
}

int xirr_channel_button::look() const
{
    // Current outranks new text, so the current tab never shows the new-text look.
    if (current_)
        return tab_look_current;
    return new_text_ ? tab_look_new_text : tab_look_plain;
}

void xirr_channel_button::apply_look()
{
    int l = look();
    if (get_button_state() != l)
        set_button_state(l);
    if (page_button_->get_button_state() != l)
        page_button_->set_button_state(l);
}

void xirr_channel_button::relayout(bool recreated)
{
    int w, h;
    image_size(&w, &h);
    // For example w = 100 and h = 20 place the square at (82, 3) with a side of 17, and the label
    // then gets 82 pixels.
    page_button_->place(w - h + 2, 3, h - 3, h - 3);
    xirr_button::relayout(recreated);
}

int xirr_channel_button::label_width() const
{
    int w, h;
    image_size(&w, &h);
    // A hidden square, as on the placeholder tab, lets the label use the full width.
    return page_button_->IsShown() ? w - h + 2 : w;
}

void xirr_channel_button::rebuild_images()
{
    int w, h;
    image_size(&w, &h);
    button_image_set images;
    build_channel_tab_images(w, h, label, label_width(), looks_.buttons(), looks_.labels(), images);
    set_pressed_image(images.pressed);
    set_pressed_hover_image(images.pressed_hover);
    set_normal_image(images.normal);
    set_hover_image(images.hover);
    set_disabled_image(images.disabled);
    page_button_->rebuild_images();
}

void xirr_channel_button::on_mouse(wxMouseEvent &event)
{
    // Only the press counts; the release and mouse moves do nothing, and a tab with a null owner
    // gives only the sound.
    if (event.GetEventType() != wxEVT_LEFT_DOWN)
        return;
    if (button_click_sound_hook)
        button_click_sound_hook();
    if (owner_)
        owner_->on_tab_press(this);
}

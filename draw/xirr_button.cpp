/*
 * Keeps a labelled button's five state images in step with its label, lit flag, toggle mode and
 * size. Each setter stores its value and then rebuilds every image through build_button_images
 * from the context's buttons() and labels(); relayout rebuilds only when the surface was
 * recreated.
 */
#include "draw/xirr_button.h"

#include <wx/window.h>

#include <cstring>

#include "draw/button_images.h"
#include "draw/draw_context.h"

xirr_button::xirr_button(wxWindow *parent, wxWindowID id, const draw_context &looks)
    : xirr_image_button(parent, id), looks_(looks)
{
    label[0] = 0;
    // A button shown before its first label or size still shows a face.
    rebuild_images();
}

void xirr_button::set_label(const char *text)
{
    if (!text)
        text = "";
    // strnlen caps the copy at max_label, so the max_label + 1 byte array always keeps room for
    // the terminating zero: a 500-character text copies 400 bytes and sets label[400] to 0.
    size_t n = strnlen(text, max_label);
    std::memcpy(label, text, n);
    label[n] = 0;
    rebuild_images();
}

void xirr_button::set_lit(bool flag)
{
    lit = flag ? 1 : 0;
    rebuild_images();
}

void xirr_button::relayout(bool recreated)
{
    if (recreated)
        rebuild_images();
}

void xirr_button::rebuild_images()
{
    int w, h;
    image_size(&w, &h);
    button_look look;
    look.label = label;
    look.lit = lit != 0;
    look.toggle_mode = get_toggle_mode() != 0;
    button_image_set images;
    build_button_images(w, h, look, looks_.buttons(), looks_.labels(), images);
    set_pressed_image(images.pressed);
    set_pressed_hover_image(images.pressed_hover);
    set_normal_image(images.normal);
    set_hover_image(images.hover);
    set_disabled_image(images.disabled);
}

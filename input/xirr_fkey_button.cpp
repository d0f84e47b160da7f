/*
 * A function-key button whose images are rebuilt from its key label, its caption broken into two
 * lines to fit the image width, and its active flag. A click sends only the fixed key name.
 * Caption changes and relayout break the lines before rebuilding; set_active only rebuilds, since
 * the lines do not depend on the flag.
 */
#include "input/xirr_fkey_button.h"

#include <wx/event.h>

#include <cstdio>
#include <cstring>

#include "draw/button_images.h"
#include "draw/draw_context.h"
#include "input/caption_break.h"
#include "input/xirr_command_button.h"

xirr_fkey_button::xirr_fkey_button(wxWindow *parent, wxWindowID id, int number, const button_bar_links &links)
    : xirr_image_button(parent, id), links_(links), number(number)
{
    caption[0] = 0;
    // Number 3 gives key name "f03" and key label "F3".
    std::snprintf(key_name, sizeof key_name, "f%02d", number);
    key_label.appendf("F%d", number);
    Bind(wxEVT_BUTTON, &xirr_fkey_button::on_click, this);
    // Starts with an empty, inactive caption, which also breaks the lines and builds the first
    // images.
    set_caption(nullptr, 0);
}

void xirr_fkey_button::set_caption(const char *caption_text, int active_flag)
{
    if (!caption_text)
        caption_text = "";
    size_t n = strnlen(caption_text, max_caption);
    std::memcpy(caption, caption_text, n);
    caption[n] = 0;
    active = active_flag;
    break_lines();
    rebuild_images();
}

void xirr_fkey_button::set_active(int active_flag)
{
    active = active_flag;
    rebuild_images();
}

void xirr_fkey_button::relayout(bool recreated)
{
    break_lines();
    rebuild_images();
}

void xirr_fkey_button::break_lines()
{
    int w, h;
    image_size(&w, &h);
    break_caption(links_.looks.labels(), caption, w, first_line, second_line);
}

void xirr_fkey_button::rebuild_images()
{
    int w, h;
    image_size(&w, &h);
    fkey_look look;
    look.key_label = key_label.c_str();
    look.first_line = first_line.c_str();
    look.second_line = second_line.c_str();
    // Any nonzero flag counts as active.
    look.active = active != 0;
    button_image_set images;
    build_fkey_images(w, h, look, links_.looks.buttons(), links_.looks.keys(), links_.looks.labels(),
                      images);
    set_pressed_image(images.pressed);
    set_pressed_hover_image(images.pressed_hover);
    set_normal_image(images.normal);
    set_hover_image(images.hover);
    set_disabled_image(images.disabled);
}

void xirr_fkey_button::on_click(wxCommandEvent &event)
{
    // The server decides what the key does; caption and active flag play
    // no part in what is sent.
    if (links_.host.login_state() == login_status::logged_in)
        links_.host.process_command_line(key_name, false);
    finish_button_click(links_);
}

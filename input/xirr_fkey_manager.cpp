/*
 * Owns the bar's function-key buttons, numbered from 1, and routes each parsed "bf" record to the
 * button it names; layout places them with fkey_button_rect from the bar's position and height.
 */
#include <wx/window.h>

#include "input/button_records.h"
#include "input/xirr_fkey_button.h"
#include "input/xirr_fkey_manager.h"

xirr_fkey_manager::xirr_fkey_manager(wxWindow *owner, const button_bar_links &links) : xirr_transparent_window(owner)
{
    for (int i = 0; i < fkey_button_count; i++)
        buttons_[i] = new xirr_fkey_button(owner, wxID_ANY, i + 1, links);
}

xirr_fkey_manager::~xirr_fkey_manager()
{
    for (xirr_fkey_button *b : buttons_)
        b->Destroy();
}

void xirr_fkey_manager::show_children(bool show)
{
    for (xirr_fkey_button *b : buttons_)
        b->Show(show);
}

void xirr_fkey_manager::layout()
{
    for (int i = 0; i < fkey_button_count; i++) {
        bar_rect r = fkey_button_rect(i, x, y, height);
        buttons_[i]->place(r.x, r.y, r.width, r.height);
    }
}

void xirr_fkey_manager::restyle_buttons()
{
    for (xirr_fkey_button *b : buttons_)
        b->rebuild_images();
}

void xirr_fkey_manager::setup_button(const char *tag, const char *payload)
{
    fkey_record r;
    if (!parse_fkey_record(tag, payload, r))
        return;
    // Indexes by number - 1, so record number 1 reaches F1; a captioned record makes the key
    // active, an uncaptioned one empties and deactivates it.
    xirr_fkey_button *b = buttons_[r.number - 1];
    if (r.has_caption)
        b->set_caption(r.caption.c_str(), 1);
    else
        b->set_caption(nullptr, 0);
}

void xirr_fkey_manager::set_keys_active(int flag)
{
    for (xirr_fkey_button *b : buttons_)
        b->set_active(flag);
}

void xirr_fkey_manager::handle_records(record_registry &records)
{
    // Records named by the "bf*" pattern go to setup_button and the handler returns true; the
    // subscription kept in records_ ends with this bar.
    records_.push_back(records.add("bf*", [this](const tagged_record &r) { return setup_button(r.name, r.payload), true; }));
}

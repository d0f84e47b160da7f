/*
 * Keeps the popup menu's entries and its two flags. It tells the listener through changed() after
 * reset, after each successful add and after each check mark that actually changes.
 */
#include "panels/popup_menu_model.h"

#include "support/debug_log.h"

const char *const popup_menu_model::not_connected_label = "Not Connected";
const char *const popup_menu_model::reset_positions_label = "&Reset Window Positions";

void popup_menu_model::reset()
{
    entries_.clear();
    not_connected_ = true;
    // With no entries, neither the separator nor the reset entry is shown.
    reset_entry_ = false;
    changed();
}

bool popup_menu_model::add(const char *label, int popup)
{
    if (count() >= max_entries) {
        if (debug_level >= log_warnings)
            debug_log("xirr_mw::add_popup_menu_item : too many popup windows!\n");
        return false;
    }
    popup_menu_entry entry;
    entry.label = label ? label : "";
    // The id is taken from the count before inserting: the first entry gets 6111 and the sixteenth
    // 6126. Entries keep their ids while newer ones push them down the list.
    entry.id = first_popup_id + count();
    entry.popup = popup;
    // Inserting at the front keeps the newest popup at the top.
    entries_.insert(entries_.begin(), entry);
    not_connected_ = false;
    reset_entry_ = true;
    changed();
    return true;
}

void popup_menu_model::set_checked(int popup, bool checked)
{
    // Only the first entry naming this popup is touched, and an unchanged mark sends no
    // notification.
    for (popup_menu_entry &e : entries_) {
        if (e.popup != popup)
            continue;
        if (e.checked != checked) {
            e.checked = checked;
            changed();
        }
        return;
    }
}

int popup_menu_model::popup_for_id(int id) const
{
    for (const popup_menu_entry &e : entries_)
        if (e.id == id)
            return e.popup;
    return -1;
}

void popup_menu_model::changed()
{
    if (listener_)
        listener_->popup_menu_changed();
}

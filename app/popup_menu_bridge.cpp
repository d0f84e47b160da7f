/*
 * Rebuilds the menu bar's popup entries from the model whenever the model reports a change,
 * staying registered as the model's listener for its whole lifetime.
 */
#include <wx/menu.h>

#include "app/popup_menu_bridge.h"

#include <vector>

#include "app/xirr_menu_bar.h"

popup_menu_bridge::popup_menu_bridge(popup_menu_model &model, xirr_menu_bar &bar) : model_(model), bar_(bar)
{
    model_.set_listener(this);
    // Fills the menu at once rather than waiting for the model's first change.
    popup_menu_changed();
}

popup_menu_bridge::~popup_menu_bridge()
{
    model_.set_listener(nullptr);
}

void popup_menu_bridge::popup_menu_changed()
{
    std::vector<xirr_menu_bar::popup_entry> entries;
    // While the model shows not connected, an empty list goes to the bar.
    if (!model_.shows_not_connected()) {
        for (const popup_menu_entry &e : model_.entries())
            entries.push_back({e.id, e.label, true, e.checked});
        if (model_.has_reset_entry())
            entries.push_back({popup_menu_model::reset_positions_id, popup_menu_model::reset_positions_label, false,
                               false});
    }
    bar_.set_popup_entries(entries);
}

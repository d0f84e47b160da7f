#ifndef SKIFF_APP_POPUP_MENU_BRIDGE_H
#define SKIFF_APP_POPUP_MENU_BRIDGE_H

#include "panels/popup_menu_model.h"

class xirr_menu_bar;

// Keeps the menu bar's "&Popups" menu in step with the popup manager's
// entries: whenever the model changes, the menu is rebuilt from it (one
// checkable entry per popup, "&Reset Window Positions", or "Not
// Connected").  GUI thread only.
class popup_menu_bridge : public popup_menu_listener {
public:
    popup_menu_bridge(popup_menu_model &model, xirr_menu_bar &bar);
    ~popup_menu_bridge() override;
    popup_menu_bridge(const popup_menu_bridge &) = delete;
    popup_menu_bridge &operator=(const popup_menu_bridge &) = delete;

    void popup_menu_changed() override;

private:
    popup_menu_model &model_;
    xirr_menu_bar &bar_;
};

#endif

#ifndef SKIFF_APP_XIRR_MENU_BAR_H
#define SKIFF_APP_XIRR_MENU_BAR_H

#include <string>
#include <vector>

#include "app/vote_menu.h"
#include "app/xirr_menu_model.h"

class wxFrame;
class wxMenu;
class wxMenuBar;

// The main frame's menu bar: built once from the menu model's rows with the
// model's marks, then kept in step by the model (it is the model's sink).
// The "&Vote" menu is built from the vote entries and replaced as a whole;
// the "&Popups" menu belongs to the popup manager, which fills it through
// set_popup_entries.  The frame owns the toolkit's bar.  GUI thread only.
class xirr_menu_bar : public menu_mark_sink {
public:
    // Builds the bar, sets it on the frame and makes itself the model's sink.
    xirr_menu_bar(wxFrame &frame, xirr_menu_model &model, const std::vector<vote_menu_item> &votes,
                  bool reminders_on);
    ~xirr_menu_bar() override;

    // build_vote_menu and the "votemenu" record's replacement: only an
    // existing "&Vote" menu is replaced, in place; with no entries it is
    // removed (and stays away).
    void replace_vote_menu(const std::vector<vote_menu_item> &votes, bool reminders_on);
    bool has_vote_menu() const;

    // The popup manager's entries (ids 6111-6126 and 6128, labels as
    // shown), replacing the menu's entries; an empty list leaves the single
    // "Not Connected" entry.
    struct popup_entry {
        int id;
        std::string label;
        bool checkable;
        bool checked;
    };
    void set_popup_entries(const std::vector<popup_entry> &entries);
    wxMenu *popups_menu() const;

    void set_checked(int id, bool checked) override;
    void set_enabled(int id, bool enabled) override;

    wxMenuBar *bar() const { return bar_; }

private:
    wxMenu *build_vote_menu(const std::vector<vote_menu_item> &votes, bool reminders_on);
    int vote_menu_position() const;

    wxFrame &frame_;
    xirr_menu_model &model_;
    wxMenuBar *bar_ = nullptr;
};

#endif

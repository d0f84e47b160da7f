#ifndef SKIFF_PANELS_POPUP_MENU_MODEL_H
#define SKIFF_PANELS_POPUP_MENU_MODEL_H

#include <string>
#include <vector>

// One entry of the "&Popups" menu that stands for a popup window.
struct popup_menu_entry {
    std::string label;  // the popup's name
    int id = 0;         // menu id, 6111 to 6126
    int popup = 0;      // the popup's serial number in its manager
    bool checked = false;
};

// Told whenever the entries, their check marks or the fixed entries
// change, so the menu bar can rebuild or re-mark its "&Popups" menu.
class popup_menu_listener {
public:
    virtual ~popup_menu_listener() = default;
    virtual void popup_menu_changed() = 0;
};

// The "&Popups" menu without a toolkit: a checkable entry per popup (at
// most 16, newest at the top), then a separator and "&Reset Window
// Positions" once a popup exists; or the single disabled entry "Not
// Connected".  Each entry names its own popup, so a menu id always toggles
// the popup it was made for.  Main thread only.
class popup_menu_model {
public:
    enum {
        first_popup_id = 6111,
        max_entries = 16,
        not_connected_id = 6127,
        reset_positions_id = 6128,
    };
    static const char *const not_connected_label;    // "Not Connected"
    static const char *const reset_positions_label;  // "&Reset Window Positions"

    // Top to bottom.
    const std::vector<popup_menu_entry> &entries() const { return entries_; }
    int count() const { return static_cast<int>(entries_.size()); }
    // The menu shows only the disabled "Not Connected".
    bool shows_not_connected() const { return not_connected_; }
    // The separator and "&Reset Window Positions" follow the entries.
    bool has_reset_entry() const { return reset_entry_; }

    // Back to "Not Connected" with no entries.
    void reset();
    // A new entry at the top for the popup; false (logged at debug level 2
    // or above) when 16 entries exist already.
    bool add(const char *label, int popup);
    // The check mark of the popup's entry, if it has one.
    void set_checked(int popup, bool checked);
    // The popup serial of a menu id, or -1 when the id is no popup entry.
    int popup_for_id(int id) const;

    // Null: nobody is told.
    void set_listener(popup_menu_listener *listener) { listener_ = listener; }

private:
    void changed();

    std::vector<popup_menu_entry> entries_;
    bool not_connected_ = true;
    bool reset_entry_ = false;
    popup_menu_listener *listener_ = nullptr;
};

#endif

#ifndef SKIFF_PANELS_XIRR_POPUP_MANAGER_CORE_H
#define SKIFF_PANELS_XIRR_POPUP_MANAGER_CORE_H

#include <string>
#include <vector>

#include "draw/xirr_transparent_window.h"
#include "panels/popup_menu_model.h"
#include "panels/xirr_popup_host.h"
#include "panels/popup_view.h"
#include "panels/window_create_record.h"
#include "ports/record_registry.h"

class SkiffConfig;
class xirr_ansi_display_core;
class xirr_glyph_font;
struct popup_window_position;

// The server's popup windows without a toolkit: the "window_create" record,
// the two lists of popups (with buttons in the bar, and menu-only), their
// "&Popups" menu entries, opening and closing them with the messages to the
// server, their geometry remembered per character, the button bar's
// layout, and destroying them all on disconnect.  Each popup's button and
// window come from make_popup_view; xirr_popup_manager makes real windows,
// tests make fakes.  Main thread only.
class xirr_popup_manager_core : public xirr_transparent_window, public popup_toggle_target {
public:
    // Popups one connection may create; further records are logged and
    // ignored, so a server cannot fill the screen, the menu or the file.
    static constexpr int max_popups = 32;
    // Where a popup goes when it has no place of its own.
    static constexpr int default_position = 48;

    // owner: the main frame (may be null in tests).  host and config
    // outlive the manager.
    xirr_popup_manager_core(wxWindow *owner, const xirr_popup_host &host, SkiffConfig &config);
    // Deletes every popup without recording its geometry.
    ~xirr_popup_manager_core() override;

    // The "window_create" record: a new hidden popup, its button and its
    // menu entry; a repeated name changes nothing; a malformed record or
    // one beyond max_popups is logged and creates nothing.  True when a
    // popup was created.
    bool create_window(const char *payload, int length);
    // The display of the popup of that name (compared in its stored form),
    // or null.
    xirr_ansi_display_core *find_display(const char *name);

    // Opens a closed popup (telling the server "sklwindow open NAME", then
    // sending its open command) or closes an open one ("sklwindow close
    // NAME"); either way the focus goes back to the input line.
    void toggle_state(popup_view *view) override;
    void close_popup(popup_view *view) override;
    // The n-th popup (1-based), counting the bar's popups newest first and
    // then the menu-only ones; false when there is none.
    bool toggle_number(int n);
    // A "&Popups" menu id: toggles that entry's popup or resets the window
    // positions; false for any other id.
    bool menu_command(int id);
    // "&Reset Window Positions": every window to (48, 48) at its requested
    // size, and the remembered places forgotten.
    void reset_window_positions();
    // Stores each window's place and client size in the character
    // configuration (before every save).
    void record_positions();
    // On disconnect and at exit: records the geometry, deletes every popup
    // and resets the menu to "Not Connected".
    void destroy_all();

    // The "popup_buttons" server command: "enable", "disable", or "flash"
    // (enable and blink every bar button); false (logged) for other words.
    bool parse_cmd_popup_display(const char *word);
    void flash_buttons();
    // The text font of every popup's display, now and for later popups.
    void change_font(const xirr_glyph_font *font);
    const xirr_glyph_font *display_font() const { return display_font_; }

    // The bar: shows or hides the buttons of the bar's popups; squares of
    // the bar's height - 7, newest first from the left.
    void show_children(bool show) override;
    void layout() override;
    void restyle_buttons() override;

    popup_menu_model &menu() { return menu_; }
    const popup_menu_model &menu() const { return menu_; }
    int popup_count() const { return static_cast<int>(normal_.size() + menu_only_.size()); }
    int bar_popup_count() const { return static_cast<int>(normal_.size()); }
    // The popup of that name, or null.
    popup_view *view_of(const char *name);

    // Registers the records this manager reads with records; they stay
    // registered until it is destroyed.
    void handle_records(record_registry &records);

protected:
    // A hidden window for the record (title, display options) and its
    // hidden button, reporting to this manager; null when none can be made.
    virtual popup_view *make_popup_view(const window_create_record &record) = 0;

private:
    std::vector<record_registry::subscription> records_;
    struct popup {
        std::string name;
        std::string command;
        int serial = 0;
        int columns = 1;
        int rows = 1;
        popup_view *view = nullptr;
    };

    popup *find_name(const std::string &name);
    popup *find_view(popup_view *view);
    popup *find_serial(int serial);
    template <typename F> void each_popup(F f);
    void place_new_window(popup &p);
    void size_from_cells(popup &p);
    void clamp_client_size(int *width, int *height);
    void open_popup(popup &p);
    void close_open_popup(popup &p);
    void send(const std::string &line);

    xirr_popup_host host_;
    SkiffConfig &config_;
    popup_menu_model menu_;
    std::vector<popup> normal_;     // newest first
    std::vector<popup> menu_only_;  // newest first
    int next_serial_ = 1;
    const xirr_glyph_font *display_font_ = nullptr;
};

#endif

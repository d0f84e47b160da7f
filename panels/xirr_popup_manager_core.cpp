/*
 * Keeps the popups as small records (name, open command, serial, requested cells, view) in two
 * vectors, and reaches each popup's button and window only through its popup_view. create_window
 * parses the record, rejects duplicates and overflow, and has the subclass make the view. It then
 * sizes and places the view from the configuration and adds a menu entry keyed by the popup's
 * serial. Toggling sends "sklwindow open/close" to the server through the host. An open command
 * may delete every popup, so open_popup looks the popup up again by serial before touching it.
 * Window geometry goes back into the configuration through record_positions and destroy_all.
 */
#include "panels/xirr_popup_manager_core.h"

#include <algorithm>
#include <cstring>

#include "config/skiff_config.h"
#include "panels/xirr_popup_host.h"
#include "support/debug_log.h"
#include "text/xirr_ansi_display_core.h"

namespace {

// Cuts a name to window_create_record::max_name characters so lookups compare it in the form names
// are kept in; a null name counts as empty.
std::string stored_name(const char *name)
{
    std::string s = name ? name : "";
    if (s.size() > size_t(window_create_record::max_name))
        s.resize(window_create_record::max_name);
    return s;
}

}  // namespace

xirr_popup_manager_core::xirr_popup_manager_core(wxWindow *owner, const xirr_popup_host &host, SkiffConfig &config)
    : xirr_transparent_window(owner), host_(host), config_(config)
{
}

xirr_popup_manager_core::~xirr_popup_manager_core()
{
    // The vectors are emptied afterwards so no entry keeps pointing at a view that destroy has
    // given up.
    each_popup([](popup &p) { p.view->destroy(); });
    normal_.clear();
    menu_only_.clear();
}

template <typename F> void xirr_popup_manager_core::each_popup(F f)
{
    // Bar popups come first, then the menu-only ones, each list newest first; toggle_number counts
    // in this same order.
    for (popup &p : normal_)
        f(p);
    for (popup &p : menu_only_)
        f(p);
}

xirr_popup_manager_core::popup *xirr_popup_manager_core::find_name(const std::string &name)
{
    popup *found = nullptr;
    each_popup([&](popup &p) {
        // The !found test keeps the first match; names are unique anyway because create_window
        // rejects duplicates.
        if (!found && p.name == name)
            found = &p;
    });
    return found;
}

xirr_popup_manager_core::popup *xirr_popup_manager_core::find_view(popup_view *view)
{
    popup *found = nullptr;
    each_popup([&](popup &p) {
        if (p.view == view)
            found = &p;
    });
    return found;
}

xirr_popup_manager_core::popup *xirr_popup_manager_core::find_serial(int serial)
{
    popup *found = nullptr;
    each_popup([&](popup &p) {
        // Serials come only from next_serial_, which never goes back, so a popup deleted during
        // open_popup cannot be confused with a later one.
        if (p.serial == serial)
            found = &p;
    });
    return found;
}

popup_view *xirr_popup_manager_core::view_of(const char *name)
{
    popup *p = find_name(stored_name(name));
    return p ? p->view : nullptr;
}

bool xirr_popup_manager_core::create_window(const char *payload, int length)
{
    window_create_record record;
    window_create_fault fault = parse_window_create(payload, length, record);
    if (fault != window_create_fault::none) {
        if (debug_level >= log_warnings)
            debug_log("%s", window_create_fault_message(fault));
        return false;
    }
    if (find_name(record.name))
        return false;
    if (popup_count() >= max_popups) {
        if (debug_level >= log_warnings)
            debug_log("Warning in xirr_popup_manager::create_window(), too many popup windows, ignoring '%s'.\n",
                      record.name.c_str());
        return false;
    }
    popup p;
    p.view = make_popup_view(record);
    // The view is null when the subclass can make nothing; no serial is then used and no menu
    // entry appears.
    if (!p.view)
        return false;
    if (xirr_ansi_display_core *display = p.view->display())
        display->set_options(&config_);
    p.name = record.name;
    p.command = record.command;
    // Serials start at 1 and key the menu entries, so menu ids stay valid while insertions at the
    // front shift every vector index.
    p.serial = next_serial_++;
    p.columns = record.columns;
    p.rows = record.rows;
    // Done before the popup is listed or its button shown; it also stores the requested cells in
    // the configuration.
    place_new_window(p);
    menu_.add(p.name.c_str(), p.serial);
    if (record.menuonly) {
        p.view->show_button(false);
        // Inserted at the front, so index 0 is the newest; no layout is needed because menu-only
        // popups take no place in the bar.
        menu_only_.insert(menu_only_.begin(), p);
        return true;
    }
    // Shown only while the bar itself is visible; layout then moves every older bar button one
    // slot to the right.
    p.view->show_button(is_visible());
    normal_.insert(normal_.begin(), p);
    layout();
    return true;
}

// The remembered place and size, or the requested size at (48, 48); the
// requested size is remembered for "&Reset Window Positions".
void xirr_popup_manager_core::place_new_window(popup &p)
{
    popup_window_position where = config_.get_popup_position(p.name.c_str());
    where.columns = p.columns;
    where.rows = p.rows;
    // A width above 0 means a size was saved earlier; the width 0 that reset_window_positions
    // stores falls back to sizing from cells.
    if (where.width > 0) {
        int w = where.width, h = where.height;
        clamp_client_size(&w, &h);
        p.view->set_window_client_size(w, h);
    } else {
        size_from_cells(p);
    }
    p.view->move_window(where.x, where.y);
    config_.set_popup_position(where);
}

void xirr_popup_manager_core::size_from_cells(popup &p)
{
    int cw = 0, lh = 0;
    p.view->char_size(&cw, &lh);
    // At least one cell each way, plus half a line of height: 80 x 24 cells of 8 x 16 pixels give
    // 640 x 24 * 16 + 8 = 640 x 392.
    long w = long(std::max(p.columns, 1)) * cw;
    long h = long(std::max(p.rows, 1)) * lh + lh / 2;
    // Each side is capped at 1L << 20 before it is narrowed to int; clamp_client_size then cuts it
    // to the screen.
    int width = static_cast<int>(std::min(w, 1L << 20)), height = static_cast<int>(std::min(h, 1L << 20));
    if (debug_level >= log_verbose)
        debug_log("xirr_popup_manager::create_window() - '%s', %d x %d characters of %d x %d.\n", p.name.c_str(),
                  p.columns, p.rows, cw, lh);
    clamp_client_size(&width, &height);
    p.view->set_window_client_size(width, height);
}

// A window never asks for more than the usable screen: X11 refuses sizes
// beyond its limits, and a huge surface costs gigabytes.
void xirr_popup_manager_core::clamp_client_size(int *width, int *height)
{
    int dw = 0, dh = 0;
    // The screen size is read on every call because it is known only after the frame exists; a
    // 5000 x 300 request on a 1920 x 1040 area becomes 1920 x 300.
    host_.usable_display_size(&dw, &dh);
    *width = std::max(1, std::min(*width, std::max(dw, 1)));
    *height = std::max(1, std::min(*height, std::max(dh, 1)));
}

xirr_ansi_display_core *xirr_popup_manager_core::find_display(const char *name)
{
    popup *p = find_name(stored_name(name));
    // Only a popup whose view still has its window yields a display.
    return p && p->view->has_window() ? p->view->display() : nullptr;
}

void xirr_popup_manager_core::send(const std::string &line)
{
    host_.frame.process_command_line(line.c_str(), false);
}

void xirr_popup_manager_core::toggle_state(popup_view *view)
{
    popup *p = find_view(view);
    // A view in neither list, or one whose window is gone, is only logged, and the focus is not
    // moved.
    if (!p || !view->has_window()) {
        if (debug_level >= log_warnings)
            debug_log("Error in xirr_popup_button::toggle_state(), no target?\n");
        return;
    }
    // The window's real shown state decides what happens, not the button's state.
    if (view->window_shown())
        close_open_popup(*p);
    else
        open_popup(*p);
    // Uses only host_, so it still works after open_popup has run a command that removed every
    // popup.
    host_.focus.transfer_focus_main();
}

void xirr_popup_manager_core::close_popup(popup_view *view)
{
    popup *p = find_view(view);
    if (!p) {
        if (debug_level >= log_warnings)
            debug_log("Error in xirr_popup_window::close_handler(), no controller?\n");
        // An unknown view still has its window hidden, so the close box never leaves a window on
        // screen.
        view->show_window(false);
        return;
    }
    // An already hidden window sends nothing, so the server hears "close" once per opening.
    if (view->window_shown())
        close_open_popup(*p);
}

void xirr_popup_manager_core::close_open_popup(popup &p)
{
    // The menu check, the button state and the window are all reset before the server is told.
    menu_.set_checked(p.serial, false);
    p.view->set_button_state(0);
    p.view->show_window(false);
    send("sklwindow close " + p.name);
}

void xirr_popup_manager_core::open_popup(popup &opened)
{
    // Serial and command are copied out because the sends below may destroy every popup, and
    // opened with them.
    int serial = opened.serial;
    std::string command = opened.command;
    menu_.set_checked(serial, true);
    opened.view->set_button_state(1);
    send("sklwindow open " + opened.name);
    // The open command comes from the server and may be a client command
    // that disconnects, and so deletes every popup.
    if (!command.empty())
        send(command);
    // Looked up again by serial; if the command removed the popup, nothing more is done.
    popup *found = find_serial(serial);
    if (!found)
        return;
    popup &p = *found;
    p.view->show_window(true);
    int x = 0, y = 0, w = 0, h = 0, dw = 0, dh = 0;
    p.view->window_position(&x, &y);
    p.view->window_client_size(&w, &h);
    host_.usable_display_size(&dw, &dh);
    if (debug_level >= log_warnings)
        debug_log("xirr_popup_button::toggle_state(), position %d, %d.\n", x, y);
    // Resets x only when more than half the window would be past the left or right edge: w = 400
    // and dw = 1920 accept x from -199 to 1719.
    if (x < 1 - w / 2 || x >= dw - w / 2) {
        if (debug_level >= log_warnings)
            debug_log("Warning in xirr_popup_button::toggle_state(), X value %d too near display edge %d, "
                      "resetting.\n",
                      x, dw);
        x = default_position;
    }
    // The top edge must be at or below 0 and more than 20 pixels above the bottom of the usable
    // area, or y goes to 48.
    if (y < 0 || y >= dh - 20) {
        if (debug_level >= log_warnings)
            debug_log("Warning in xirr_popup_button::toggle_state(), Y value %d too near display edge %d, "
                      "resetting.\n",
                      y, dh);
        y = default_position;
    }
    p.view->move_window(x, y);
}

bool xirr_popup_manager_core::toggle_number(int n)
{
    if (n < 1)
        return false;
    // n = 1 is the newest bar popup. With 3 bar popups and 2 menu-only ones, n = 4 is the newest
    // menu-only popup and n = 6 gives false. The subtraction runs only once i is at least
    // normal_.size(), so it cannot wrap.
    size_t i = static_cast<size_t>(n - 1);
    popup *p = i < normal_.size() ? &normal_[i]
               : i - normal_.size() < menu_only_.size() ? &menu_only_[i - normal_.size()] : nullptr;
    if (!p)
        return false;
    toggle_state(p->view);
    return true;
}

bool xirr_popup_manager_core::menu_command(int id)
{
    if (id == popup_menu_model::reset_positions_id) {
        reset_window_positions();
        return true;
    }
    // An id that the menu does not map to a live popup's serial gives false.
    popup *p = find_serial(menu_.popup_for_id(id));
    if (!p)
        return false;
    toggle_state(p->view);
    return true;
}

void xirr_popup_manager_core::reset_window_positions()
{
    // Every window goes back to its requested cells, and the stored width and height of 0 make the
    // next create size from cells too.
    each_popup([this](popup &p) {
        if (!p.view->has_window())
            return;
        p.view->move_window(default_position, default_position);
        size_from_cells(p);
        popup_window_position where = config_.get_popup_position(p.name.c_str());
        where.x = where.y = default_position;
        where.width = where.height = 0;
        config_.set_popup_position(where);
    });
}

void xirr_popup_manager_core::record_positions()
{
    each_popup([this](popup &p) {
        if (!p.view->has_window())
            return;
        // The stored entry is read first so its other fields survive; only the place, the client
        // size and the cells are overwritten.
        popup_window_position where = config_.get_popup_position(p.name.c_str());
        p.view->window_position(&where.x, &where.y);
        p.view->window_client_size(&where.width, &where.height);
        where.columns = p.columns;
        where.rows = p.rows;
        config_.set_popup_position(where);
    });
}

void xirr_popup_manager_core::destroy_all()
{
    // Geometry is recorded before the views go, since their windows are the only source of it.
    record_positions();
    each_popup([](popup &p) { p.view->destroy(); });
    normal_.clear();
    menu_only_.clear();
    menu_.reset();
}

bool xirr_popup_manager_core::parse_cmd_popup_display(const char *word)
{
    std::string w = word ? word : "";
    if (w == "enable") {
        config_.set_popup_display(1);
    } else if (w == "disable") {
        config_.set_popup_display(0);
    } else if (w == "flash") {
        config_.set_popup_display(1);
        flash_buttons();
    } else {
        if (debug_level >= log_warnings)
            debug_log("Error in xirr_mw::parse_cmd_popup_display(), bad command '%s'.\n", w.c_str());
        return false;
    }
    return true;
}

void xirr_popup_manager_core::flash_buttons()
{
    // Only bar buttons blink; the buttons of menu-only popups stay hidden.
    for (popup &p : normal_)
        p.view->flash_button();
}

void xirr_popup_manager_core::change_font(const xirr_glyph_font *font)
{
    // Stored even if no window takes it, because make_popup_view hands this font to later popups.
    display_font_ = font;
    each_popup([font](popup &p) {
        if (!p.view->has_window()) {
            if (debug_level >= log_warnings)
                debug_log("Error in xirr_popup_button::change_font(), no target?\n");
            return;
        }
        p.view->set_display_font(font);
    });
}

void xirr_popup_manager_core::show_children(bool show)
{
    // Menu-only buttons stay hidden whatever the bar does.
    for (popup &p : normal_)
        p.view->show_button(show);
}

void xirr_popup_manager_core::layout()
{
    // Buttons are squares of the bar height less 7 (at least 1), spaced 4 apart from x + 4. With
    // height 30 the third button starts at x + 4 + 2 * 27 = x + 58.
    int side = std::max(height - 7, 1);
    for (size_t i = 0; i < normal_.size(); i++)
        normal_[i].view->place_button(x + 4 + static_cast<int>(i) * (side + 4), y + 4, side);
}

void xirr_popup_manager_core::restyle_buttons()
{
    each_popup([](popup &p) { p.view->restyle_button(); });
}

// A malformed "window_create" is reported by create_window itself, so the
// record counts as taken either way.
void xirr_popup_manager_core::handle_records(record_registry &records)
{
    // The subscription is kept in records_, which ties the registration to the manager's lifetime.
    records_.push_back(records.add("window_create", [this](const tagged_record &r) {
        create_window(r.payload, r.length);
        return true;
    }));
}

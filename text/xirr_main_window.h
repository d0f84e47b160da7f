#ifndef SKIFF_TEXT_XIRR_MAIN_WINDOW_H
#define SKIFF_TEXT_XIRR_MAIN_WINDOW_H

#include <wx/window.h>

#include <functional>
#include <utility>

#include "text/xirr_ansi_display.h"
#include "ports/frame_services.h"
#include "text/xirr_main_window_core.h"

class SkiffConfig;

// The main output: the game's text, with the docked automap and the group
// display in the top right corner of its text area while the main frame
// has made them children of its text view, and a watch on every completed
// line for the server's request to rebuild the maps.  GUI thread only.
class xirr_main_window : public xirr_ansi_display {
public:
    // options: the scrollbar, automap and group display switches.
    // looks: the first font and the palette; outlives the window.
    xirr_main_window(wxWindow *parent, wxWindowID id, SkiffConfig &options, const text_context &looks,
                     xirr_focus_hand_off *hand_off);

    // Any of them may be null.
    void set_group_display(xirr_corner_group_display *group) { group_ = group; }
    void set_docked_automap(xirr_docked_automap *automap) { automap_ = automap; }
    // The frame: the login state and the line hook's commands.
    void set_host(frame_services *host) { host_ = host; }
    // Called whenever the scroll lock changes (the status bar's lock icon).
    void set_scroll_lock_listener(std::function<void()> listener) { scroll_lock_listener_ = std::move(listener); }
    // Called with every completed line after the line hook (speech).
    void set_speech_line_listener(std::function<void(const char *)> listener)
    {
        speech_line_listener_ = std::move(listener);
    }

    // Shows the scrollbar as the option mw_scrollbar_enable says (laying the
    // panel out again when that changes it, when show_scrollbar switched it
    // since the last layout, or when the surface is new), then places the
    // docked automap and the group display in the corner.
    void relayout(bool recreated) override;
    void on_line(const char *text) override;
    // Also told of every completed line (the session log); null: nobody.
    void set_line_listener(std::function<void(const char *)> listener) { line_listener_ = std::move(listener); }

protected:
    void want_status_bar_repaint() override
    {
        if (scroll_lock_listener_)
            scroll_lock_listener_();
    }

private:
    SkiffConfig &options_;
    std::function<void()> scroll_lock_listener_;
    std::function<void(const char *)> speech_line_listener_;
    std::function<void(const char *)> line_listener_;
    void place_corner_panels();
    // Places the automap; returns how far the corner's top moves down.
    int place_automap(const main_window_corner &corner);
    void place_group_display(const main_window_corner &corner, int top);

    xirr_corner_group_display *group_ = nullptr;
    xirr_docked_automap *automap_ = nullptr;
    frame_services *host_ = nullptr;
    bool in_relayout_ = false;
};

#endif

#ifndef SKIFF_APP_SCROLLBACK_FEATURES_H
#define SKIFF_APP_SCROLLBACK_FEATURES_H

#include <functional>
#include <memory>

#include "app/panel_layout.h"
#include "app/session_log_control.h"
#include "config/char_options.h"
#include "ports/client_state.h"

class SkiffConfig;
class find_bar;
class main_output_port;
class wxFrame;
class wxWindow;
class xirr_ansi_display;
class xirr_channel_window;
class xirr_main_window;

// What the frame gives the scrollback features.
struct scrollback_features_wiring {
    wxFrame *frame = nullptr;
    xirr_main_window *main_output = nullptr;
    xirr_channel_window *channels = nullptr;
    main_output_port *port = nullptr;
    SkiffConfig *config = nullptr;
    std::function<login_status()> login_state;
    std::function<void()> relayout;
    std::function<void()> focus_input;
};

// The scrollback's extras in the frame: the find bar, the scrollback limit
// and split view applied from the character's options, the session log and
// the remembered window place.  The frame makes one, forwards its option
// changes and ticks, and asks it where the find bar goes.  GUI thread only.
class scrollback_features {
public:
    explicit scrollback_features(const scrollback_features_wiring &wiring);
    ~scrollback_features();

    // Ctrl+F and File > Find...: the bar on the channel window's shown
    // display when a channel display has the focus or the player's last
    // click into the text went to the channel window (its displays or tabs)
    // rather than the main output; else on the main output.
    void open_find();
    // The main output's place shrinks by the open find bar, which goes
    // right under it.
    panel_rect place_find_bar(const panel_rect &main_output);
    void option_changed(char_option option, int value);
    // Every frame tick: login and logout, the log's flush, new text for the
    // find bar's count.
    void tick();
    // //log on|off.
    void log_command(const char *argument);

    // The frame's place into the character's options (at exit).
    void save_window_geometry();
    // Moves and sizes the frame as the character's options say, clamped to
    // the displays; nothing when none is saved or it is off every display.
    static void restore_window_geometry(wxFrame *frame, const SkiffConfig &config);

    const session_log_control &session() const { return *session_; }

private:
    class click_watch;

    void apply_limits();
    void clicked(wxWindow *window);
    void line_shown(const char *text);
    xirr_ansi_display *focused_display() const;

    scrollback_features_wiring w_;
    find_bar *bar_ = nullptr;
    std::unique_ptr<click_watch> clicks_;
    bool channels_clicked_ = false;  // the last click into the text was into the channel window
    std::unique_ptr<session_log_control> session_;
    login_status last_login_ = login_status::not_logged_in;
};

#endif

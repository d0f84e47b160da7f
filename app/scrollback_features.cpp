/*
 * Ties the find bar, scrollback limits, split view, session log and saved window geometry to the
 * frame's main output, channel window and character options. The constructor installs a
 * program-wide mouse filter, a session log under the config directory's logs folder and the main
 * output's line listener, which feeds each shown line to the session log; the destructor undoes
 * the filter and the listener. tick compares the login state with the last one seen to start or
 * end the session log, and option_changed reapplies limits or passes the session_log switch on.
 */
#include "app/scrollback_features.h"

#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>

#include <ctime>
#include <vector>

#include "app/config_directory.h"
#include "app/find_bar.h"
#include "config/skiff_config.h"
#include "support/window_geometry.h"
#include "text/xirr_channel_button.h"
#include "text/xirr_channel_display.h"
#include "text/xirr_channel_window.h"
#include "text/xirr_main_window.h"
#include "text/xirr_textctrl.h"

// Sees every mouse press in the program before its window does, to learn
// which text the player last clicked into; changes nothing.
class scrollback_features::click_watch : public wxEventFilter {
public:
    // Adding the filter in the constructor and removing it in the destructor ties its life to the
    // unique_ptr that owns it.
    explicit click_watch(scrollback_features *owner) : owner_(owner) { wxEvtHandler::AddFilter(this); }
    ~click_watch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent &event) override
    {
        wxEventType type = event.GetEventType();
        if (type == wxEVT_LEFT_DOWN || type == wxEVT_MIDDLE_DOWN || type == wxEVT_RIGHT_DOWN)
            owner_->clicked(wxDynamicCast(event.GetEventObject(), wxWindow));
        // Event_Skip lets the press go on to its window as usual.
        return Event_Skip;
    }

private:
    scrollback_features *owner_;
};

scrollback_features::scrollback_features(const scrollback_features_wiring &wiring) : w_(wiring)
{
    bar_ = new find_bar(w_.frame, w_.relayout, w_.focus_input);
    clicks_.reset(new click_watch(this));
    // A null config directory puts the logs under "./logs".
    std::string logs = std::string(config_directory ? config_directory : ".") + "/logs";
    session_.reset(new session_log_control(*w_.port, logs));
    // The setter gets the config pointer back as its void* argument and stores the switch in the
    // character's session_log option.
    session_->set_option_setter(
        [](void *config, int value) { static_cast<SkiffConfig *>(config)->set_option(char_option::session_log, value); },
        w_.config);
    w_.main_output->set_line_listener([this](const char *text) { line_shown(text); });
    apply_limits();
}

scrollback_features::~scrollback_features()
{
    clicks_.reset();
    // Leaving while logged in ends the session's log as a logout does.
    if (last_login_ == login_status::logged_in)
        session_->logged_out(w_.main_output->partial_line().c_str(), time(nullptr));
    w_.main_output->set_line_listener(nullptr);
}

void scrollback_features::apply_limits()
{
    int choice = w_.config->get_option(char_option::scrollback_limit);
    // A choice outside 0..3 uses entry 1 of scrollback_limit_lines.
    long lines = scrollback_limit_lines[choice >= 0 && choice < 4 ? choice : 1];
    w_.main_output->set_line_limit(lines);
    if (w_.channels)
        w_.channels->set_line_limit(lines);
    w_.main_output->get_text_view()->set_split_view(w_.config->get_option(char_option::split_view) != 0);
}

// The focus leaves a display for the input line soon after a click, so the
// last click says which text the player is reading; clicks elsewhere (the
// input line, buttons, panels) leave that as it was.
void scrollback_features::clicked(wxWindow *window)
{
    if (!window)
        return;
    if (window == w_.main_output || w_.main_output->IsDescendant(window)) {
        channels_clicked_ = false;
        return;
    }
    if (!w_.channels)
        return;
    // True for the clicked window itself or any of its descendants, and false for a null channel
    // widget.
    auto in = [window](wxWindow *w) { return w && (window == w || w->IsDescendant(window)); };
    if (in(w_.channels->get_blank_display())) {
        channels_clicked_ = true;
        return;
    }
    for (const auto &e : w_.channels->model().channels())
        if (in(e->display) || in(e->tab)) {
            channels_clicked_ = true;
            return;
        }
}

xirr_ansi_display *scrollback_features::focused_display() const
{
    // Focus inside a shown channel display wins; next, when the last text click was into the
    // channel window and it is visible, the first shown channel display; else the main output.
    wxWindow *focus = wxWindow::FindFocus();
    if (focus && w_.channels) {
        for (const auto &e : w_.channels->model().channels()) {
            xirr_ansi_display *d = e->display;
            if (d && d->IsShown() && (focus == d || d->IsDescendant(focus)))
                return d;
        }
    }
    if (channels_clicked_ && w_.channels && w_.channels->is_visible()) {
        for (const auto &e : w_.channels->model().channels())
            if (e->display && e->display->IsShown())
                return e->display;
    }
    return w_.main_output;
}

void scrollback_features::open_find()
{
    // Closing first lets a second Ctrl+F move an open bar to the display now chosen.
    if (bar_->is_open())
        bar_->close();
    bar_->open(focused_display());
}

panel_rect scrollback_features::place_find_bar(const panel_rect &main_output)
{
    // The bar takes room only when the main output is taller than two bars, so a short output
    // keeps all its height.
    if (!bar_->is_open() || !main_output.placed || main_output.height <= 2 * find_bar::bar_height)
        return main_output;
    panel_rect out = main_output;
    out.height -= find_bar::bar_height;
    bar_->SetSize(out.x, out.y + out.height, out.width, find_bar::bar_height);
    bar_->Layout();
    return out;
}

void scrollback_features::option_changed(char_option option, int value)
{
    switch (option) {
    case char_option::scrollback_limit:
    case char_option::split_view:
        apply_limits();
        w_.main_output->refresh_all();
        break;
    case char_option::session_log:
        session_->option_changed(value != 0, time(nullptr));
        break;
    default:
        break;
    }
}

void scrollback_features::tick()
{
    time_t now = time(nullptr);
    login_status state = w_.login_state();
    // Only a change of state acts: logging in reapplies limits and starts the session log with the
    // character's name, and leaving logged in ends it.
    if (state != last_login_) {
        if (state == login_status::logged_in) {
            const char_config *c = w_.config->current_char_cfg;
            // The character's options came with the login.
            apply_limits();
            session_->logged_in(c ? c->name : std::string(), w_.config->get_option(char_option::session_log) != 0,
                                now);
        } else if (last_login_ == login_status::logged_in) {
            session_->logged_out(w_.main_output->partial_line().c_str(), now);
        }
        last_login_ = state;
    }
    // The session log and the find bar are ticked every time, whatever the login state.
    session_->tick(now);
    bar_->text_changed();
}

void scrollback_features::log_command(const char *argument)
{
    int value = session_->command(argument);
    // A negative result from command means there is nothing to store.
    if (value >= 0)
        w_.config->set_option(char_option::session_log, value);
}

void scrollback_features::line_shown(const char *text)
{
    session_->line_shown(text, time(nullptr));
}

void scrollback_features::save_window_geometry()
{
    wxFrame *f = w_.frame;
    bool maximized = f->IsMaximized();
    w_.config->set_option(char_option::window_maximized, maximized ? 1 : 0);
    if (maximized)
        return;  // the place under the maximised window stays what it was
    wxRect r = f->GetRect();
    w_.config->set_option(char_option::window_x, r.x);
    w_.config->set_option(char_option::window_y, r.y);
    w_.config->set_option(char_option::window_width, r.width);
    w_.config->set_option(char_option::window_height, r.height);
}

void scrollback_features::restore_window_geometry(wxFrame *frame, const SkiffConfig &config)
{
    // Without a current character there are no saved options to use.
    if (!config.current_char_cfg)
        return;
    screen_rect saved;
    saved.x = config.get_option(char_option::window_x);
    saved.y = config.get_option(char_option::window_y);
    saved.width = config.get_option(char_option::window_width);
    saved.height = config.get_option(char_option::window_height);
    std::vector<screen_rect> displays;
    for (unsigned i = 0; i < wxDisplay::GetCount(); i++) {
        wxRect a = wxDisplay(i).GetClientArea();
        displays.push_back({a.x, a.y, a.width, a.height});
    }
    screen_rect placed;
    // When place_saved_window declines, the frame keeps its size and place, though the maximized
    // flag below still applies.
    if (place_saved_window(saved, displays, &placed))
        frame->SetSize(placed.x, placed.y, placed.width, placed.height);
    if (config.get_option(char_option::window_maximized))
        frame->Maximize(true);
}

/*
 * Main client frame: it creates the game session and every panel, builds the menus, and wires
 * speech, menu actions, blinks, scrollback features and option views to them through callbacks. A
 * timer started at the end of construction steps client_tick through tick_wiring, which forwards
 * the tick's socket reads, pings, messages, browser launches and autosaves to the frame's parts.
 * When a tick or slice leaves data waiting, the next socket slices run from idle events; otherwise
 * read_wake_ is armed to schedule one when the connection's descriptor is ready. Closing goes
 * through the tick's exit countdown or the exit questions, and close_and_destroy stops reads and
 * the timer before destroying the frame.
 */
#include "app/xirr_mw.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/utils.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/browser_launch.h"
#include "app/certificate_pins.h"
#include "app/client_looks.h"
#include "app/frame_automap.h"
#include "app/display_size.h"
#include "app/xirr_menu_bar.h"
#include "app/xirr_speech.h"
#include "app/panel_layout.h"
#include "app/popup_menu_bridge.h"
#include "app/primary_selection.h"
#include "protocol/xirr_game_connection.h"
#include "protocol/server_address.h"
#include "app/shared_fonts.h"
#include "config/skiff_config.h"
#include "draw/surface_transfer.h"
#include "draw/xirr_animated.h"
#include "draw/xirr_font.h"
#include "input/xirr_direction_buttons.h"
#include "input/xirr_fkey_manager.h"
#include "input/xirr_hint_buttons.h"
#include "input/xirr_input_window.h"
#include "input/xirr_line_edit.h"
#include "panels/xirr_group_display.h"
#include "panels/xirr_status_bar.h"
#include "panels/xirr_status_display.h"
#include "panels/xirr_popup_manager.h"
#include "protocol/server_pin_policy.h"
#include "sound/audio_output.h"
#include "support/debug_log.h"
#include "text/xirr_channel_window.h"
#include "text/xirr_main_window.h"

// What client_tick does to this frame's parts.
class xirr_mw::tick_wiring : public client_tick_host {
public:
    explicit tick_wiring(xirr_mw &frame) : frame_(frame) {}

    bool read_socket_slice() override { return frame_.session_->read_slice(); }
    void run_animations(int elapsed_ms) override { ::run_animations(elapsed_ms); }
    void send_ping() override { frame_.session_->send_ping(); }
    void send_pending_status_report() override { frame_.session_->send_pending_status_report(); }
    void show_message(const char *text) override
    {
        main_output_port &out = *frame_.output_;
        out.begin_message();
        out.print(text);
        out.refresh();
    }
    bool launch_browser(const char *url) override { return frame_.menu_actions_->launch_browser(url); }
    bool has_partial_line() override { return frame_.main_output_->has_partial_line(); }
    void flush_partial_line() override { frame_.main_output_->flush_partial_line(); }
    void autosave() override { frame_.config().autosave(); }

private:
    xirr_mw &frame_;
};

xirr_mw::xirr_mw(const wxString &title, const wxPoint &pos, const wxSize &size, client_looks &looks,
                 bool size_is_client_area)
    : xirr_frame(nullptr, wxID_ANY, title, pos, size),
      looks_(looks),
      frame_timer_(this, frame_timer_id),
      tick_host_(new tick_wiring(*this)),
      tick_(new client_tick(*tick_host_))
{
    // The session must come first: create_panels hands its parser to the output adapter and opens
    // the connection through it.
    session_.reset(new game_session(*this, &config()));
    create_panels();
    looks_.set_themed_views([this](bool rebuild) { restyle_views(rebuild); });
    // Menus come after the panels and before the popup bridge and menu actions, both of which take
    // menu_bar_.
    build_menus();
    if (size_is_client_area)
        SetClientSize(size);
    popup_menu_bridge_.reset(new popup_menu_bridge(popup_manager_->menu(), *menu_bar_));
    // Speech needs the output adapter and the channel, status and group panels, so it must follow
    // create_panels.
    speech_.reset(new xirr_speech(*this, *output_,
                                  {channel_window_.get(), status_display_, group_display_, status_bar_},
                                  [this] { transfer_focus_main(); }));
    // The exit questions take speech_, so they follow it.
    exit_questions_.reset(new frame_exit_questions(*this, *this, *session_, *speech_));
    frame_menu_actions::parts menu_parts;
    menu_parts.frame = this;
    menu_parts.services = this;
    menu_parts.commands = this;
    menu_parts.session = session_.get();
    menu_parts.output = output_.get();
    menu_parts.main_output = main_output_;
    menu_parts.exit_questions = exit_questions_.get();
    menu_parts.automap = automap_.get();
    menu_parts.menu_bar = menu_bar_.get();
    menu_parts.apply_fonts = [this] { apply_fonts(); };
    menu_parts.apply_themes = [this](bool rebuild) { looks_.apply_themes(config(), rebuild); };
    menu_actions_.reset(new frame_menu_actions(menu_parts));
    blinks_.reset(new frame_blinks(
        {hint_buttons_.get(), main_output_, input_window_, automap_.get(), status_display_, popup_manager_.get()}));
    // Channel lines now go to the speech tap instead of the channel window set in create_panels;
    // the destructor restores the channel window before speech goes.
    session_->router().set_channels(&speech_->channel_tap());
    main_output_->set_speech_line_listener([this](const char *line) { speech_->main_line(line); });
    output_->set_message_listener([this](bool begins) { speech_->client_message(begins); });
    input_window_->line_edit()->model().set_speech_keys(speech_.get());
    SetBackgroundColour(*wxBLACK);
    // When main_font is null, no font is pushed to the panels here.
    if (main_font) {
        input_window_->set_input_font(*main_font);
        main_output_->set_display_font(main_font);
        channel_window_->set_channel_font(main_font);
        popup_manager_->change_font(main_font);
    }
    input_window_->SetFocus();
    place_automap();
    place_group_display();
    apply_automap_visibility();
    direction_buttons_->init_directions();
    layout_panels();
    Refresh();
    Bind(wxEVT_TIMER, &xirr_mw::OnTimer, this, frame_timer_id);
    Bind(wxEVT_IDLE, &xirr_mw::on_idle_read_slice, this);
    // The descriptor callback gives -1 while there is no connection; the ready callback only
    // schedules a slice, so the reading itself still happens in on_idle_read_slice.
    read_wake_ = std::make_unique<socket_read_wake>(
        [this] {
            xirr_game_connection *c = session_->connection();
            return c ? c->game_socket().ready_descriptor() : -1;
        },
        [this] { schedule_read_slice(); });
    Bind(wxEVT_SIZE, &xirr_mw::OnResize, this);
    Bind(wxEVT_SET_FOCUS, &xirr_mw::on_set_focus, this);
    Bind(wxEVT_CLOSE_WINDOW, &xirr_mw::on_close, this);
    Bind(wxEVT_PAINT, &xirr_mw::repaint_handler, this);
    Bind(wxEVT_ERASE_BACKGROUND, &xirr_mw::on_erase_background, this);
    // Every mouse event type goes to on_mouse, which acts only while the left button is down over
    // the logo.
    for (const wxEventTypeTag<wxMouseEvent> &type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN,
                             wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                             wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN, wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK,
                             wxEVT_AUX2_DOWN, wxEVT_AUX2_UP, wxEVT_AUX2_DCLICK, wxEVT_MOTION,
                             wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL})
        Bind(type, &xirr_mw::on_mouse, this);
    // The panels are laid out for this size: the size event that showing
    // the frame brings need not lay them out again.
    if (client_width() != 0 && client_height() != 0) {
        remembered_width_ = client_width();
        remembered_height_ = client_height();
    }
    // OnTimer, OnResize and on_idle_read_slice ignore events until this is set, and the timer
    // starts only afterwards.
    constructed_ = true;
    start_timers();
}

// Panels in the order they stack; those of later parts of the client are
// added here as they arrive.
void xirr_mw::create_panels()
{
    // The output adapter wraps the main window and is handed to the session, so the window must
    // exist first.
    main_output_ = new xirr_main_window(this, wxID_ANY, config(), looks_.text, this);
    main_output_->set_host(this);
    main_output_->set_pick_handler(this);
    output_.reset(new main_output_adapter(*main_output_, &session_->parser()));
    session_->set_main_output(output_.get());
    // The pins object lives as long as the frame, and the connection is opened with it.
    pins_ = make_certificate_pins();
    session_->open_connection(config(), pins_.get());
    input_window_ = new xirr_input_window(this, wxID_ANY, "main input window");
    input_window_->set_host(this, output_.get());
    input_window_->line_edit()->model().set_session(session_.get(), session_.get());
    input_window_->set_options(&config());
    // One set of links is shared by the three button bars.
    button_bar_links links{*this, *output_, looks_.draw};
    direction_buttons_.reset(new xirr_direction_buttons(this, links));
    hint_buttons_.reset(new xirr_hint_buttons(this, links));
    fkey_bar_.reset(new xirr_fkey_manager(this, links));
    // The popup manager reads the screen size through this callback, which copies display_width
    // and display_height each time it is called.
    popup_manager_.reset(new xirr_popup_manager(this,
                                                {*this, *this,
                                                 [](int *width, int *height) {
                                                     *width = display_width;
                                                     *height = display_height;
                                                 }},
                                                config(), looks_.draw, looks_.text));
    channel_window_.reset(new xirr_channel_window(this, looks_.draw, looks_.text, this));
    channel_window_->set_pick_handler(this);
    channel_window_->set_options(&config());
    group_display_ = new xirr_group_display(this, config(), looks_.draw, this);
    main_output_->set_group_display(group_display_);
    status_display_ = new xirr_status_display(this, looks_.draw, this);
    status_bar_ = new xirr_status_bar(this, {[this] { return !main_output_->is_following(); },
                                             [this] { main_output_->unlock_scrollback(); }},
                                      config(), looks_.draw, this);
    main_output_->set_scroll_lock_listener([this] { status_bar_->repaint_status_bar(); });
    automap_.reset(new frame_automap(*this, looks_.draw));
    // The callbacks test scrollback_ and speech_ for null because both are created later
    // (scrollback_ at the end of this method, speech_ in the constructor), while option changes
    // can arrive before then.
    option_views_.reset(new frame_option_views(
        config(), menu_model_, *this, *this, looks_,
        {main_output_, status_bar_, status_display_, group_display_, automap_.get(), popup_manager_.get()},
        {[this] { reapply_layout(); },
         [this](char_option option, int value) {
             if (scrollback_)
                 scrollback_->option_changed(option, value);
         },
         [this] {
             if (speech_)
                 speech_->follow_character();
         }}));
    // From here on the configuration reports option changes to the option views; the destructor
    // clears this only while it still points to them.
    config().listener = option_views_.get();
    session_->router().set_main_output(main_output_);
    session_->router().set_channels(channel_window_.get());
    input_window_->follow_echo(session_->events());
    // The bell subscription is kept in frame_events_ for the frame's life.
    frame_events_.push_back(session_->events().subscribe(client_event::bell, [] { wxBell(); }));
    register_records();
    scrollback_features_wiring w;
    w.frame = this;
    w.main_output = main_output_;
    w.channels = channel_window_.get();
    w.port = output_.get();
    w.config = &config();
    w.login_state = [this] { return login_state(); };
    w.relayout = [this] { layout_panels(); };
    w.focus_input = [this] { transfer_focus_main(); };
    scrollback_.reset(new scrollback_features(w));
}

void xirr_mw::speech_command(const char *args)
{
    speech_->command(args);
}

void xirr_mw::open_find()
{
    scrollback_->open_find();
}

void xirr_mw::session_log_command(const char *argument)
{
    scrollback_->log_command(argument);
}

void xirr_mw::start_timers()
{
    frame_timer_.Start(client_tick::tick_ms);
}

xirr_mw::~xirr_mw()
{
    // Stopping the timer first keeps any tick from running during teardown.
    frame_timer_.Stop();
    looks_.set_themed_views(nullptr);
    // Every speech listener is cleared before speech_ is destroyed, so no panel calls into it
    // afterwards.
    if (speech_) {
        main_output_->set_speech_line_listener(nullptr);
        output_->set_message_listener(nullptr);
        input_window_->line_edit()->model().set_speech_keys(nullptr);
        session_->router().set_channels(channel_window_.get());
        speech_.reset();
    }
    automap_.reset();
    // The bars own child windows of this frame: delete them while it exists.
    direction_buttons_.reset();
    hint_buttons_.reset();
    fkey_bar_.reset();
    popup_menu_bridge_.reset();
    popup_manager_.reset();
    channel_window_.reset();
    // Another listener may have been installed since, and only this frame's own is cleared.
    if (config().listener == option_views_.get())
        config().listener = nullptr;
}

SkiffConfig &xirr_mw::config()
{
    return SkiffConfig::instance();
}

int xirr_mw::client_width() const
{
    return GetClientSize().GetWidth();
}

int xirr_mw::client_height() const
{
    return GetClientSize().GetHeight();
}

// --- the 20 ms tick ---------------------------------------------------------

void xirr_mw::OnTimer(wxTimerEvent &event)
{
    // Ticks that arrive before the constructor finishes are logged and dropped.
    if (!constructed_) {
        if (debug_level >= log_warnings)
            debug_log("xirr_mw::OnTimer() - constructor not finished?\n");
        return;
    }
    // transfer_focus_main sets focus_again_, so a focus move is repeated one tick later.
    if (focus_again_) {
        input_window_->SetFocus();
        focus_again_ = false;
    }
    // The tick's outcome decides between closing, exiting and further reading; the scrollback
    // features then get their own tick.
    after_tick(tick_->step());
    scrollback_->tick();
}

void xirr_mw::after_tick(const client_tick::outcome &outcome)
{
    switch (outcome.exit) {
    case xirr_exit_countdown::close_now:
        // Returns at once: the frame is being destroyed and its read wake is disarmed, so nothing
        // more is scheduled.
        close_and_destroy();
        return;
    case xirr_exit_countdown::exit_forced:
        // exit does not return.
        exit(0);
    case xirr_exit_countdown::nothing:
        break;
    }
    // With more data waiting, the next slice runs from an idle event; otherwise the descriptor
    // watch is armed again.
    if (outcome.more_pending)
        schedule_read_slice();
    else
        read_wake_->arm();
}

// While the server has more than one slice's worth waiting, the next slice
// runs from the idle event, not a whole tick later.  wxGTK sends idle events
// from a low-priority source and stops as soon as input, a redraw or a timer
// is ready, so typing, painting, the tick and //quit are served between
// slices while a flood still reads at full speed.  (A queued call would not
// do: wx runs calls queued during its pending-event pass in that same pass,
// so a call that queues itself never lets the toolkit in.)
void xirr_mw::schedule_read_slice()
{
    // The flag tells on_idle_read_slice that a slice was asked for, and wxWakeUpIdle makes sure an
    // idle event arrives.
    read_slice_scheduled_ = true;
    wxWakeUpIdle();
}

void xirr_mw::on_idle_read_slice(wxIdleEvent &event)
{
    // Skip lets other idle handlers see the event too.
    event.Skip();
    if (!read_slice_scheduled_ || !constructed_)
        return;
    // Cleared first, so a slice that finds nothing more ends the chain.
    read_slice_scheduled_ = false;
    // With the exit countdown at 1, which on_close also treats as closing, no more slices are
    // read.
    if (tick_->exit_countdown() == 1)
        return;
    // RequestMore asks wx for another idle event while data remains; when a slice leaves nothing
    // waiting, the wake is armed instead.
    if (tick_->read_slice()) {
        read_slice_scheduled_ = true;
        event.RequestMore();
    } else {
        read_wake_->arm();
    }
}

// The audio output is released, the popup windows recorded and closed and
// the system configuration saved before the frame goes.
void xirr_mw::close_and_destroy()
{
    release_audio_for_exit();
    // Disarming the wake and stopping the timer keep reads and ticks away from the frame once
    // Destroy is called.
    read_wake_->disarm();
    frame_timer_.Stop();
    close_popup_windows();
    scrollback_->save_window_geometry();
    scrollback_->tick();
    config().save_system_config_file();
    Destroy();
}

void xirr_mw::system_shutdown_handler()
{
    // This only asks the tick to exit; the close itself comes later through the tick's outcome in
    // after_tick.
    tick_->request_exit();
}

// The close box never drops a character into the world unasked.
void xirr_mw::on_close(wxCloseEvent &event)
{
    // A close that cannot be vetoed, or one with the countdown at 1, goes straight through; any
    // other is vetoed and the player is asked.
    if (tick_->exit_countdown() == 1 || !event.CanVeto()) {
        close_and_destroy();
        return;
    }
    event.Veto();
    verify_program_exit();
}

// --- size, paint, mouse, focus ----------------------------------------------

void xirr_mw::OnResize(wxSizeEvent &event)
{
    if (!constructed_) {
        if (debug_level >= log_warnings)
            debug_log("xirr_mw::OnResize() - windows bug triggered, constructor not yet finished.  Ignoring.\n");
        return;
    }
    int w = client_width();
    int h = client_height();
    // A size equal to the last one laid out skips the layout, e.g. the size event after showing a
    // frame whose size the constructor remembered.
    if (w == remembered_width_ && h == remembered_height_) {
        if (debug_level >= log_warnings)
            debug_log("xirr_mw::OnResize() - ignoring double resize.\n");
        return;
    }
    // A zero width or height is still laid out but not remembered.
    if (w != 0 && h != 0) {
        remembered_width_ = w;
        remembered_height_ = h;
    }
    layout_panels();
    Refresh();
}

void xirr_mw::repaint_handler(wxPaintEvent &event)
{
    wxPaintDC dc(this);
    // Without a background surface nothing at all is painted, not even the logo.
    if (!background_surface_) {
        if (debug_level >= log_warnings)
            debug_log("Error in xirr_mw::repaint_handler() - no background image?\n");
        return;
    }
    background_pieces_.paint(dc, *this, *background_surface_, false);
    // The caption font is created on the first paint and reused after that.
    if (!caption_font_)
        caption_font_.reset(new wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, true));
    dc.SetFont(*caption_font_);
    dc.SetTextForeground(*wxYELLOW);
    dc.SetTextBackground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    wxString caption(game_web_host);
    wxSize extent = dc.GetTextExtent(caption);
    const xirr_bitmap *logo_image = looks_.draw.images.logo_image;
    // Without a logo image, a 192 by 43 box still places the caption and the click area.
    int lw = logo_image ? logo_image->GetWidth() : 192;
    int lh = logo_image ? logo_image->GetHeight() : 43;
    logo_placement p = place_logo(config().get_current_layout(), client_width(), client_height(), lw, lh,
                                  extent.GetWidth(), extent.GetHeight());
    if (logo_image)
        blit_surface(dc, *logo_image, p.logo_x, p.logo_y, logo_upload_, false);
    dc.DrawText(caption, p.caption_x, p.caption_y);
    // The click area is saved for on_mouse and is recomputed from the layout and size on every
    // paint.
    logo_rect_[0] = p.rect_x;
    logo_rect_[1] = p.rect_y;
    logo_rect_[2] = p.rect_width;
    logo_rect_[3] = p.rect_height;
}

// A click on the logo opens the game's main web page.
void xirr_mw::on_mouse(wxMouseEvent &event)
{
    // Skip leaves the event to other handlers whether or not the logo is hit.
    event.Skip();
    if (!event.LeftIsDown())
        return;
    int x = event.GetX();
    int y = event.GetY();
    // The point must lie strictly inside the rectangle saved by the last paint; its edges don't
    // count.
    bool inside = x > logo_rect_[0] && y > logo_rect_[1] && x < logo_rect_[0] + logo_rect_[2] &&
                  y < logo_rect_[1] + logo_rect_[3];
    if (!inside)
        return;
    // The logo runs the same action as the first web link entry, menu_id::web_first.
    run_menu_action(menu_targets_of_frame(), *output_, config(), menu_id::web_first, time(nullptr));
}

void xirr_mw::on_set_focus(wxFocusEvent &event)
{
    if (input_window_)
        input_window_->SetFocus();
}

bool xirr_mw::transfer_focus_main(wxWindow *window)
{
    if (!window) {
        if (debug_level >= log_warnings)
            debug_log("Error in transfer_focus_main() - null w?\n");
        return false;
    }
    // The walk goes up from window through its parents. Reaching this frame moves focus to the
    // input line, and again on the next tick; a floating frame on the way keeps its focus and
    // gives false. A window outside this frame passes focus to its own parent, and a null window
    // or one without a parent gives false.
    wxWindow *parent = window->GetParent();
    for (wxWindow *w = window; w; w = w->GetParent()) {
        if (w == this) {
            input_window_->SetFocus();
            focus_again_ = true;
            return true;
        }
        // A frame floating on ours keeps its focus.  Only frames are asked:
        // the same style bit means "vertical" on a scrollbar, and the main
        // output's own scrollbar must hand the focus back.
        if (w->IsTopLevel() && (w->GetWindowStyleFlag() & wxFRAME_FLOAT_ON_PARENT))
            return false;
    }
    if (!parent)
        return false;
    parent->SetFocus();
    return true;
}

void xirr_mw::transfer_focus_main()
{
    // Same result as reaching this frame in the walk above, including the repeat on the next tick.
    input_window_->SetFocus();
    focus_again_ = true;
}

// --- messages, links and the clipboard ----------------------------------------

void xirr_mw::queue_message(const char *text)
{
    tick_->queue_message(text);
}

void xirr_mw::open_url(const char *url)
{
    tick_->open_url(url);
}

void xirr_mw::set_clipboard_data(const char *text)
{
    // Both clipboard calls use the primary selection rather than the clipboard.
    set_primary_selection(text);
}

bool xirr_mw::get_clipboard_data(char *buffer, int size)
{
    return get_primary_selection(buffer, size);
}

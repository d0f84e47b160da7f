#ifndef SKIFF_APP_XIRR_MW_H
#define SKIFF_APP_XIRR_MW_H

#include <memory>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/timer.h>

#include "app/background_pattern.h"
#include "app/xirr_command_host.h"
#include "app/client_tick.h"
#include "app/frame_blinks.h"
#include "app/frame_exit_questions.h"
#include "app/frame_menu_actions.h"
#include "app/frame_option_views.h"
#include "app/main_output_adapter.h"
#include "app/scrollback_features.h"
#include "app/server_config_commands.h"
#include "app/socket_read_wake.h"
#include "app/xirr_exit_dialogs.h"
#include "app/xirr_menu_actions.h"
#include "app/xirr_menu_model.h"
#include "config/config_listener.h"
#include "draw/uncovered_pieces.h"
#include "draw/xirr_bitmap.h"
#include "draw/xirr_frame.h"
#include "input/xirr_input_host.h"
#include "panels/xirr_popup_host.h"
#include "protocol/game_session.h"
#include "protocol/xirr_tag_dispatch.h"
#include "support/fixed_text.h"
#include "text/xirr_main_window_core.h"

class client_looks;
class SkiffConfig;
class frame_automap;
class xirr_direction_buttons;
class xirr_fkey_manager;
class server_pin_policy;
class xirr_hint_buttons;
class xirr_input_window;
class xirr_channel_window;
class xirr_main_window;
class xirr_menu_bar;
class popup_menu_bridge;
class xirr_group_display;
class xirr_status_bar;
class xirr_status_display;
class xirr_speech;
class xirr_popup_manager;
class xirr_ansi_display_core;
struct panel_layout;

// The program's single main window: owns every panel, the game connection
// and the session core (game_session: stream parser, text-run router,
// record registry, events), wires the panels to them, lays the panels out
// in one of three layouts, paints its own background with the logo, and
// runs the client from its 20 ms timer through client_tick (which also
// counts the ping and the autosave).  Server text and records do not pass
// through it: panels register their records with the session's registry.
// The exit questions, the server's blinks and the option listener are
// classes of their own that the frame owns.  Reachable through the host
// interfaces it implements (each sharing the frame's services), handed to
// each part at construction, and in app/ through the application object;
// the main output has its own port.  GUI thread only.
class xirr_mw : public xirr_frame,
                public xirr_input_host,
                public xirr_tag_host,
                public xirr_command_host {
public:
    enum { frame_timer_id = 6129 };

    // looks: what every panel, button and text view draws with; it
    // outlives the frame.  size is the window's size, or with
    // size_is_client_area the client area's, set once the menu bar is in
    // place so that the panels are first laid out at the size they keep.
    xirr_mw(const wxString &title, const wxPoint &pos, const wxSize &size, client_looks &looks,
            bool size_is_client_area = false);
    ~xirr_mw() override;

    // --- layout -------------------------------------------------------------
    // Every panel placed for the current client size and settings; the
    // rest of the client asks for it through relayout_frame (layout_request).
    void layout_panels();
    // The layout option changed: the automap and group display moved to
    // the parents it gives them, the background, layout_panels, a repaint.
    void reapply_layout();
    void place_group_display();
    void place_automap();
    void apply_automap_visibility() override;
    void rebuild_background(bool force);
    // main_font to every text panel and the input line, recorded as the
    // character's text font.
    void apply_fonts();
    // Repaints every view that draws with the themes, after looks changed
    // them; with rebuild the background is drawn again.
    void restyle_views(bool rebuild);

    // --- messages, links, clipboard -------------------------------------------
    void queue_message(const char *text) override;
    void open_url(const char *url) override;
    void set_clipboard_data(const char *text) override;
    bool get_clipboard_data(char *buffer, int size) override;

    // --- commands and shutdown --------------------------------------------------
    void process_command_line(const char *text, bool echo) override;
    void system_shutdown_handler() override;
    void process_tagged_data(const char *name, const char *payload, int length) override;
    void speech_command(const char *args) override;

    // --- focus ----------------------------------------------------------------
    bool transfer_focus_main(wxWindow *window) override;
    void transfer_focus_main() override;

    // --- state for the rest of the client ---------------------------------------
    login_status login_state() const override;
    // The main output as the connection, the commands, the input line, the
    // bars and the records write to it.
    main_output_port &output() { return *output_; }
    xirr_main_window *main_output() const { return main_output_; }
    xirr_input_window *input_window() const { return input_window_; }
    xirr_channel_window *channel_window() const { return channel_window_.get(); }
    // The popup bar, windows and "&Popups" menu entries (menu_command
    // takes the menu's ids).
    xirr_popup_manager *popup_manager() const { return popup_manager_.get(); }
    tagged_stream_parser &parser() { return session_->parser(); }
    // The session core: parser, router, record registry and events.
    game_session &session() { return *session_; }
    int exit_countdown() const { return tick_->exit_countdown(); }
    client_tick &tick() { return *tick_; }
    const background_record &background() const { return background_; }
    const xirr_bitmap *background_surface() const { return background_surface_.get(); }
    // Where the logo and its caption were drawn: x, y, width, height.
    const int *logo_rect() const { return logo_rect_; }

    // --- xirr_input_host ----------------------------------------------------------
    bool main_output_following() override;
    void lock_main_output() override;
    void page_up_main_output() override;
    void page_down_main_output() override;
    void scroll_main_output_up(int rows) override;
    void scroll_main_output_down(int rows) override;
    bool main_output_has_selection() override;
    void clear_main_output_selection() override;
    void copy_main_output_to_clipboard() override;
    bool get_clipboard_text(char *buffer, int size) override;
    bool channel_window_following() override;
    void unlock_channel_window() override;
    void clear_channel_window_selection() override;
    void toggle_automap() override;
    void bigger_font() override;
    void smaller_font() override;
    void increase_automap_size() override;
    void decrease_automap_size() override;
    void toggle_quick_popup(int n) override;
    void relayout_frame(bool repaint) override;

    // --- xirr_connection_host -------------------------------------------------------
    void select_history_set(history_set set) override;
    void show_connect_hints() override;
    void direction_buttons_off() override;
    void set_frame_title(const char *title) override;
    void show_logged_out_panels() override;
    void clear_automap() override;
    void close_popup_windows() override;
    void check_vote_reminder() override;

    // --- xirr_tag_host --------------------------------------------------------------------
    void set_normal_input() override;
    void select_character_config(const char *name) override;
    void note_login_time() override;
    void show_logged_in_panels() override;
    void request_status_report() override;
    void set_direction_buttons(bool on) override;
    void set_exit_mask(int mask) override;
    bool colorflash_enabled() override;
    void parse_colorflash(const char *arguments) override;
    void show_ping_time(long long elapsed_ms) override;
    bool divert_to_popup(const char *name, bool clear) override;
    void undivert() override;
    void unappend() override;
    bool clear_hints() override;
    // The "automap" server config command: enable, disable or flash.
    void parse_cmd_automap(const char *word);
    frame_automap *automap() const { return automap_.get(); }

    // --- xirr_command_host ------------------------------------------------------------------
    void clear_main_output() override;
    void debug_fill() override;
    bool local_echo() override;
    bool cmd_separator() override;
    bool hidden_input() override;
    void note_command_time() override;
    void trust_available(bool pending) override;
    void show_history() override;
    void clear_channels() override;

    // Ctrl+F and File > Find..., //log.
    void open_find() override;
    void session_log_command(const char *argument) override;


    // --- menus and dialogs (xirr_mw_menus.cpp) ------------------------------------------------
    // The close box: exits, asking first while a character is in the game.
    void verify_program_exit();
    // What a menu entry reaches: this frame's ports and its menu actions.
    menu_targets menu_targets_of_frame();
    const xirr_menu_model &menu_model() const { return menu_model_; }
    xirr_menu_bar *menu_bar() const { return menu_bar_.get(); }
    // The questions before quitting or disconnecting, and their dialogs.
    frame_exit_questions &exit_questions() { return *exit_questions_; }

private:
    void create_panels();
    // The records the frame's own parts read (sound, uuid, config, votemenu)
    // and every panel's registration.
    void register_records();
    void build_menus();
    void on_menu(wxCommandEvent &event);
    void set_main_font_size(int size);
    void start_timers();
    void place_panels(const panel_layout &layout);
    void apply_button_visibility();
    class tick_wiring;
    void after_tick(const client_tick::outcome &outcome);
    void schedule_read_slice();
    void close_and_destroy();
    int client_width() const;
    int client_height() const;
    SkiffConfig &config();

    void OnTimer(wxTimerEvent &event);
    // While data waits after a slice, the next one runs from the idle event.
    void on_idle_read_slice(wxIdleEvent &event);
    void OnResize(wxSizeEvent &event);
    void on_set_focus(wxFocusEvent &event);
    void on_close(wxCloseEvent &event);
    void repaint_handler(wxPaintEvent &event);
    void on_erase_background(wxEraseEvent &event) {}
    void on_mouse(wxMouseEvent &event);

    client_looks &looks_;
    wxTimer frame_timer_;
    std::unique_ptr<tick_wiring> tick_host_;
    std::unique_ptr<client_tick> tick_;
    std::unique_ptr<scrollback_features> scrollback_;
    bool read_slice_scheduled_ = false;
    // Between ticks, the game socket's next bytes start a read slice.
    std::unique_ptr<socket_read_wake> read_wake_;

    xirr_input_window *input_window_ = nullptr;
    xirr_main_window *main_output_ = nullptr;
    // Owned here, not by the toolkit: they are deleted while the frame exists.
    std::unique_ptr<xirr_channel_window> channel_window_;
    std::unique_ptr<main_output_adapter> output_;
    std::unique_ptr<xirr_direction_buttons> direction_buttons_;
    std::unique_ptr<xirr_hint_buttons> hint_buttons_;
    std::unique_ptr<xirr_fkey_manager> fkey_bar_;
    xirr_group_display *group_display_ = nullptr;
    xirr_status_display *status_display_ = nullptr;
    xirr_status_bar *status_bar_ = nullptr;
    std::unique_ptr<frame_automap> automap_;
    std::unique_ptr<xirr_popup_manager> popup_manager_;
    // The popup display that "divert" or "append" made the output target.
    xirr_ansi_display_core *diverted_display_ = nullptr;

    // Before the session, whose connection holds a pointer to it.
    std::unique_ptr<server_pin_policy> pins_;
    std::unique_ptr<game_session> session_;
    std::vector<record_registry::subscription> frame_records_;
    std::vector<client_events::subscription> frame_events_;

    bool focus_again_ = false;
    bool constructed_ = false;

    long login_time_ = 0;
    long last_command_time_ = 0;
    int remembered_width_ = -1;
    int remembered_height_ = -1;
    int saved_scroll_line_ = 0;

    std::unique_ptr<xirr_bitmap> background_surface_;
    background_record background_;
    uncovered_pieces background_pieces_;
    surface_upload logo_upload_;
    std::unique_ptr<wxFont> caption_font_;
    int logo_rect_[4] = {0, 0, 0, 0};

    xirr_menu_model menu_model_;
    std::unique_ptr<xirr_menu_bar> menu_bar_;
    std::unique_ptr<popup_menu_bridge> popup_menu_bridge_;
    std::unique_ptr<xirr_speech> speech_;
    std::unique_ptr<frame_exit_questions> exit_questions_;
    std::unique_ptr<frame_menu_actions> menu_actions_;
    std::unique_ptr<frame_blinks> blinks_;
    std::unique_ptr<frame_option_views> option_views_;
};

#endif

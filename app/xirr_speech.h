#ifndef SKIFF_APP_XIRR_SPEECH_H
#define SKIFF_APP_XIRR_SPEECH_H

#include <wx/event.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <vector>

#include "input/speech_key_map.h"
#include "protocol/text_run_router.h"
#include "speech/channel_line_reader.h"
#include "speech/speech_controller.h"

class main_output_port;
class wxFrame;
class xirr_channel_window;
class xirr_group_display;
class xirr_status_bar;
class xirr_status_display;
struct char_config;

// The main frame's speech: owns the speech port and the controller and
// wires them to the client.  Lines of the main output come through the main
// window's speech listener, the client's own messages through the main
// output adapter, channel text through channel_tap() (which passes every
// call on to the channel window), keys through the input line's speech key
// target; a 50 ms timer speaks what waited, follows the health and takes
// the speech options of the character that is current.  The Preferences
// menu gets "Speak &Game Text".  Main thread only.
class xirr_speech : public wxEvtHandler, public speech_key_target {
public:
    // The menu entry's id, outside the designed menus' 6000-6128.
    static const int speak_game_text_id = 6200;

    struct panels {
        xirr_channel_window *channels;
        xirr_status_display *status;
        xirr_group_display *group;
        xirr_status_bar *status_bar;
    };

    // port: null makes the libspeechd port.  focus_back gives the keyboard
    // focus back to the input line after the menu entry.
    xirr_speech(wxFrame &frame, main_output_port &output, const panels &parts,
                std::function<void()> focus_back, std::unique_ptr<speech_port> port = nullptr);
    ~xirr_speech() override;

    // The channel window as the text routing should see it.
    channel_text_output &channel_tap() { return tap_; }
    speech_controller &controller() { return controller_; }

    void main_line(const char *line);
    void client_message(bool begins);
    // //speech with the rest of the line.
    void command(const char *args);
    // A dialog opened: its title, question and buttons are said at once
    // (mnemonics without their "&").
    // Takes the current character's options, carrying speech over to a
    // character that never set any; called when a character's options are
    // applied.
    void follow_character();
    void announce_dialog(const char *title, const char *message, const std::vector<const char *> &buttons);

    bool speech_keys_active() override { return controller_.speaking(); }
    void speech_key_pressed(const speech_key_decision &key) override;
    void speech_command_entered() override { controller_.command_entered(); }

private:
    class tap : public channel_text_output {
    public:
        explicit tap(xirr_speech &owner);
        void display_socket_data(const char *data, int length) override;
        void clear_channel_new_data() override;
        void refresh_channels_with_new_data() override;
        void divert_to_channel(const char *name) override;
        void clear_divert_channel() override;

    private:
        xirr_speech &owner_;
        channel_line_reader reader_;
    };

    void on_timer(wxTimerEvent &event);
    void on_menu(wxCommandEvent &event);
    void add_menu_entry();
    void apply(const speech_options &options);
    std::string current_channel() const;

    wxFrame &frame_;
    main_output_port &output_;
    panels panels_;
    std::function<void()> focus_back_;
    std::unique_ptr<speech_port> port_;
    speech_controller controller_;
    tap tap_;
    wxTimer timer_;
    const char_config *character_ = nullptr;
};

#endif

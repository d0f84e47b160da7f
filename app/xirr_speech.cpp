/*
 * Connects the speech controller to the frame and its panels. The tap stands in for the channel
 * window: it forwards every call when the window exists and feeds channel text to a line reader,
 * whose callback passes each line to the controller with the name of the channel being diverted
 * to. Options change only through apply, which starts or stops the 50 ms timer, stores the options
 * in the current character's config and updates the menu check. The timer passes the current
 * health to the controller and then advances it with a monotonic clock.
 */
#include "app/xirr_speech.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include <chrono>

#include "app/xirr_menu_model.h"
#include "config/skiff_config.h"
#include "panels/xirr_group_display.h"
#include "panels/xirr_status_bar.h"
#include "panels/xirr_status_display.h"
#include "speech/panel_speech.h"
#include "speech/speech_commands.h"
#include "speech/speech_text.h"
#include "speech/speechd_speech_port.h"
#include "ports/main_output_port.h"
#include "text/xirr_channel_window.h"

namespace {

const int speech_tick_ms = 50;

// Uses the steady clock, so changes to the wall clock never move the controller's timing backwards
// or forwards.
long long steady_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

xirr_speech::tap::tap(xirr_speech &owner)
    : owner_(owner), reader_([this](const char *line) {
          // With no channel window, or no diversion in effect, the line is given an empty channel
          // name.
          const xirr_channel_window *w = owner_.panels_.channels;
          const xirr_channel_entry *divert = w ? w->model().divert_channel : nullptr;
          owner_.controller_.channel_line(divert ? divert->name : "", line);
      })
{
}

void xirr_speech::tap::display_socket_data(const char *data, int length)
{
    // The channel window gets the data first. The reader is fed either way, so channel text is
    // still spoken without a window.
    if (owner_.panels_.channels)
        owner_.panels_.channels->display_socket_data(data, length);
    reader_.feed(data, length);
}

void xirr_speech::tap::clear_channel_new_data()
{
    // With no channel window, this call and the three that follow do nothing.
    if (owner_.panels_.channels)
        owner_.panels_.channels->clear_channel_new_data();
}

void xirr_speech::tap::refresh_channels_with_new_data()
{
    if (owner_.panels_.channels)
        owner_.panels_.channels->refresh_channels_with_new_data();
}

void xirr_speech::tap::divert_to_channel(const char *name)
{
    if (owner_.panels_.channels)
        owner_.panels_.channels->divert_to_channel(name);
}

void xirr_speech::tap::clear_divert_channel()
{
    if (owner_.panels_.channels)
        owner_.panels_.channels->clear_divert_channel();
}

// port_ is declared before controller_, which is built on *port_, so that member order must stay
// as it is.
xirr_speech::xirr_speech(wxFrame &frame, main_output_port &output, const panels &parts,
                         std::function<void()> focus_back, std::unique_ptr<speech_port> port)
    : frame_(frame),
      output_(output),
      panels_(parts),
      focus_back_(std::move(focus_back)),
      port_(port ? std::move(port) : std::unique_ptr<speech_port>(new speechd_speech_port)),
      controller_(*port_),
      tap_(*this),
      timer_(this)
{
    // The controller's notes are printed into the main output as a client message and shown at
    // once.
    controller_.set_reporter([this](const char *note) {
        output_.begin_message();
        output_.print(note);
        output_.refresh();
    });
    add_menu_entry();
    follow_character();
    Bind(wxEVT_TIMER, &xirr_speech::on_timer, this);
}

// Unbinding from the frame keeps it from sending menu events to this object after it is gone.
xirr_speech::~xirr_speech()
{
    timer_.Stop();
    frame_.Unbind(wxEVT_MENU, &xirr_speech::on_menu, this, speak_game_text_id);
}

void xirr_speech::add_menu_entry()
{
    wxMenuBar *bar = frame_.GetMenuBar();
    // With no menu bar or no Preferences menu, no entry is added. apply checks FindItem before it
    // sets the check.
    int index = bar ? bar->FindMenu("Preferences") : wxNOT_FOUND;
    if (index == wxNOT_FOUND)
        return;
    wxMenu *menu = bar->GetMenu(index);
    size_t position = menu->GetMenuItemCount();
    // Above "Use Default Preferences", in a group of its own.
    if (!menu->FindChildItem(menu_id::default_preferences, &position))
        position = menu->GetMenuItemCount();
    // If "Use Default Preferences" is at position 4, the check item goes to 4, the separator to 5,
    // and that entry moves to 6.
    menu->InsertCheckItem(position, speak_game_text_id, "Speak &Game Text");
    menu->InsertSeparator(position + 1);
    frame_.Bind(wxEVT_MENU, &xirr_speech::on_menu, this, speak_game_text_id);
}

void xirr_speech::on_menu(wxCommandEvent &event)
{
    // Toggling goes through command, so the menu and a typed //speech take the same path and print
    // the same message.
    speech_options options = controller_.options();
    command(options.speak_game_text ? "off" : "on");
    if (focus_back_)
        focus_back_();
}

void xirr_speech::apply(const speech_options &options)
{
    controller_.set_options(options);
    // The tick hands queued text to the service: it runs only while speech
    // is on, so a client that never speaks has no timer waking it.
    if (options.speak_game_text && !timer_.IsRunning())
        timer_.Start(speech_tick_ms);
    else if (!options.speak_game_text)
        timer_.Stop();
    // The options are saved into the current character's config only when a character config is
    // loaded.
    if (SkiffConfig::instance().current_char_cfg)
        SkiffConfig::instance().current_char_cfg->speech = options;
    if (wxMenuBar *bar = frame_.GetMenuBar())
        if (bar->FindItem(speak_game_text_id))
            bar->Check(speak_game_text_id, options.speak_game_text);
}

void xirr_speech::follow_character()
{
    // Acts only when the current character record changes. A repeat call for the same record does
    // nothing.
    char_config *record = SkiffConfig::instance().current_char_cfg;
    if (record == character_)
        return;
    character_ = record;
    // With no character, character_ is cleared and the current options are left as they are.
    if (!record)
        return;
    // A player who turned speech on before logging in keeps it on for a
    // character that never had speech options.
    if (record->speech.is_default() && controller_.speaking())
        apply(controller_.options());
    else
        apply(record->speech);
}

void xirr_speech::main_line(const char *line)
{
    // Text the channel window duplicates here is spoken as channel text.
    const xirr_channel_window *w = panels_.channels;
    // The divert flag is set again for each line, because a diversion can start or end between
    // lines.
    controller_.set_channel_divert(w && w->model().divert_channel);
    controller_.main_line(line);
}

void xirr_speech::client_message(bool begins)
{
    if (begins)
        controller_.begin_client_message();
    else
        controller_.end_client_message();
}

void xirr_speech::command(const char *args)
{
    speech_options options = controller_.options();
    // run_speech_command edits a copy of the options. turning_off holds only when speech is on now
    // and the command leaves it off.
    std::string message = run_speech_command(args, &options);
    bool turning_off = controller_.speaking() && !options.speak_game_text;
    // Speech goes on before its message, so that the message is heard, and
    // off after it (which silences it).
    if (!turning_off)
        apply(options);
    output_.begin_message();
    output_.print(message.c_str());
    output_.print("\n");
    output_.refresh();
    if (turning_off)
        apply(options);
}

void xirr_speech::announce_dialog(const char *title, const char *message, const std::vector<const char *> &buttons)
{
    // For "Quit", "Really quit?" and buttons "&Yes", "&No", the text spoken is "Quit. Really
    // quit?, Yes, No". Null buttons are skipped and newlines become spaces.
    std::string text = std::string(title) + ". " + message;
    for (const char *b : buttons)
        if (b)
            text += std::string(", ") + b;
    std::string plain;
    for (char c : text)
        if (c != '&')
            plain += c == '\n' ? ' ' : c;
    controller_.speak_now(speakable_line(plain.c_str()));
}

std::string xirr_speech::current_channel() const
{
    const xirr_channel_window *w = panels_.channels;
    const xirr_channel_entry *current = w ? w->model().current() : nullptr;
    return current ? current->name : "";
}

void xirr_speech::speech_key_pressed(const speech_key_decision &key)
{
    // The status, group and time keys say nothing when their panel is absent.
    switch (key.key) {
    case speech_key::none: break;
    case speech_key::review_back: controller_.review_back(); break;
    case speech_key::review_forward: controller_.review_forward(); break;
    case speech_key::review_oldest: controller_.review_oldest(); break;
    case speech_key::review_newest: controller_.review_newest(); break;
    // key.number picks which line of the current channel is spoken.
    case speech_key::channel_line: controller_.speak_channel_line(current_channel(), key.number); break;
    case speech_key::status:
        if (panels_.status)
            controller_.speak_now(status_summary(panels_.status->model()));
        break;
    case speech_key::group:
        if (panels_.group)
            controller_.speak_now(group_summary(panels_.group->model()));
        break;
    case speech_key::time:
        if (panels_.status_bar)
            controller_.speak_now(time_summary(panels_.status_bar->model()));
        break;
    case speech_key::stop: controller_.stop(); break;
    }
}

void xirr_speech::on_timer(wxTimerEvent &)
{
    // Health goes to the controller before each tick, so the tick works with the latest hp and
    // hp_max.
    if (panels_.status) {
        const xirr_status_display_model &m = panels_.status->model();
        controller_.health(m.value(xirr_status_display_model::hp), m.value(xirr_status_display_model::hp_max));
    }
    controller_.tick(steady_ms());
}

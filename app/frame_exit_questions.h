#ifndef SKIFF_APP_FRAME_EXIT_QUESTIONS_H
#define SKIFF_APP_FRAME_EXIT_QUESTIONS_H

#include "app/exit_questions.h"
#include "app/xirr_exit_dialogs.h"

class wxWindow;
class session_actions;
class xirr_command_host;
class xirr_speech;

// The questions asked before the client quits or disconnects.  The dialogs
// are children of the frame (owned by the toolkit), made when the first
// question is asked so start-up does not wait for five hidden dialogs; a
// question is said by speech as it opens, and the button chosen runs its
// action through the command host.  GUI thread only.
class frame_exit_questions : public exit_dialog_host {
public:
    // session: the connection's state the questions and the logoff ask.
    frame_exit_questions(wxWindow &frame, xirr_command_host &host, session_actions &session, xirr_speech &speech)
        : frame_(frame), host_(host), session_(session), speech_(speech)
    {
    }

    // The close box: exits at once, or asks first while a character is in
    // the game (the server is told "quit -check" so it can warn the player).
    void verify_program_exit();
    // "&Disconnect": asks when connected.
    void verify_disconnect();
    // "Save and &Quit": exits at once, or asks first.
    void save_and_quit();
    void run_exit_action(exit_dialog dialog, exit_action action) override;
    // The dialog that answers a request; null before the first question.
    xirr_exit_dialog *dialog_of(exit_dialog kind) const { return dialogs_[static_cast<int>(kind)]; }

private:
    void ask(exit_dialog dialog);
    void create_dialogs();

    wxWindow &frame_;
    xirr_command_host &host_;
    session_actions &session_;
    xirr_speech &speech_;
    // Indexed by exit_dialog; owned by the toolkit as children of the frame.
    xirr_exit_dialog *dialogs_[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
};

#endif

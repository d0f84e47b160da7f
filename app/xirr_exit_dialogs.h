#ifndef SKIFF_APP_XIRR_EXIT_DIALOGS_H
#define SKIFF_APP_XIRR_EXIT_DIALOGS_H

#include <wx/dialog.h>

#include "app/exit_questions.h"

// What the exit and disconnect dialogs' buttons do: the main frame runs the
// logoff, quit or disconnect handler.  GUI thread only.
class exit_dialog_host {
public:
    virtual ~exit_dialog_host() = default;
    virtual void run_exit_action(exit_dialog dialog, exit_action action) = 0;
};

// One confirmation dialog: the message centred above the toolkit's standard
// button row (affirmative "OK", negative "No" when it has one, "&Cancel").
// Made once by the main frame and shown again each time; a button runs its
// handler through the host and then hides the dialog, which ends a modal
// wait.  Cancel and the close box only close it.  GUI thread only.
class xirr_exit_dialog : public wxDialog {
public:
    xirr_exit_dialog(wxWindow *parent, exit_dialog kind, exit_dialog_host &host);
    exit_dialog kind() const { return kind_; }

private:
    void on_button(exit_button button);
    void finish(int code);

    exit_dialog kind_;
    exit_dialog_host &host_;
};

class xirr_newbie_quit_dialog : public xirr_exit_dialog {
public:
    xirr_newbie_quit_dialog(wxWindow *parent, exit_dialog_host &host)
        : xirr_exit_dialog(parent, exit_dialog::newbie_quit, host)
    {
    }
};

class xirr_save_quit_dialog : public xirr_exit_dialog {
public:
    xirr_save_quit_dialog(wxWindow *parent, exit_dialog_host &host)
        : xirr_exit_dialog(parent, exit_dialog::save_quit, host)
    {
    }
};

class xirr_pgm_exit_dialog : public xirr_exit_dialog {
public:
    xirr_pgm_exit_dialog(wxWindow *parent, exit_dialog_host &host)
        : xirr_exit_dialog(parent, exit_dialog::pgm_exit, host)
    {
    }
};

class xirr_newbie_disconnect_dialog : public xirr_exit_dialog {
public:
    xirr_newbie_disconnect_dialog(wxWindow *parent, exit_dialog_host &host)
        : xirr_exit_dialog(parent, exit_dialog::newbie_disconnect, host)
    {
    }
};

class xirr_disconnect_dialog : public xirr_exit_dialog {
public:
    xirr_disconnect_dialog(wxWindow *parent, exit_dialog_host &host)
        : xirr_exit_dialog(parent, exit_dialog::disconnect, host)
    {
    }
};

// show_centered_dialog: centres the dialog on the frame's outer rectangle
// (wherever the frame is, even partly off screen), hides it first if it is
// shown, then shows it, modally when asked (returning when it is answered).
void show_centered_dialog(wxWindow &frame, wxDialog &dialog, bool modal);

#endif

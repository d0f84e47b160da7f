#ifndef SKIFF_APP_XIRR_APP_H
#define SKIFF_APP_XIRR_APP_H

#include <wx/app.h>
#include <wx/timer.h>

#include <memory>

#include "ports/client_events.h"

class client_looks;
class wxFrame;

// The application object: all program logic starts in OnInit.
class xirr_app : public wxApp {
public:
    // Starts the client; never returns false (a start that cannot go on ends
    // the process).
    xirr_app();
    ~xirr_app() override;
    bool OnInit() override;
    int OnExit() override;

private:
    void show_main_frame();
    void read_display_size();
    // Work the first paint does not need: called once, on the GUI thread,
    // after the frame has painted (or a second after it was shown, when no
    // paint comes).
    void start_after_first_paint();
    void on_frame_paint(wxPaintEvent &event);
    void start_sound();
    // The end of the audio start: waits for it when it still runs.  Once,
    // on the GUI thread.
    void sound_started();

    // What every view draws with; outlives the frame.
    std::unique_ptr<client_looks> looks_;
    wxFrame *frame_ = nullptr;
    wxTimer paint_fallback_;
    // The login's status report must already say whether sound could start.
    client_events::subscription login_start_;
    bool after_paint_started_ = false;
    bool sound_starting_ = false;
};

// The raw command line, kept before the toolkit rewrites argv (it removes
// its own options and converts the rest to wide text).
void remember_command_line(int argc, char **argv);

#endif

#ifndef SKIFF_PORTS_FRAME_SERVICES_H
#define SKIFF_PORTS_FRAME_SERVICES_H

#include "ports/client_state.h"
#include "ports/xirr_text_pick_handler.h"

// What the main frame offers every part of the client, whichever host
// interface that part is given: the host interfaces derive from it
// virtually, so the frame implements each operation once.  The main output
// has its own port (main_output_port); what the text views pick
// (set_clipboard_data, open_url: a URL opened in the browser by the next
// tick) comes in through the base.  Main thread only.
class frame_services : public xirr_text_pick_handler {
public:
    virtual ~frame_services() = default;

    // The single entry for a command line from any source; echo asks for a
    // local echo of the line.
    virtual void process_command_line(const char *text, bool echo) = 0;
    // Set by the tag dispatch, reset by every close of the connection.
    virtual login_status login_state() const = 0;
    // Text shown by the next tick.
    virtual void queue_message(const char *text) = 0;
    // The X11 primary selection; set_clipboard_data comes from the base.
    virtual bool get_clipboard_data(char *buffer, int size) = 0;
};

#endif

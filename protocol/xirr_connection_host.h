#ifndef SKIFF_PROTOCOL_XIRR_CONNECTION_HOST_H
#define SKIFF_PROTOCOL_XIRR_CONNECTION_HOST_H

#include "ports/client_state.h"
#include "ports/frame_services.h"
#include "ports/layout_request.h"

// What the game connection does to the rest of the client beyond the main
// output's port: the input line, the buttons and panels that change with
// the connection.  The main frame implements it.  Main thread only.
class xirr_connection_host : public virtual frame_services, public virtual layout_request {
public:
    // The input line's history of the connection phase.
    virtual void select_history_set(history_set set) = 0;

    // Hint buttons: all cleared (false while the client has no hint
    // column), or the Connect (first) and Quit (last) buttons shown.
    virtual bool clear_hints() = 0;
    virtual void show_connect_hints() = 0;
    virtual void direction_buttons_off() = 0;

    virtual void set_frame_title(const char *title) = 0;
    // The logged-out look: automap visibility re-applied, function keys
    // logged out, status bar, status display and group display reset and
    // the status display redrawn.
    virtual void show_logged_out_panels() = 0;
    virtual void clear_automap() = 0;
    // Records the popup windows' geometry and closes them.
    virtual void close_popup_windows() = 0;

    // Reminds the player to vote when it is time (every fifth ping).
    virtual void check_vote_reminder() = 0;

    // Whether a refused server certificate waits for the player's //trust
    // (the File menu's "Trust Server Certificate..." follows it).
    virtual void trust_available(bool pending) { (void)pending; }
};

#endif

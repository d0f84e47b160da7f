#ifndef SKIFF_PORTS_SESSION_ACTIONS_H
#define SKIFF_PORTS_SESSION_ACTIONS_H

// What commands and menu entries alike do to the game connection and to
// the text the session wrote: the connection's TCP state, a line sent, the
// main output and the channel window cleared.  The main frame implements
// it; the command and menu hosts share it.
// Main thread only.
class session_actions {
public:
    virtual ~session_actions() = default;

    // The game socket's TCP state.
    virtual bool is_connected() = 0;
    virtual void send_line(const char *text) = 0;
    virtual void clear_main_output() = 0;
    virtual void clear_channels() = 0;
};

#endif

#ifndef SKIFF_PORTS_SESSION_ACTIONS_H
#define SKIFF_PORTS_SESSION_ACTIONS_H

// What commands and menu entries alike ask of the game connection: its
// TCP state and a line sent.  The session core implements it.
// Main thread only.
class session_actions {
public:
    virtual ~session_actions() = default;

    // The game socket's TCP state.
    virtual bool is_connected() = 0;
    // The text and a line feed into the outgoing buffer.
    virtual void send_line(const char *text) = 0;
};

#endif

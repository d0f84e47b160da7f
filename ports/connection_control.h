#ifndef SKIFF_PORTS_CONNECTION_CONTROL_H
#define SKIFF_PORTS_CONNECTION_CONTROL_H

// Opens and closes the game connection ("connect" while disconnected,
// //disconnect).  The session core implements it.  Main thread only.
class connection_control {
public:
    virtual ~connection_control() = default;

    // port <= 0: the game server's port.  Never waits.
    virtual void socket_connect(int port) = 0;
    // Closes with the message and the reconnect hint.
    virtual void close_connection(const char *message) = 0;
};

#endif

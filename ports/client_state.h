#ifndef SKIFF_PORTS_CLIENT_STATE_H
#define SKIFF_PORTS_CLIENT_STATE_H

// States that the connection and the tag dispatch set and that the input
// line, the button bars and the panels read.  The values are the ones the
// server's records and the status report imply, so they stay fixed.

enum class login_status {
    not_logged_in = 0,
    creating_character = 1,
    logged_in = 2,
    logging_off = 3,
};

// Which of the input line's three command histories is in use.
enum class history_set {
    disconnected = 0,
    connected = 1,
    logged_in = 2,
};

#endif

#ifndef SKIFF_PORTS_LOGIN_STATE_SETTER_H
#define SKIFF_PORTS_LOGIN_STATE_SETTER_H

#include "ports/client_state.h"

// Sets the session's login state as the server's login and event records
// report it (every close of the connection resets it).  The session core
// implements it.  Main thread only.
class login_state_setter {
public:
    virtual ~login_state_setter() = default;

    virtual void set_login_state(login_status state) = 0;
};

#endif

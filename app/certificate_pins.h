#ifndef SKIFF_APP_CERTIFICATE_PINS_H
#define SKIFF_APP_CERTIFICATE_PINS_H

#include <memory>

class server_pin_policy;

// "--no-pin" on the command line: connect without checking the server's
// certificate (unsafe).  Main thread only.
void set_no_pin(bool on);
bool no_pin_requested();

// The game connection's pin policy over config_directory + "/known_servers"
// (kept in memory only before a configuration directory is chosen),
// checking unless --no-pin was given.  Main thread only.
std::unique_ptr<server_pin_policy> make_certificate_pins();

#endif

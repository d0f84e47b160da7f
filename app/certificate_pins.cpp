/*
 * Keeps the --no-pin switch in a file-level flag and builds the pin policy from it. The policy
 * covers the known_servers file in the configuration directory, or an empty path when no directory
 * is set. A warning is logged when checking is off.
 */
#include "app/certificate_pins.h"

#include <string>

#include "app/config_directory.h"
#include "protocol/server_pin_policy.h"
#include "support/debug_log.h"

static bool no_pin = false;

void set_no_pin(bool on)
{
    no_pin = on;
}

bool no_pin_requested()
{
    return no_pin;
}

std::unique_ptr<server_pin_policy> make_certificate_pins()
{
    std::string path = config_directory ? std::string(config_directory) + "/known_servers" : std::string();
    if (no_pin && debug_level >= log_warnings)
        debug_log("Warning in make_certificate_pins(), --no-pin given: server certificates are not checked.\n");
    return std::unique_ptr<server_pin_policy>(new server_pin_policy(path, !no_pin));
}

/*
 * Holds the soundpack host, port and off switch set from the command line, and hands them to the
 * updater when start-up ends. An empty host stands for game_web_host.
 */
#include "app/soundpack_server.h"

#include <strings.h>

#include "app/config_directory.h"
#include "protocol/server_address.h"
#include "sound/xirr_soundpack.h"
#include "support/debug_log.h"

const int default_soundpack_port = 80;

static char soundpack_host[256] = "";
static bool soundpack_off = false;
static int soundpack_port = default_soundpack_port;

const char *soundpack_server_host()
{
    if (soundpack_off)
        return nullptr;
    return soundpack_host[0] ? soundpack_host : game_web_host;
}

int soundpack_server_port()
{
    return soundpack_port;
}

bool set_soundpack_server(const char *value)
{
    // "none" matches in any case and leaves host and port as they were. A later valid value turns
    // the updater back on.
    if (value && strcasecmp(value, "none") == 0) {
        soundpack_off = true;
        return true;
    }
    // The port starts at the default, so 80 remains when parse_host_port sets none.
    int port = default_soundpack_port;
    if (!parse_host_port(value, soundpack_host, sizeof soundpack_host, &port))
        return false;
    soundpack_port = port;
    soundpack_off = false;
    return true;
}

void start_soundpack_updater()
{
    const char *host = soundpack_server_host();
    // Without a config directory the soundpack has nowhere to be kept, so the updater stays off as
    // well.
    if (!host || !config_directory) {
        if (debug_level >= log_warnings)
            debug_log("Soundpack updater turned off.\n");
        return;
    }
    xirr_soundpack_updater_settings settings;
    settings.config_directory = config_directory;
    settings.host = host;
    settings.port = soundpack_port;
    xirr_soundpack::start_updater(settings);
}

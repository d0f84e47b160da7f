/*
 * Holds the game server address in use and replaces it from a HOST or HOST:PORT value, checking
 * every part before anything is written.
 */
#include "protocol/server_address.h"

#include <cstdlib>
#include <cstring>

const char *const default_game_host = "game.veymoor.com";
const int default_game_port = 3102;
const char *const game_web_host = "www.veymoor.com";

static char server_host[256] = "game.veymoor.com";
static int server_port = 3102;

const char *game_server_host()
{
    return server_host;
}

int game_server_port()
{
    return server_port;
}

static bool host_is_valid(const char *host, size_t len)
{
    if (len == 0 || len > 255)
        return false;
    for (size_t i = 0; i < len; i++)
        if (host[i] <= ' ' || host[i] > '~')
            return false;
    return true;
}

bool parse_host_port(const char *value, char *host, size_t size, int *port)
{
    if (!value)
        return false;
    // The last colon splits host from port, so in "a:b:7" the host is "a:b" and the port is 7.
    const char *colon = std::strrchr(value, ':');
    size_t host_len = colon ? static_cast<size_t>(colon - value) : std::strlen(value);
    if (!host_is_valid(value, host_len) || host_len >= size)
        return false;
    int parsed = *port;
    if (colon) {
        const char *p = colon + 1;
        // The port must be one to five digits; "99999" passes here but fails the range check
        // below.
        if (*p == 0 || std::strlen(p) > 5 || std::strspn(p, "0123456789") != std::strlen(p))
            return false;
        parsed = std::atoi(p);
        if (parsed < 1 || parsed > 65535)
            return false;
    }
    // Nothing is written until this point, so any failure leaves host and *port untouched.
    std::memcpy(host, value, host_len);
    host[host_len] = 0;
    *port = parsed;
    return true;
}

bool set_game_server(const char *value)
{
    return parse_host_port(value, server_host, sizeof server_host, &server_port);
}

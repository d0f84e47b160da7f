#ifndef SKIFF_APP_SOUNDPACK_SERVER_H
#define SKIFF_APP_SOUNDPACK_SERVER_H

// The web host the soundpack updater fetches from: game_web_host on port 80
// unless the command line says "--soundpack-server HOST[:PORT]" (PORT 80 when
// left out), or "--soundpack-server none", which turns the updater off.
// Main thread only.

extern const int default_soundpack_port;  // 80

// Null when the updater is off.
const char *soundpack_server_host();
int soundpack_server_port();

// Applies a "--soundpack-server" value; false (nothing changed) when it is
// malformed.
bool set_soundpack_server(const char *value);

// Starts the soundpack updater thread for config_directory + "/soundpack/"
// unless the updater is off (logged).  Called once at the end of start-up.
void start_soundpack_updater();

#endif

#ifndef SKIFF_APP_SERVER_CONFIG_COMMANDS_H
#define SKIFF_APP_SERVER_CONFIG_COMMANDS_H

class SkiffConfig;

// The panels a server "config" command can make blink.
enum class blink_target {
    automap,
    hint_buttons,
    status_display,
    popup_buttons,
    main_window,
    input_window,
};

// What the commands do beyond setting options: the blinks (16 steps of
// 200 ms each).  The main frame implements it.  Main thread only.
class config_command_host {
public:
    virtual ~config_command_host() = default;
    virtual void blink(blink_target target) = 0;
};

// config_cmd_process: a "config" record from the server, "COMMAND ARGUMENT"
// with COMMAND one of automap, hint_buttons, fkey_buttons, status_bar,
// popup_buttons, main_window, input_window, direction_buttons, exp_bar and
// ARGUMENT enable, disable or flash (both ignoring case).  Options change
// through their setters, so the panels, the check marks and the status
// report follow.  An empty payload, an unknown command or an argument the
// command does not take is only logged (debug level > 1); a missing
// argument does nothing.  Returns true when the command did something.
// Main thread only.
bool config_cmd_process(config_command_host &host, SkiffConfig &config, const char *payload);

#endif

/*
 * Drives the client's Save Logfile dialog through xdotool shell commands: finding visible windows
 * by exact title, sending keys with the focus on a window, and waiting for the dialog to close.
 */
#include "tests/common/save_log_dialog.h"

#include "tests/common/client_session.h"
#include "tests/common/poll_until.h"

std::string find_window(const std::string &title, int seconds)
{
    // The title is anchored with ^ and $ so only a whole match counts; --sync waits for the
    // window, timeout bounds that wait, and head keeps the first id.
    return run_command("timeout " + std::to_string(seconds) + " xdotool search --sync --onlyvisible --name '^" +
                       title + "$' | head -n1");
}

bool window_shown(const std::string &title)
{
    return !run_command("xdotool search --onlyvisible --name '^" + title + "$'").empty();
}

void keys_to(const std::string &window, const std::string &keys)
{
    run_command("xdotool windowfocus --sync " + window + " key --delay 60 " + keys);
}

bool save_from_dialog(client_session &s, const std::string &filter_first, const std::string &typed,
                      const std::string &filter_then, int ms)
{
    keys_to(s.window, "alt+f s");
    std::string dialog = find_window("Save Logfile");
    if (dialog.empty())
        return false;
    if (!filter_first.empty())
        keys_to(dialog, "shift+Tab shift+Tab shift+Tab " + filter_first + " alt+n");
    if (!typed.empty()) {
        keys_to(dialog, "ctrl+a");
        run_command("xdotool windowfocus --sync " + dialog + " type --delay 10 '" + typed + "'");
    }
    if (!filter_then.empty())
        keys_to(dialog, "shift+Tab shift+Tab shift+Tab " + filter_then + " alt+n");
    keys_to(dialog, "Return");
    // Polls every 50 ms until no visible window has the dialog's title.
    return poll_until([] { return !window_shown("Save Logfile"); }, ms, 50);
}

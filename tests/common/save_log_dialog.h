#ifndef SKIFF_TESTS_COMMON_SAVE_LOG_DIALOG_H
#define SKIFF_TESTS_COMMON_SAVE_LOG_DIALOG_H

#include <string>

class client_session;

// The id of a visible window titled exactly `title`, or "" when none shows
// up within `seconds`.
std::string find_window(const std::string &title, int seconds = 10);
bool window_shown(const std::string &title);
// xdotool key names, sent to `window` with the focus on it.
void keys_to(const std::string &window, const std::string &keys);

// File > Save Logfile from the keyboard: `filter_first` pressed on the filter
// list (Down: plain text, Up: HTML), `typed` (when not empty) replacing the
// name in the name field, `filter_then` pressed on the filter list, then one
// Return in the name field.  The name field has the focus when the dialog
// opens; it holds a name, so the Save button takes the focus too and three
// steps back reach the filter list; Alt+N returns to the name.  False when
// the dialog does not open or stays open for `ms` after the Return.
bool save_from_dialog(client_session &s, const std::string &filter_first, const std::string &typed,
                      const std::string &filter_then, int ms = 10000);

#endif

#include "app/not_built_yet.h"

#include "support/debug_log.h"

// Each entry is the text its hook passes to not_built_yet(); a panel that
// arrives takes its lines out of here together with the call.
const char *const not_built_yet_actions[] = {
    "toggle_quick_popup",        // popups: the quick popup keys
    "close_popup_windows",       // popups: on every disconnect and at exit
    "blink_popup_buttons",       // popups: "popup_buttons flash"
};
const int not_built_yet_action_count =
    static_cast<int>(sizeof not_built_yet_actions / sizeof not_built_yet_actions[0]);

void not_built_yet(const char *action)
{
    if (debug_level > 1)
        debug_log("Warning in not_built_yet(), '%s' is not part of the client yet.\n", action ? action : "");
}

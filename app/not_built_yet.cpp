#include "app/not_built_yet.h"

#include "support/debug_log.h"

// Each entry is the text its hook passes to not_built_yet(); a panel that
// arrives takes its lines out of here together with the call.
const char *const not_built_yet_actions[] = {
    "toggle_automap",            // automap: the key and the menu entry
    "increase_automap_size",     // automap: the map size keys
    "decrease_automap_size",
    "clear_automap",             // automap: on every disconnect
    "bigger_font",               // menus: the font size keys
    "smaller_font",
    "check_vote_reminder",       // voting: every fifth ping
};
const int not_built_yet_action_count =
    static_cast<int>(sizeof not_built_yet_actions / sizeof not_built_yet_actions[0]);

void not_built_yet(const char *action)
{
    if (debug_level > 1)
        debug_log("Warning in not_built_yet(), '%s' is not part of the client yet.\n", action ? action : "");
}

#include "app/not_built_yet.h"

#include "support/debug_log.h"

// Each entry is the text its hook passes to not_built_yet(); a part that
// arrives takes its line out of here together with the call.  Every action
// of the client has its owner today, so the list holds only its end mark.
const char *const not_built_yet_actions[] = {nullptr};
const int not_built_yet_action_count = 0;

void not_built_yet(const char *action)
{
    if (debug_level > 1)
        debug_log("Warning in not_built_yet(), '%s' is not part of the client yet.\n", action ? action : "");
}

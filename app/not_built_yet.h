#ifndef SKIFF_APP_NOT_BUILT_YET_H
#define SKIFF_APP_NOT_BUILT_YET_H

// Every action whose owner is not part of the client yet calls this, so a
// stub never passes for a working feature: it writes one line to the debug
// log (debug_level > 1) naming the action.  The actions waiting for an owner
// are listed in not_built_yet.cpp.  Main thread only.
void not_built_yet(const char *action);

// The actions that are stubs today, one per line, for whoever builds them;
// not_built_yet_action_count of them, then a null entry.
extern const char *const not_built_yet_actions[];
extern const int not_built_yet_action_count;

#endif

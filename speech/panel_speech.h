#ifndef SKIFF_SPEECH_PANEL_SPEECH_H
#define SKIFF_SPEECH_PANEL_SPEECH_H

#include <string>

class xirr_group_display_model;
class xirr_status_bar_model;
class xirr_status_display_model;

// The panels in words, for the speech keys.  Pure; main thread only (the
// models are the main thread's).

// "hp 250 of 250, mana 90 of 120, move 110 of 110, exp 55 percent, enemy a
// training spirit 40 percent": the numbers the status display shows; a bar
// not yet reported is "unknown", experience from 100 percent on is "full",
// and without an enemy the last part is "no enemy".
std::string status_summary(const xirr_status_display_model &status);

// "group, 2 members: Aldric hp 40 of 50, mana 10 of 20, move 30 of 30;
// Brenna ..." or "no group".
std::string group_summary(const xirr_group_display_model &group);

// "time 6:15 am, ping 42 milliseconds": the status bar's time text and its
// average ping ("time unknown", "ping unknown" before they are known).
std::string time_summary(const xirr_status_bar_model &bar);

#endif

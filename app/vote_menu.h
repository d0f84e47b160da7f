#ifndef SKIFF_APP_VOTE_MENU_H
#define SKIFF_APP_VOTE_MENU_H

#include <ctime>
#include <string>
#include <vector>

class SkiffConfig;
class main_output_port;

// The voting menu the server defines, without a toolkit: its entries live
// in the system configuration (saved with it), the "&Vote" menu is built
// from them, and a reminder to vote shows now and then.  Main thread only.

// setup_vote_menu: a "votemenu" record.  index_text is the tag name after
// "votemenu" (1 to 16), the payload's first line the entry's name and the
// next line its URL.  Index 1 first clears all 16 entries.  False (and a
// warning in the debug log) when the index is bad or the URL line is
// missing; nothing changes then.
bool setup_vote_menu(SkiffConfig &config, const char *index_text, const char *payload);

struct vote_menu_item {
    int id;  // menu id 6093 + entry number
    std::string label;
};

// build_vote_menu without the toolkit: the entries with a name, in entry
// order.  Empty means there is no "&Vote" menu.  A menu that exists starts
// with "Vote For All" and a separator, and ends with a separator and the
// "Enable Voting Reminders" check entry (marked when config.voting_reminders
// is on).
std::vector<vote_menu_item> vote_menu_items(const SkiffConfig &config);

// Opens links in the browser; true when the browser started.
class vote_link_opener {
public:
    virtual ~vote_link_opener() = default;
    virtual bool launch_browser(const char *url) = 0;
};

// An entry (menu id 6093-6108) whose URL is set: remembers now as the last
// voting time and opens it.  False when the entry has no URL.
bool vote_for_entry(SkiffConfig &config, vote_link_opener &browser, int id, time_t now);
// "Vote For All": every entry with a URL, from entry 15 down to entry 0.
void vote_for_all(SkiffConfig &config, vote_link_opener &browser, time_t now);
// "Enable Voting Reminders": flips the switch and tells the player.  Returns
// the new state (the entry's mark).
bool toggle_voting_reminders(SkiffConfig &config, main_output_port &out, time_t now);

// What the reminder looks at besides the configuration.
struct vote_reminder_facts {
    bool logged_in = false;
    bool has_vote_menu = false;
    time_t now = 0;
    time_t login_time = 0;
    time_t last_command_time = 0;
};

// Whether every condition of the daily reminder holds: logged in, reminders
// on, a "&Vote" menu, the installation more than ten days old, at least five
// minutes since login, at most ten minutes since the last command, at least
// an hour since the last reminder, more than 21 hours since the last vote.
bool vote_reminder_due(const SkiffConfig &config, const vote_reminder_facts &facts);
// check_vote_reminder: shows the reminder when it is due and remembers
// when.  True when it was shown.
bool check_vote_reminder(SkiffConfig &config, main_output_port &out, const vote_reminder_facts &facts);

#endif

/*
 * Keeps the server-defined voting entries in SkiffConfig and drives the voting menu and the
 * reminder from them. setup_vote_menu fills entries from server records, and vote_menu_items turns
 * the named ones into menu ids. The vote functions open URLs through a vote_link_opener and stamp
 * last_voting_time. The reminder compares timestamps in the configuration with the facts the
 * caller supplies. All times are seconds, stored as 32-bit values.
 */
#include "app/vote_menu.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/xirr_menu_model.h"
#include "config/skiff_config.h"
#include "ports/ansi_color_code.h"
#include "support/debug_log.h"
#include "ports/main_output_port.h"

namespace {

// The index as the server writes it, like atoi but without overflow.
int read_index(const char *text)
{
    // Only leading digits count: "3abc" reads 3, and null or "x" reads 0, which the caller rejects
    // as out of range.
    long value = std::strtol(text ? text : "", nullptr, 10);
    // strtol answers LONG_MAX or LONG_MIN on overflow; clamping to int keeps such an index out of
    // range instead of letting it wrap into range.
    if (value > INT_MAX)
        return INT_MAX;
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// The entry number of a vote menu id, or -1.
int entry_of(int id)
{
    if (id < menu_id::vote_first || id > menu_id::vote_last)
        return -1;
    // vote_first maps to entry 0 and vote_first + 3 to entry 3.
    return id - menu_id::vote_first;
}

bool open_entry(SkiffConfig &config, vote_link_opener &browser, int entry, time_t now)
{
    const std::string &url = config.vote_menu[entry].url;
    // An entry without a URL neither opens anything nor counts as a vote.
    if (url.empty())
        return false;
    // The vote time is stamped before the browser is asked to open the URL.
    config.last_voting_time = static_cast<int32_t>(now);
    browser.launch_browser(url.c_str());
    return true;
}

}  // namespace

bool setup_vote_menu(SkiffConfig &config, const char *index_text, const char *payload)
{
    int index = read_index(index_text);
    // Indices are 1-based in the record and stored at index - 1. Zero, negatives and anything
    // above vote_menu_entries are refused.
    if (index < 1 || index > SkiffConfig::vote_menu_entries) {
        if (debug_level >= log_warnings)
            debug_log("Warning in setup_vote_menu() - got bad index %d from server.\n", index);
        return false;
    }
    const char *text = payload ? payload : "";
    const char *newline = std::strchr(text, '\n');
    if (!newline) {
        if (debug_level >= log_warnings)
            debug_log("Warning in setup_vote_menu() - missing url line from server.\n");
        return false;
    }
    const char *url = newline + 1;
    // The URL runs to the next newline or the end. "Name\nURL\nmore" gives name "Name" and URL
    // "URL", and a payload that ends right after the first newline gives an empty URL.
    size_t url_length = std::strcspn(url, "\n");
    // Record 1 starts a fresh menu, so entries left from an earlier, longer menu are cleared. The
    // clearing happens only after the record has passed both checks.
    if (index == 1)
        for (SkiffConfig::vote_menu_entry &e : config.vote_menu)
            e = SkiffConfig::vote_menu_entry();
    SkiffConfig::vote_menu_entry &entry = config.vote_menu[index - 1];
    entry.name.assign(text, static_cast<size_t>(newline - text));
    entry.url.assign(url, url_length);
    return true;
}

std::vector<vote_menu_item> vote_menu_items(const SkiffConfig &config)
{
    std::vector<vote_menu_item> items;
    for (int i = 0; i < SkiffConfig::vote_menu_entries; i++)
        if (!config.vote_menu[i].name.empty())
            items.push_back({menu_id::vote_first + i, config.vote_menu[i].name});
    return items;
}

bool vote_for_entry(SkiffConfig &config, vote_link_opener &browser, int id, time_t now)
{
    int entry = entry_of(id);
    return entry >= 0 && open_entry(config, browser, entry, now);
}

void vote_for_all(SkiffConfig &config, vote_link_opener &browser, time_t now)
{
    // Entries open from the last to the first, and open_entry skips those without a URL.
    for (int entry = SkiffConfig::vote_menu_entries - 1; entry >= 0; entry--)
        open_entry(config, browser, entry, now);
}

bool toggle_voting_reminders(SkiffConfig &config, main_output_port &out, time_t now)
{
    // Toggling counts as a reminder, so switching reminders on does not bring one within the next
    // hour.
    config.last_voting_reminder_time = static_cast<int32_t>(now);
    config.voting_reminders = config.voting_reminders ? 0 : 1;
    out.begin_message();
    out.print("\n");
    out.print("\n");
    out.print(config.voting_reminders ? "You will now get daily reminders to vote for Veymoor.\n"
                                      : "Voting reminders disabled.\n");
    out.print("\n");
    out.refresh();
    return config.voting_reminders != 0;
}

bool vote_reminder_due(const SkiffConfig &config, const vote_reminder_facts &facts)
{
    long now = static_cast<long>(facts.now);
    // Each bound is in seconds. More than 863999 since uuid_create_time means at least 864000, ten
    // days, and more than 75599 since the last vote means at least 75600, 21 hours. 300 is five
    // minutes, 600 is ten and 3600 is an hour.
    return facts.logged_in && config.voting_reminders && facts.has_vote_menu &&
           now - config.uuid_create_time > 863999 && now - static_cast<long>(facts.login_time) >= 300 &&
           now - static_cast<long>(facts.last_command_time) <= 600 &&
           now - config.last_voting_reminder_time >= 3600 && now - config.last_voting_time > 75599;
}

bool check_vote_reminder(SkiffConfig &config, main_output_port &out, const vote_reminder_facts &facts)
{
    if (!vote_reminder_due(config, facts))
        return false;
    out.apply_sgr(0, ansi_white);
    out.print("\n");
    out.print("\n");
    out.print("\n");
    out.apply_sgr(1, ansi_yellow);
    out.print("Don't forget to vote for Veymoor (use the links on the voting menu.)\n");
    out.apply_sgr(0, ansi_white);
    out.print("\n");
    out.refresh();
    // Stamping now restarts the hour that must pass before the next reminder.
    config.last_voting_reminder_time = static_cast<int32_t>(facts.now);
    return true;
}

/*
 * Tests the vote menu built from server records, the links it opens and the daily voting reminder.
 * setup_vote_menu stores one entry per record in the config, whose menu id is 6092 plus the
 * record's index, and vote_for_entry or vote_for_all open the stored links through a
 * vote_link_opener and stamp the voting time. toggle_voting_reminders and check_vote_reminder
 * write their messages to a main output, and vote_reminder_due decides from the config and a
 * vote_reminder_facts snapshot whether a reminder is owed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/vote_menu.h"
#include "config/skiff_config.h"
#include "tests/common/fake_main_output.h"
#include "tests/common/log_tail.h"

namespace {

// Records each link instead of launching a browser and always reports success, so a test can check
// which links were opened and in what order.
struct recording_browser : vote_link_opener {
    std::vector<std::string> urls;
    bool launch_browser(const char *url) override
    {
        urls.push_back(url);
        return true;
    }
};

// Each entry becomes its menu id and label, such as "6094 Mud Connector"; an empty vector means no
// entry.
std::vector<std::string> labels(const SkiffConfig &config)
{
    std::vector<std::string> out;
    for (const vote_menu_item &item : vote_menu_items(config))
        out.push_back(std::to_string(item.id) + " " + item.label);
    return out;
}

}  // namespace

TEST(vote_menu, entries_from_the_server)
{
    SkiffConfig config;
    EXPECT_TRUE(labels(config).empty());
    EXPECT_TRUE(setup_vote_menu(config, "3", "Top Sites\nhttp://127.0.0.1/top\n"));
    EXPECT_TRUE(setup_vote_menu(config, "2", "Mud Connector\nhttp://127.0.0.1/mc"));
    // Entries come out in index order, not arrival order: index 2 (id 6094) precedes index 3 (id
    // 6095).
    EXPECT_EQ(labels(config), (std::vector<std::string>{"6094 Mud Connector", "6095 Top Sites"}));
    EXPECT_EQ(config.vote_menu[2].url, "http://127.0.0.1/top");

    // Index 1 starts a new menu.
    EXPECT_TRUE(setup_vote_menu(config, "1", "Vote Here\nhttp://127.0.0.1/vote"));
    EXPECT_EQ(labels(config), std::vector<std::string>{"6093 Vote Here"});
    // Slot 2 held index 3's link; the new menu from index 1 emptied it.
    EXPECT_TRUE(config.vote_menu[2].url.empty());

    // Each bad record returns false and logs one warning: an empty index reads as 0, and an index
    // too large for an int is clamped to 2147483647.
    struct row {
        const char *index, *payload, *log;
    } rows[] = {
        {"17", "Late\nhttp://x", "Warning in setup_vote_menu() - got bad index 17 from server.\n"},
        {"0", "Zero\nhttp://x", "Warning in setup_vote_menu() - got bad index 0 from server.\n"},
        {"", "None\nhttp://x", "Warning in setup_vote_menu() - got bad index 0 from server.\n"},
        {"99999999999", "Big\nhttp://x", "Warning in setup_vote_menu() - got bad index 2147483647 from server.\n"},
        {"1", "No url line", "Warning in setup_vote_menu() - missing url line from server.\n"},
    };
    for (const row &r : rows) {
        log_tail log;
        EXPECT_FALSE(setup_vote_menu(config, r.index, r.payload));
        EXPECT_EQ(log.text(), r.log);
    }
    // No failed record changed the menu, not even the index 1 record that lacked a url line.
    EXPECT_EQ(labels(config), std::vector<std::string>{"6093 Vote Here"});
    // A name without text makes no entry.
    EXPECT_TRUE(setup_vote_menu(config, "1", "\nhttp://127.0.0.1/nameless"));
    EXPECT_TRUE(labels(config).empty());
}

TEST(vote_menu, voting_opens_the_links_and_remembers_when)
{
    SkiffConfig config;
    setup_vote_menu(config, "1", "One\nhttp://127.0.0.1/1");
    setup_vote_menu(config, "2", "No link\n");
    setup_vote_menu(config, "16", "Sixteen\nhttp://127.0.0.1/16");
    recording_browser browser;
    // Id 6094 is index 2, whose record had no link, so nothing opens and the voting time stays 0.
    EXPECT_FALSE(vote_for_entry(config, browser, 6094, 500));
    EXPECT_EQ(config.last_voting_time, 0);
    EXPECT_TRUE(vote_for_entry(config, browser, 6093, 600));
    EXPECT_EQ(config.last_voting_time, 600);
    vote_for_all(config, browser, 700);
    // The first link is from the single vote; vote_for_all then opens indexes 1 and 16 and skips
    // the linkless index 2.
    EXPECT_EQ(browser.urls,
              (std::vector<std::string>{"http://127.0.0.1/1", "http://127.0.0.1/16", "http://127.0.0.1/1"}));
    EXPECT_EQ(config.last_voting_time, 700);
}

TEST(vote_menu, reminders_switch_says_what_it_did)
{
    SkiffConfig config;
    fake_main_output out;
    // The first toggle turns reminders off, returns false and stamps the reminder time with the
    // given now.
    EXPECT_FALSE(toggle_voting_reminders(config, out, 1234));
    EXPECT_EQ(config.last_voting_reminder_time, 1234);
    EXPECT_TRUE(toggle_voting_reminders(config, out, 1300));
    EXPECT_EQ(out.text, "<msg>\n\nVoting reminders disabled.\n\n[refresh]"
                        "<msg>\n\nYou will now get daily reminders to vote for Veymoor.\n\n[refresh]");
}

TEST(vote_menu, reminder_needs_every_condition)
{
    const time_t now = 2000000;
    SkiffConfig config;
    fake_main_output out;
    // Sets every condition exactly at its limit: ten days installed (864000 s), five minutes
    // logged in, ten minutes idle, one hour since the last reminder and 21 hours (75600 s) since
    // the last vote, so each row below moves one value a single second past it.
    auto ready = [&]() {
        config.voting_reminders = 1;
        config.uuid_create_time = now - 864000;
        config.last_voting_reminder_time = now - 3600;
        config.last_voting_time = now - 75600;
        vote_reminder_facts f;
        f.logged_in = true;
        f.has_vote_menu = true;
        f.now = now;
        f.login_time = now - 300;
        f.last_command_time = now - 600;
        return f;
    };
    vote_reminder_facts facts = ready();
    EXPECT_TRUE(vote_reminder_due(config, facts));
    struct row {
        const char *what;
        std::function<void(vote_reminder_facts &)> spoil;
    } rows[] = {
        {"not logged in", [](vote_reminder_facts &f) { f.logged_in = false; }},
        {"no vote menu", [](vote_reminder_facts &f) { f.has_vote_menu = false; }},
        {"reminders off", [&](vote_reminder_facts &) { config.voting_reminders = 0; }},
        {"installed ten days ago", [&](vote_reminder_facts &) { config.uuid_create_time = now - 863999; }},
        {"logged in under five minutes", [](vote_reminder_facts &f) { f.login_time = now - 299; }},
        {"idle over ten minutes", [](vote_reminder_facts &f) { f.last_command_time = now - 601; }},
        {"reminded within the hour", [&](vote_reminder_facts &) { config.last_voting_reminder_time = now - 3599; }},
        {"voted within 21 hours", [&](vote_reminder_facts &) { config.last_voting_time = now - 75599; }},
    };
    for (const row &r : rows) {
        vote_reminder_facts f = ready();
        r.spoil(f);
        EXPECT_FALSE(check_vote_reminder(config, out, f)) << r.what;
    }
    // A reminder that is not due writes nothing.
    EXPECT_EQ(out.text, "");
    facts = ready();
    EXPECT_TRUE(check_vote_reminder(config, out, facts));
    EXPECT_EQ(out.text, "[0;37]\n\n\n[1;33]Don't forget to vote for Veymoor (use the links on the voting menu.)\n"
                        "[0;37]\n[refresh]");
    // Showing the reminder stamps the reminder time with now, so the check straight after fails as
    // reminded within the hour.
    EXPECT_EQ(config.last_voting_reminder_time, now);
    EXPECT_FALSE(check_vote_reminder(config, out, facts));
}

/*
 * Tests three functions. classify_tag maps a tag name to a tag_kind and a button number,
 * exit_mask_from_word packs two letters into a ten-bit mask, and dispatch_tagged_data turns one
 * tagged record into calls on a host, a session, a record registry and the main output.
 * recording_host plays the host and session and writes each call as one text line into a shared
 * list, so a test checks the exact calls and their order by comparing that list. Records with no
 * built-in step go to owners registered in the host's registry, and a log tail shows which
 * warnings the dispatcher writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ports/client_events.h"
#include "ports/record_registry.h"
#include "protocol/xirr_tag_dispatch.h"
#include "tests/common/log_tail.h"
#include "tests/common/fake_main_output.h"
#include "tests/common/null_frame_services.h"
#include "tests/common/session_port_fakes.h"

namespace {

// Records every operation the dispatcher asks for, one line each, the
// session's login state and ping among them.  The owners of other records
// take them only when `owners` is set.
class recording_host : public xirr_tag_host, public null_frame_services {
public:
    std::vector<std::string> calls;
    // Built after calls, which it is given, so session operations such as login state and ping
    // land in the same list as host calls.
    recording_session session{calls};
    fake_main_output output;
    // Answer every owner gives: false means the record was not taken, and the dispatcher then
    // warns that the tag has no handler.
    bool owners = false;
    // Returned by divert_to_popup; while false the dispatcher shows the missing-popup message.
    bool popup_exists = false;
    // Read by the dispatcher before a colorflash event: false drops the event with no call and no
    // warning.
    bool colorflash = true;

    void note(const std::string &s) { calls.push_back(s); }

    void set_frame_title(const char *t) override { note(std::string("title ") + t); }
    void select_character_config(const char *n) override { note(std::string("config ") + n); }
    void note_login_time() override { note("login_time"); }
    void select_history_set(history_set s) override { note("history " + std::to_string(static_cast<int>(s))); }
    void apply_automap_visibility() override { note("automap_visibility"); }
    void show_logged_in_panels() override { note("logged_in_panels"); }
    void set_normal_input() override { note("normal_input"); }
    void relayout_frame(bool r) override { note(r ? "relayout repaint" : "relayout"); }
    void request_status_report() override { note("status_report"); }
    void set_direction_buttons(bool on) override { note(on ? "dirs on" : "dirs off"); }
    void set_exit_mask(int m) override { note("mask " + std::to_string(m)); }
    bool colorflash_enabled() override { return colorflash; }
    void parse_colorflash(const char *a) override { note(std::string("colorflash ") + a); }
    void show_ping_time(long long ms) override { note("ping " + std::to_string(ms)); }
    // Notes 'divert' when clear is true and 'append' when it is false.
    bool divert_to_popup(const char *n, bool clear) override
    {
        note(std::string(clear ? "divert " : "append ") + n);
        return popup_exists;
    }
    void undivert() override { note("undivert"); }
    void unappend() override { note("unappend"); }

    // What only the connection asks of the host.
    void show_connect_hints() override {}
    void direction_buttons_off() override {}
    void show_logged_out_panels() override {}
    void clear_automap() override {}
    void close_popup_windows() override {}
    void check_vote_reminder() override {}

    // Notes the call, then returns the shared owners answer.
    bool owner(const std::string &s)
    {
        note(s);
        return owners;
    }
    bool clear_hints() override { return owner("bclear"); }

    // The other records' owners, registered as the panels register them.
    record_registry records;
    // Kept in the host so each registration lasts as long as the host does.
    std::vector<record_registry::subscription> subscriptions;
    recording_host()
    {
        subscriptions.push_back(records.add("bclear", [this](const tagged_record &) { return clear_hints(); }));
        subscriptions.push_back(records.add("bf*", [this](const tagged_record &r) {
            return owner("fkey " + std::to_string(r.number) + " " + r.name + " " + r.payload);
        }));
        subscriptions.push_back(records.add("b*", [this](const tagged_record &r) {
            return owner("hint " + std::to_string(r.number) + " " + r.name + " " + r.payload);
        }));
        subscriptions.push_back(records.add("votemenu*", [this](const tagged_record &r) {
            // r.name + 8 skips the eight letters of 'votemenu', so 'votemenu4' notes 'vote 4'.
            return owner(std::string("vote ") + (r.name + 8) + " " + r.payload);
        }));
        // combat and ncombat each get an automap owner that notes the payload length. ncombat gets
        // a second owner below, and the test table shows both run in the order registered.
        for (const char *name : {"combat", "ncombat"})
            subscriptions.push_back(records.add(
                name, [this](const tagged_record &r) { return owner("automap " + std::to_string(r.length)); }));
        subscriptions.push_back(records.add(
            "ncombat", [this](const tagged_record &) { return owner("status ''"); }));
    }
};

}  // namespace

TEST(tag_dispatch, table_rows_in_order)
{
    struct row {
        const char *name;
        tag_kind kind;
        int number;
    } rows[] = {
        {"login", tag_kind::login, 0},       {"map", tag_kind::map, 0},
        {"walkfail", tag_kind::walkfail, 0}, {"dirs", tag_kind::dirs, 0},
        {"areaname", tag_kind::areaname, 0}, {"combat", tag_kind::combat, 0},
        {"ncombat", tag_kind::ncombat, 0},   {"uuid", tag_kind::uuid, 0},
        {"enemyhp", tag_kind::enemyhp, 0},   {"group", tag_kind::group, 0},
        {"xpp", tag_kind::xpp, 0},           {"event", tag_kind::event, 0},
        {"hp", tag_kind::hp, 0},             {"sound", tag_kind::sound, 0},
        {"bclear", tag_kind::bclear, 0},     {"window_create", tag_kind::window_create, 0},
        {"append", tag_kind::append, 0},     {"unappend", tag_kind::unappend, 0},
        {"chdiv", tag_kind::chdiv, 0},       {"chudiv", tag_kind::chudiv, 0},
        {"divert", tag_kind::divert, 0},     {"undivert", tag_kind::undivert, 0},
        {"config", tag_kind::config, 0},     {"skystate", tag_kind::skystate, 0},
        {"icons", tag_kind::icons, 0},       {"votemenu", tag_kind::votemenu, 0},
        {"votemenu12", tag_kind::votemenu, 0},
        {"bf3", tag_kind::fkey_button, 3},   {"bf12", tag_kind::fkey_button, 12},
        {"b1", tag_kind::hint_button, 1},    {"b12", tag_kind::hint_button, 12},
        {"b7x", tag_kind::hint_button, 7},   {"b99999999999", tag_kind::hint_button, 2147483647},
        {"bf0", tag_kind::none, 0},          {"b0", tag_kind::none, 0},
        {"bf", tag_kind::none, 0},           {"b", tag_kind::none, 0},
        {"b-2", tag_kind::none, 0},          {"bar", tag_kind::none, 0},
        {"Login", tag_kind::none, 0},        {"HP", tag_kind::none, 0},
        {"logins", tag_kind::none, 0},       {"voteMenu", tag_kind::none, 0},
        {"", tag_kind::none, 0},
    };
    // Button names take the leading digits after 'b' or 'bf': 'b7x' gives 7 and 'b99999999999'
    // stops at 2147483647. Zero, a sign, no digits or a bare prefix give none, and 'votemenu12' is
    // a votemenu with number 0. Other names match only exactly and case-sensitively.
    for (const row &r : rows) {
        int number = 0;
        EXPECT_EQ(classify_tag(r.name, &number), r.kind) << r.name;
        EXPECT_EQ(number, r.number) << r.name;
    }
}

TEST(tag_dispatch, exit_mask_takes_five_bits_from_each_letter)
{
    // The first letter gives the high five bits and the second the low five, each as its distance
    // from 'A': 'BC' is 1 and 2, so 32 + 2 = 34.
    EXPECT_EQ(exit_mask_from_word("BC"), (1 << 5) | 2);
    EXPECT_EQ(exit_mask_from_word("AA"), 0);
    // '`' is 31 past 'A', so both fields are full: 31 * 32 + 31 = 1023.
    EXPECT_EQ(exit_mask_from_word("``"), 1023);
    // 'e' is 36 past 'A', kept modulo 32 as 4, so 'Pe' gives 15 * 32 + 4 = 484.
    EXPECT_EQ(exit_mask_from_word("Pe"), (15 << 5) | 36 % 32);
    // A missing second letter counts as zero.
    EXPECT_EQ(exit_mask_from_word("B"), 1 << 5);
    EXPECT_EQ(exit_mask_from_word(""), 0);
    for (int c = 0; c < 256; c++) {
        // Every byte value is doubled into a word, with 0 swapped for 'A' so the word is never
        // empty, and must give a mask from 0 to 1023.
        char word[3] = {static_cast<char>(c ? c : 'A'), static_cast<char>(c ? c : 'A'), 0};
        int mask = exit_mask_from_word(word);
        EXPECT_GE(mask, 0) << c;
        EXPECT_LT(mask, 1024) << c;
    }
}

TEST(tag_dispatch, login_takes_the_first_line_and_runs_every_step)
{
    recording_host host;
    // Only the first line of the payload is the character name; the size excludes the terminating
    // zero.
    const char payload[] = "Vudedu\nmore text";
    dispatch_tagged_data(host, {host.session, host.session}, host.records, host.output, "login", payload, sizeof payload - 1);
    std::vector<std::string> want = {
        "title Veymoor - Player Vudedu", "config Vudedu", "login_time", "login_state 2",
        "history 2", "automap_visibility", "logged_in_panels", "normal_input",
        "relayout repaint", "status_report",
    };
    // The numbers in the 'login_state' and 'history' lines are the values the session and host
    // fakes print.
    EXPECT_EQ(host.calls, want);

    recording_host empty;
    dispatch_tagged_data(empty, {empty.session, empty.session}, empty.records, empty.output, "login", "", 0);
    // An empty payload skips the title and configuration steps; every later step still runs.
    want.erase(want.begin(), want.begin() + 2);
    EXPECT_EQ(empty.calls, want) << "an empty login keeps title and configuration";

    // The login handling announces the record before it runs its steps;
    // no other record, and no near name, is announced.
    recording_host announced;
    client_events events;
    client_events::subscription heard =
        events.subscribe(client_event::login_record, [&] { announced.note("login_record"); });
    // Near names and an event are dispatched with the same events object but must not announce;
    // their calls are cleared before the real login.
    for (const char *name : {"Login", "logins", "event"})
        dispatch_tagged_data(announced, {announced.session, announced.session}, announced.records, announced.output, name, "logoff", 6, &events);
    announced.calls.clear();
    dispatch_tagged_data(announced, {announced.session, announced.session}, announced.records, announced.output, "login", "", 0, &events);
    // The announcement comes first, before every login step.
    want.insert(want.begin(), "login_record");
    EXPECT_EQ(announced.calls, want);
}

TEST(tag_dispatch, dirs_switches_the_pad_and_always_applies_the_mask)
{
    struct row {
        const char *payload;
        std::vector<std::string> calls;
        bool warns;
    } rows[] = {
        {"on BC", {"dirs on", "mask 34"}, false},
        {"OFF AA", {"dirs off", "mask 0"}, false},
        {"on", {"dirs on"}, false},
        {"sideways BC", {"mask 34"}, true},
        {"", {}, true},
    };
    // 'on' and 'off' match in any case and switch the pad. A letter word after them is applied as
    // a mask even after an unknown first word, which still warns; an empty payload warns and does
    // nothing.
    for (const row &r : rows) {
        recording_host host;
        log_tail log;
        dispatch_tagged_data(host, {host.session, host.session}, host.records, host.output, "dirs", r.payload, 0);
        EXPECT_EQ(host.calls, r.calls) << r.payload;
        EXPECT_EQ(log.contains("Warning in xirr_mw::process_tagged_data(), bad dirs string '"), r.warns)
            << r.payload;
    }
}

TEST(tag_dispatch, events)
{
    struct row {
        const char *payload;
        bool colorflash_on;
        std::vector<std::string> calls;
        bool unhandled;
    } rows[] = {
        {"colorflash 255 0 0 3", true, {"colorflash 255 0 0 3"}, false},
        {"COLORFLASH 1 2", true, {"colorflash 1 2"}, false},
        {"colorflash", true, {"colorflash "}, false},
        {"colorflash 1 2", false, {}, false},
        {"skpong", true, {"ping 1234"}, false},
        {"SKPONG", true, {}, true},
        {"newcreate", true, {"login_state 1"}, false},
        {"logoff", true, {"login_state 3"}, false},
        {"logoff now", true, {}, true},
        {"", true, {}, true},
    };
    // colorflash matches in any case and passes its arguments on, possibly empty. skpong must be
    // lowercase and shows the session's ping_ms, and newcreate and logoff set login states.
    // Anything else, including extra words after logoff, is logged as unhandled.
    for (const row &r : rows) {
        recording_host host;
        host.colorflash = r.colorflash_on;
        host.session.ping_ms = 1234;
        log_tail log;
        dispatch_tagged_data(host, {host.session, host.session}, host.records, host.output, "event", r.payload, 0);
        EXPECT_EQ(host.calls, r.calls) << r.payload;
        EXPECT_EQ(log.contains("got unhandled event '" + std::string(r.payload) + "'"), r.unhandled) << r.payload;
    }
}

TEST(tag_dispatch, diversion_reports_a_missing_popup)
{
    recording_host host;
    // Neither 'x' nor 'y' exists as a popup, so each gets the sorry message; 'z' exists, and
    // undivert and unappend show nothing.
    dispatch_tagged_data(host, {host.session, host.session}, host.records, host.output, "divert", "x", 1);
    dispatch_tagged_data(host, {host.session, host.session}, host.records, host.output, "append", "y", 1);
    host.popup_exists = true;
    dispatch_tagged_data(host, {host.session, host.session}, host.records, host.output, "divert", "z", 1);
    dispatch_tagged_data(host, {host.session, host.session}, host.records, host.output, "undivert", "", 0);
    dispatch_tagged_data(host, {host.session, host.session}, host.records, host.output, "unappend", "", 0);
    std::vector<std::string> want = {"divert x", "append y", "divert z", "undivert", "unappend"};
    EXPECT_EQ(host.calls, want);
    const std::string sorry = "[reset]\nSorry, no popup window by that name has been defined.\n\n[refresh]";
    EXPECT_EQ(host.output.text, sorry + sorry);
}

TEST(tag_dispatch, records_without_an_owner_end_in_the_no_handler_warning)
{
    struct row {
        const char *name;
        const char *payload;
        std::vector<std::string> calls;
    } rows[] = {
        {"bclear", "", {"bclear"}},
        {"b12", "Look;look", {"hint 12 b12 Look;look"}},
        {"bf3", "x", {"fkey 3 bf3 x"}},
        {"votemenu4", "Vote here", {"vote 4 Vote here"}},
        {"combat", "", {"automap 0"}},
        {"ncombat", "", {"automap 0", "status ''"}},
        {"nosuchtag", "", {}},
        {"bf0", "", {}},
    };
    // With owners declining, every row warns; with owners taking, only rows where no owner was
    // called warn. bf3 reaches only the fkey owner and bclear only clear_hints, though 'b*' also
    // matches their names.
    for (bool owners : {false, true}) {
        for (const row &r : rows) {
            recording_host host;
            host.owners = owners;
            log_tail log;
            dispatch_tagged_data(host, {host.session, host.session}, host.records, host.output, r.name, r.payload, 0);
            EXPECT_EQ(host.calls, r.calls) << r.name;
            bool warned =
                log.contains("Warning in xirr_mw::process_tagged_data(), no handler for tag '" + std::string(r.name) + "'.\n");
            EXPECT_EQ(warned, !owners || r.calls.empty()) << r.name << " owners " << owners;
        }
    }
    recording_host host;
    // A null name and payload produce no call at all.
    dispatch_tagged_data(host, {host.session, host.session}, host.records, host.output, nullptr, nullptr, 5);
    EXPECT_TRUE(host.calls.empty());
}

/*
 * Tests record_registry, which maps record names to handlers held by subscription objects.
 * dispatch_tagged_data consults the registry and logs a no-handler warning when no handler takes a
 * record. A subscription removes its handler when it is reset or destroyed. The tests cover a
 * panel that registers a new record kind for its lifetime, family keys ending in '*' that match
 * numbered names, handler order and the rule that one true return is enough for a record to count
 * as taken, subscriptions that move and outlive their registry, and handlers that change the
 * registry while a dispatch runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ports/record_registry.h"
#include "protocol/xirr_tag_dispatch.h"
#include "tests/common/fake_main_output.h"
#include "tests/common/log_tail.h"
#include "tests/common/null_tag_host.h"

namespace {


// A panel for a record kind the client has never heard of: it registers
// "weather" when it is made and unregisters when it goes, and nothing else
// in the client learns of it.
class weather_panel {
public:
    // The handler captures this, so the subscription that owns it must go no later than the panel.
    explicit weather_panel(record_registry &records)
        : subscription_(records.add("weather", [this](const tagged_record &r) {
              // Copies exactly length bytes, since the payload is given with its length.
              shown.assign(r.payload, r.length);
              // Returning true marks the record as taken, which silences the no-handler warning.
              return true;
          }))
    {
    }
    std::string shown;

private:
    // Declared after shown, so it is destroyed first and the handler is gone before the string it
    // writes to.
    record_registry::subscription subscription_;
};

// The exact warning the dispatcher logs for a record nobody takes.
const std::string no_handler = "Warning in xirr_mw::process_tagged_data(), no handler for tag 'weather'.\n";

struct dispatch_fixture : ::testing::Test {
    void send(const char *name, const char *payload)
    {
        // The length is taken up to the first null, so payloads here are plain C strings.
        dispatch_tagged_data(host, session.ports(), records, output, name, payload, static_cast<int>(std::string(payload).size()));
    }
    null_tag_host host;
    null_tag_session session;
    record_registry records;
    fake_main_output output;
};

}  // namespace

TEST_F(dispatch_fixture, a_new_record_kind_reaches_the_panel_that_registered_it_while_it_lives)
{
    {
        log_tail log;
        send("weather", "rain, 12 C");
        EXPECT_TRUE(log.contains(no_handler)) << "nobody reads it yet";
    }
    auto panel = std::make_unique<weather_panel>(records);
    {
        log_tail log;
        send("weather", "fog");
        EXPECT_EQ(panel->shown, "fog");
        EXPECT_FALSE(log.contains(no_handler));
        // Neither a case change nor an extra letter matches "weather", so the panel keeps "fog".
        send("Weather", "sun");
        send("weathers", "sun");
        EXPECT_EQ(panel->shown, "fog") << "names are whole and case-sensitive";
        EXPECT_EQ(output.text, "") << "a taken record prints nothing";
    }
    panel.reset();
    log_tail log;
    send("weather", "hail");
    EXPECT_TRUE(log.contains(no_handler)) << "a destroyed panel is no longer asked";
    // Counts live handlers for a key, so the panel's destruction leaves none.
    EXPECT_EQ(records.count("weather"), 0);
}

TEST_F(dispatch_fixture, family_keys_take_only_their_numbered_names)
{
    // Each row pairs a record name with the handler's key, number and name. b* and bf* take a
    // numbered name and report its number, b0 and the bare or starred names are refused, and
    // votemenu* takes votemenu3 and itself, both with number 0.
    struct row {
        const char *name;
        const char *seen;  // "" when no handler runs
    } rows[] = {
        {"b7", "b* 7 b7"},        {"bf2", "bf* 2 bf2"},   {"votemenu3", "votemenu* 0 votemenu3"},
        {"b*", ""},               {"bf*", ""},            {"votemenu*", "votemenu* 0 votemenu*"},
        {"b0", ""},               {"bf", ""},             {"b", ""},
    };
    std::string seen;
    std::vector<record_registry::subscription> subs;
    for (const char *key : {"b*", "bf*", "votemenu*"})
        subs.push_back(records.add(key, [&seen, key](const tagged_record &r) {
            // Records which family key took the record, along with the number and name the
            // registry passed.
            seen = std::string(key) + " " + std::to_string(r.number) + " " + r.name;
            return true;
        }));
    for (const row &r : rows) {
        seen.clear();
        log_tail log;
        send(r.name, "x");
        EXPECT_EQ(seen, r.seen) << r.name;
        // The warning is expected exactly when no handler ran.
        EXPECT_EQ(log.contains("no handler for tag '" + std::string(r.name) + "'"), std::string(r.seen).empty())
            << r.name;
    }
}

TEST(record_registry, handlers_of_one_key_run_in_order_and_any_taker_counts)
{
    record_registry records;
    std::vector<std::string> calls;
    // first declines with false and second takes the record. dispatch returns true because one
    // handler did, and both run in the order they were added.
    auto first = records.add("hp", [&](const tagged_record &r) { return calls.push_back("first"), false; });
    auto second = records.add("hp", [&](const tagged_record &r) { return calls.push_back("second"), true; });
    auto other = records.add("xpp", [&](const tagged_record &r) { return calls.push_back("other"), true; });
    tagged_record record{"hp", 0, "1 2", 3};
    EXPECT_TRUE(records.dispatch("hp", record));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    second.reset();
    calls.clear();
    // With second gone, only first runs, and it declines, so the record is not taken.
    EXPECT_FALSE(records.dispatch("hp", record)) << "the one left declines";
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    // A key with no handlers gives false without running anything.
    EXPECT_FALSE(records.dispatch("nobody", record));
    EXPECT_EQ(records.count("hp"), 1);
    EXPECT_EQ(records.count("xpp"), 1);
}

TEST(record_registry, subscriptions_move_and_outlive_their_registry)
{
    int taken = 0;
    record_registry::subscription kept;
    {
        record_registry records;
        record_registry::subscription s = records.add("group", [&](const tagged_record &) { return ++taken, true; });
        // Moving leaves the source inactive and hands the registration to kept.
        kept = std::move(s);
        EXPECT_FALSE(s.active());
        EXPECT_TRUE(kept.active());
        EXPECT_TRUE(records.dispatch("group", tagged_record{"group", 0, "", 0}));
        EXPECT_EQ(taken, 1);
    }
    // The registry's destruction deactivates subscriptions that are still alive.
    EXPECT_FALSE(kept.active()) << "its registry is gone";
    kept.reset();  // does nothing, and does not crash
}

TEST(record_registry, a_handler_may_unregister_itself_or_register_another_while_it_runs)
{
    record_registry records;
    std::vector<std::string> calls;
    record_registry::subscription once;
    record_registry::subscription later;
    // This handler resets its own subscription and adds a new one in the middle of a dispatch.
    once = records.add("event", [&](const tagged_record &) {
        calls.push_back("once");
        once.reset();
        later = records.add("event", [&](const tagged_record &) { return calls.push_back("later"), true; });
        return true;
    });
    auto always = records.add("event", [&](const tagged_record &) { return calls.push_back("always"), true; });
    tagged_record record{"event", 0, "", 0};
    EXPECT_TRUE(records.dispatch("event", record));
    // The handler added during the first dispatch runs only from the next dispatch on, after
    // always.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "always"})) << "one added during a record waits for the next";
    calls.clear();
    EXPECT_TRUE(records.dispatch("event", record));
    EXPECT_EQ(calls, (std::vector<std::string>{"always", "later"}));
    // once is gone, leaving always and later.
    EXPECT_EQ(records.count("event"), 2);
}

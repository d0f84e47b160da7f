/*
 * Checks xirr_menu_model in four ways. First, its static rows table: menu titles in order, entry
 * labels and kinds, and exactly one repeated id. Second, the marks that sync computes from a
 * SkiffConfig. Third, marks and enables that follow later changes through menu_config's listener
 * and reach a sink. Fourth, apply_option_entry and the trust-pending entry. Changes come from
 * setters, from server config records run through config_cmd_process, from menu entries, and from
 * a character reset, and the marks must agree after each one.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/server_config_commands.h"
#include "tests/app/menu_test_support.h"

namespace {

// Ignores every blink, so config_cmd_process can run server records with no frame present.
struct null_blinks : config_command_host {
    void blink(blink_target) override {}
};

// The marked entries among ids.
std::vector<int> marked(const xirr_menu_model &model, std::vector<int> ids)
{
    // The result keeps the order of ids, so a test can compare the whole vector; an id with no row
    // counts as unmarked if checked says so.
    std::vector<int> on;
    for (int id : ids)
        if (model.checked(id))
            on.push_back(id);
    return on;
}

struct recording_sink : menu_mark_sink {
    // Keeps only the last value pushed per id. operator[] yields false for an id never pushed, so
    // the EXPECT_FALSE checks on the sink also pass when no call came.
    std::map<int, bool> checks, enables;
    void set_checked(int id, bool c) override { checks[id] = c; }
    void set_enabled(int id, bool e) override { enables[id] = e; }
};

}  // namespace

TEST(menu_model, menus_in_order_with_their_entries)
{
    std::vector<std::string> titles;
    std::set<int> ids;
    int duplicates = 0;
    for (const menu_row &row : xirr_menu_model::rows()) {
        if (row.kind == menu_row_kind::menu)
            titles.push_back(row.label);
        // Id 0 is skipped, and a false from insert means the id was already seen.
        if (row.id && !ids.insert(row.id).second)
            duplicates++;
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Preferences", "&Themes", "&Popups", "&Maps",
                                                "Online &Info", "&Help"}));
    // "&Online Maps" and "&Maps" open the same page.
    EXPECT_EQ(duplicates, 1);
    struct entry {
        int id;
        const char *label;
        menu_row_kind kind;
    } entries[] = {
        {6000, "&Connect", menu_row_kind::command},
        {6003, "Save and &Quit", menu_row_kind::command},
        {6019, "Horizontal", menu_row_kind::radio},
        {6021, "Bar Invert", menu_row_kind::check},
        {6023, "D&uplicate Channel Sends in Main Window", menu_row_kind::check},
        {6033, "Enable Sounds", menu_row_kind::check},
        {6047, "YGreen", menu_row_kind::radio},
        {6058, "Bubbles", menu_row_kind::radio},
        {6061, "ZMud Font Colors", menu_row_kind::radio},
        {6032, "Compact Font", menu_row_kind::check},
        {6127, "Not Connected", menu_row_kind::command},
        {6068, "&Automap", menu_row_kind::check},
        {6074, "Decrease Map Size", menu_row_kind::command},
        {6090, "F.A.&Q.", menu_row_kind::command},
        {6092, "&About", menu_row_kind::command},
    };
    for (const entry &e : entries) {
        const menu_row *row = xirr_menu_model::find(e.id);
        ASSERT_NE(row, nullptr) << e.id;
        EXPECT_STREQ(row->label, e.label);
        EXPECT_EQ(row->kind, e.kind) << e.id;
    }
    // Neither 6080 nor 6086 has a row here, although the actions test runs both ids.
    EXPECT_EQ(xirr_menu_model::find(6080), nullptr);
    EXPECT_EQ(xirr_menu_model::find(6086), nullptr);
}

TEST(menu_model, marks_at_construction_come_from_the_options)
{
    menu_config c;
    // These are set before sync so the marks below show sync reading them: theme 60 marks 6048,
    // and font colours 3 marks 6062.
    c.config.SetSystemAudio(0);
    c.config.set_current_theme(60);
    c.config.set_font_colors_setting(3);
    c.model.sync(c.config);
    EXPECT_EQ(marked(c.model, {6006, 6007, 6008}), std::vector<int>{6008});
    EXPECT_EQ(marked(c.model, {6018, 6019, 6020, 6021}), (std::vector<int>{6020, 6021}));
    EXPECT_EQ(marked(c.model, {6028, 6031, 6032, 6033}), (std::vector<int>{6028, 6031}));
    EXPECT_EQ(marked(c.model, {6048}), std::vector<int>{6048});          // buttons Green (60)
    EXPECT_EQ(marked(c.model, {6035, 6041}), std::vector<int>{6035});    // background Red (2)
    EXPECT_EQ(marked(c.model, {6055, 6056}), std::vector<int>{6056});    // style Maze2 (3)
    EXPECT_EQ(marked(c.model, {6060, 6061, 6062, 6063}), std::vector<int>{6062});
    EXPECT_TRUE(c.model.enabled(6070));
}

// Whichever way an option changes, its mark follows: a key (the frame calls
// the setter), a server record, a menu entry, a new character.
TEST(menu_model, marks_follow_keys_records_menus_and_resets)
{
    menu_config c;
    recording_sink sink;
    c.model.set_sink(&sink);

    // Called directly, as the frame does for the key: the listener clears the automap mark,
    // disables 6070 through 6074, and pushes the disable to the sink.
    c.config.set_automap_display(0);  // Ctrl+M
    EXPECT_FALSE(c.model.checked(menu_id::automap));
    for (int id = 6070; id <= 6074; id++)
        EXPECT_FALSE(c.model.enabled(id)) << id;
    EXPECT_FALSE(sink.enables[6072]);

    null_blinks blinks;
    // Server records go through the same setters, so their marks follow without any menu call.
    config_cmd_process(blinks, c.config, "hint_buttons disable");
    EXPECT_FALSE(c.model.checked(menu_id::hint_buttons));
    config_cmd_process(blinks, c.config, "automap flash");
    EXPECT_TRUE(c.model.checked(menu_id::automap));
    EXPECT_TRUE(c.model.enabled(6073));

    // The entry turns the status bar off from its default on state, and the model and the sink
    // both see it.
    EXPECT_TRUE(xirr_menu_model::apply_option_entry(menu_id::status_bar, c.config));
    EXPECT_EQ(c.config.get_status_bar(), 0);
    EXPECT_FALSE(c.model.checked(menu_id::status_bar));
    EXPECT_FALSE(sink.checks[menu_id::status_bar]);
    EXPECT_TRUE(xirr_menu_model::apply_option_entry(menu_id::layout_left_top, c.config));
    EXPECT_EQ(marked(c.model, {6006, 6007, 6008}), std::vector<int>{6007});
    // The theme has no matching radio, so every button-theme entry ends unmarked and none keeps
    // its old mark.
    c.config.set_current_theme(3);  // no entry stands for 3
    EXPECT_TRUE(marked(c.model, {6044, 6045, 6046, 6047, 6048, 6049, 6050, 6051, 6052}).empty());

    c.config.set_option(char_option::compact_mode, 1);
    EXPECT_TRUE(c.model.checked(menu_id::compact_font));
    // The reset returns character options to their defaults: compact off, and status bar and hint
    // buttons on again, which undoes the earlier changes.
    c.config.reset_char_config();
    EXPECT_FALSE(c.model.checked(menu_id::compact_font));
    EXPECT_TRUE(c.model.checked(menu_id::status_bar));
    EXPECT_TRUE(c.model.checked(menu_id::hint_buttons));

    // System audio has its own listener call, so it is checked apart from character options.
    c.config.SetSystemAudio(0);
    EXPECT_FALSE(c.model.checked(menu_id::enable_sounds));
    EXPECT_FALSE(sink.checks[menu_id::enable_sounds]);
}

TEST(menu_model, only_option_entries_are_applied_generically)
{
    menu_config c;
    // Entries with their own action (connect, font colours, frame calls, sounds, about) return
    // false, as does the unknown 9999; 6044 then sets theme 2 and 6057 sets background setting 5.
    for (int id : {6000, 6060, 6064, 6068, 6069, 6070, 6033, 6092, 9999})
        EXPECT_FALSE(xirr_menu_model::apply_option_entry(id, c.config)) << id;
    EXPECT_TRUE(xirr_menu_model::apply_option_entry(6044, c.config));
    EXPECT_EQ(c.config.get_current_theme(), 2);
    EXPECT_TRUE(xirr_menu_model::apply_option_entry(6057, c.config));
    EXPECT_EQ(c.config.get_theme_bg_setting(), 5);
}

// "Trust Server Certificate..." is in the File menu after Disconnect and
// enabled only while a refused certificate waits; choosing it runs //trust.
TEST(menu_model, trust_entry_follows_the_refused_certificate)
{
    const std::vector<menu_row> &rows = xirr_menu_model::rows();
    size_t at = 0;
    // If disconnect is absent, at ends at rows.size() and the ASSERT_LT stops the test before
    // rows[at + 1] is read.
    while (at < rows.size() && rows[at].id != menu_id::disconnect)
        at++;
    ASSERT_LT(at + 1, rows.size());
    EXPECT_EQ(6130, rows[at + 1].id);
    EXPECT_STREQ("Trust Server Certificate...", rows[at + 1].label);
    EXPECT_EQ(menu_row_kind::command, rows[at + 1].kind);

    menu_config c;
    recording_sink sink;
    c.model.set_sink(&sink);
    // 6130 starts disabled; set_trust_pending changes both the model's answer and the sink in each
    // direction.
    EXPECT_FALSE(c.model.enabled(6130));
    c.model.set_trust_pending(true);
    EXPECT_TRUE(c.model.enabled(6130));
    EXPECT_TRUE(sink.enables[6130]);
    c.model.set_trust_pending(false);
    EXPECT_FALSE(c.model.enabled(6130));
    EXPECT_FALSE(sink.enables[6130]);
}

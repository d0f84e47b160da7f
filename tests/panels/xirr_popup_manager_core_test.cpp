/*
 * Tests xirr_popup_manager_core with a real SkiffConfig and two fakes. fake_popup records every
 * window and button call made on a popup, and fake_host records each command line sent and each
 * return of focus. Each test creates popups from create_window payloads. It then toggles popups,
 * sends menu commands, lays out the bar or calls destroy_all, and checks the commands sent, the
 * geometry and the menu. test_manager makes a fake_popup for every popup and keeps the set of live
 * ones, so a test can tell when every view has been destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/skiff_config.h"
#include "panels/xirr_popup_host.h"
#include "panels/xirr_popup_manager_core.h"
#include "tests/common/log_tail.h"
#include "tests/common/null_frame_services.h"
#include "text/xirr_ansi_display_core.h"
#include "text/xirr_textctrl_core.h"

namespace {

// These are the character cell sizes the fakes report. A 40 x 10 popup is therefore 40 * 8 = 320
// pixels wide and 10 * 16 + 8 = 168 high.
const int char_width = 8;
const int line_height = 16;

// A popup's button and window, recorded; its display is a real text core.
struct fake_popup : popup_view {
    // The set belongs to test_manager. The constructor adds the popup to it, and destroy removes
    // it before freeing it.
    std::set<fake_popup *> *live;
    window_create_record record;
    // A test clears this to mimic a window that no longer exists. display() then returns nullptr
    // and window_shown is false.
    bool window = true;
    bool shown = false;
    int x = 0, y = 0, width = 0, height = 0;
    // This is -1 until the manager sets a state; an open popup reads 1 and a closed one 0.
    int state = -1;
    bool button_shown = false;
    // A value of -1 means the button was never placed, which is what menu-only popups keep.
    int bx = -1, by = -1, side = -1;
    int flashes = 0, restyles = 0;
    const xirr_glyph_font *font = nullptr;
    xirr_textctrl_core view;
    // This is declared after view because members are built in declaration order, so view exists
    // before text takes its address.
    xirr_ansi_display_core text{&view};

    fake_popup(std::set<fake_popup *> *l, const window_create_record &r) : live(l), record(r) { live->insert(this); }
    bool has_window() const override { return window; }
    bool window_shown() const override { return window && shown; }
    void show_window(bool show) override { shown = show; }
    void window_position(int *px, int *py) const override { *px = x, *py = y; }
    void window_client_size(int *w, int *h) const override { *w = width, *h = height; }
    void move_window(int px, int py) override { x = px, y = py; }
    void set_window_client_size(int w, int h) override { width = w, height = h; }
    void char_size(int *w, int *h) const override { *w = char_width, *h = line_height; }
    xirr_ansi_display_core *display() override { return window ? &text : nullptr; }
    void set_display_font(const xirr_glyph_font *f) override { font = f; }
    void set_button_state(int s) override { state = s; }
    void show_button(bool show) override { button_shown = show; }
    void place_button(int px, int py, int s) override { bx = px, by = py, side = s; }
    void flash_button() override { ++flashes; }
    void restyle_button() override { ++restyles; }
    // The fake frees itself here, so any pointer to it dangles after this call.
    void destroy() override
    {
        live->erase(this);
        delete this;
    }
};

struct test_manager : xirr_popup_manager_core {
    std::set<fake_popup *> live;
    test_manager(const xirr_popup_host &host, SkiffConfig &config) : xirr_popup_manager_core(nullptr, host, config) {}
    // The views report to live, which goes before the base's destructor.
    ~test_manager() override { destroy_all(); }
    // The manager calls this once for each popup it accepts. The view lives until its destroy() is
    // called.
    popup_view *make_popup_view(const window_create_record &record) override
    {
        return new fake_popup(&live, record);
    }
    // The cast holds because make_popup_view is the only source of views here.
    fake_popup *popup(const char *name) { return static_cast<fake_popup *>(view_of(name)); }
};

struct fake_host : null_frame_services, xirr_focus_hand_off {
    std::vector<std::string> sent;
    int focus_returns = 0;
    int display_width = 1280, display_height = 1000;
    test_manager *manager = nullptr;
    // Every command the manager sends arrives here in order; the echo flag is ignored.
    void process_command_line(const char *text, bool echo) override
    {
        sent.push_back(text);
        // A server's open command may well be a client command that ends
        // the connection.
        if (manager && std::string(text) == "//disconnect")
            manager->destroy_all();
    }
    // Each toggle hands focus back once, so the tests count these.
    void transfer_focus_main() override { ++focus_returns; }
    bool transfer_focus_main(wxWindow *) override { return false; }
    xirr_popup_host links()
    {
        // The lambda reports a 1280 x 1000 usable display, which is the limit oversized popups are
        // cut to.
        return {*this, *this, [this](int *w, int *h) { *w = display_width, *h = display_height; }};
    }
};

struct popups : testing::Test {
    SkiffConfig config;
    fake_host host;
    std::unique_ptr<test_manager> manager;

    void SetUp() override
    {
        // Defaults are set up before the manager is built, because creating a popup reads and
        // writes remembered positions in config.
        config.setup_default_config(nullptr);
        manager.reset(new test_manager(host.links(), config));
        // This lets a sent "//disconnect" call destroy_all on the manager.
        host.manager = manager.get();
    }
    bool create(const std::string &payload)
    {
        return manager->create_window(payload.data(), static_cast<int>(payload.size()));
    }
    void create_named(const std::string &name, const char *options = "")
    {
        // Size "10 2" becomes 80 x (2 * 16 + 8) = 80 x 40 pixels. The command is "look <name>",
        // and options go on the fifth line.
        ASSERT_TRUE(create(name + "\n" + name + " title\n10 2\nlook " + name + "\n" + options));
    }
    std::vector<std::string> sent_since(size_t from) const
    {
        return std::vector<std::string>(host.sent.begin() + from, host.sent.end());
    }
};

}  // namespace

TEST_F(popups, who_is_created_hidden_and_toggles_with_the_server_told)
{
    ASSERT_TRUE(create("who\nWho is online\n40 10\nwho\n"));
    fake_popup *who = manager->popup("who");
    ASSERT_NE(who, nullptr);
    EXPECT_EQ(who->record.title, "Who is online");
    EXPECT_FALSE(who->shown);
    EXPECT_TRUE(who->button_shown);
    // A new popup starts at 48, 48 when no geometry is remembered for its name.
    EXPECT_EQ(who->width, 40 * 8);
    EXPECT_EQ(who->height, 10 * 16 + 8);
    EXPECT_EQ(who->x, 48);
    EXPECT_EQ(who->y, 48);
    ASSERT_EQ(manager->menu().count(), 1);
    EXPECT_EQ(manager->menu().entries()[0].label, "who");
    EXPECT_EQ(manager->menu().entries()[0].id, 6111);
    EXPECT_FALSE(manager->menu().shows_not_connected());
    EXPECT_TRUE(manager->menu().has_reset_entry());
    // The remembered entry stores the requested columns and rows, with width 0.
    popup_window_position remembered = config.get_popup_position("who");
    EXPECT_EQ(remembered.columns, 40);
    EXPECT_EQ(remembered.rows, 10);
    EXPECT_EQ(remembered.width, 0);

    // Opening sends "sklwindow open who" and then the record's command. It shows the window, sets
    // the button state to 1, checks the menu entry and hands focus back.
    ASSERT_TRUE(manager->toggle_number(1));
    EXPECT_EQ(host.sent, (std::vector<std::string>{"sklwindow open who", "who"}));
    EXPECT_TRUE(who->shown);
    EXPECT_EQ(who->state, 1);
    EXPECT_TRUE(manager->menu().entries()[0].checked);
    EXPECT_EQ(host.focus_returns, 1);

    // Closing sends only the close line; the record's command is not sent again.
    manager->toggle_state(who);
    EXPECT_EQ(host.sent.back(), "sklwindow close who");
    EXPECT_EQ(host.sent.size(), 3u);
    EXPECT_FALSE(who->shown);
    EXPECT_EQ(who->state, 0);
    EXPECT_FALSE(manager->menu().entries()[0].checked);
    EXPECT_EQ(host.focus_returns, 2);

    // The close box closes it the same way; a closed window's close box
    // tells nobody.
    manager->toggle_state(who);
    manager->close_popup(who);
    EXPECT_EQ(host.sent.back(), "sklwindow close who");
    EXPECT_FALSE(who->shown);
    size_t before = host.sent.size();
    manager->close_popup(who);
    EXPECT_EQ(host.sent.size(), before);
}

TEST_F(popups, a_repeated_record_changes_nothing_and_a_malformed_one_is_logged)
{
    create_named("who");
    // The name is already taken, so this fails and the first record is kept whole.
    ASSERT_FALSE(create("who\nAnother title\n99 99\nother\nmenuonly\n"));
    EXPECT_EQ(manager->popup_count(), 1);
    EXPECT_EQ(manager->popup("who")->record.title, "who title");
    EXPECT_EQ(manager->menu().count(), 1);

    log_tail log;
    // The size line lacks its newline, and "\n" has an empty name. Both are rejected and logged,
    // and neither adds a popup.
    EXPECT_FALSE(create("score\nScore\n40 10"));
    EXPECT_FALSE(create("\n"));
    EXPECT_EQ(manager->popup_count(), 1);
    EXPECT_TRUE(log.contains("Error in xirr_popup_manager::create_window(), no size.\n")) << log.text();
    EXPECT_TRUE(log.contains("Error in xirr_popup_manager::create_window(), no name.\n")) << log.text();
}

TEST_F(popups, menu_only_popups_have_an_entry_but_no_button)
{
    create_named("a");
    create_named("m", "menuonly");
    create_named("b");
    EXPECT_FALSE(manager->popup("m")->button_shown);
    EXPECT_EQ(manager->bar_popup_count(), 2);
    ASSERT_EQ(manager->menu().count(), 3);
    // Quick popups count the bar newest first, then the menu-only ones.
    const char *order[] = {"b", "a", "m"};
    // Numbers 1 and 2 reach the bar buttons newest first, and 3 reaches the menu-only popup.
    // Numbers 0 and 4 are out of range and return false.
    for (int n = 1; n <= 3; n++) {
        size_t from = host.sent.size();
        ASSERT_TRUE(manager->toggle_number(n));
        EXPECT_EQ(sent_since(from)[0], std::string("sklwindow open ") + order[n - 1]);
    }
    EXPECT_FALSE(manager->toggle_number(4));
    EXPECT_FALSE(manager->toggle_number(0));
}

// Each menu id toggles the popup its entry is labelled with, whatever the
// mix of menu-only popups and however many popups there are.
TEST_F(popups, every_menu_entry_toggles_its_own_popup)
{
    log_tail log;
    for (int i = 0; i < 20; i++)
        create_named("p" + std::to_string(i), i % 3 == 1 ? "menuonly" : "");
    EXPECT_EQ(manager->popup_count(), 20);
    // The menu stops at 16 entries, with ids 6111 to 6126, and logs when full.
    ASSERT_EQ(manager->menu().count(), 16);
    EXPECT_TRUE(log.contains("xirr_mw::add_popup_menu_item : too many popup windows!\n"));
    std::set<int> ids;
    for (const popup_menu_entry &e : manager->menu().entries()) {
        ids.insert(e.id);
        size_t from = host.sent.size();
        // Each entry's id must open the popup named by its label, which shows that ids follow
        // entries rather than creation order.
        ASSERT_TRUE(manager->menu_command(e.id)) << e.label;
        EXPECT_EQ(sent_since(from)[0], "sklwindow open " + e.label);
        EXPECT_TRUE(manager->popup(e.label.c_str())->shown) << e.label;
        EXPECT_TRUE(e.checked);
    }
    EXPECT_EQ(*ids.begin(), 6111);
    EXPECT_EQ(*ids.rbegin(), 6126);
    // The newest entry is at the top; popups 17 to 20 have none.
    EXPECT_EQ(manager->menu().entries().front().label, "p15");
    EXPECT_EQ(manager->menu().popup_for_id(6127), -1);
    // 6127 has no popup, so the command is refused.
    EXPECT_FALSE(manager->menu_command(6127));
    EXPECT_FALSE(manager->popup("p19")->shown);
}

TEST_F(popups, a_flood_of_names_stays_bounded)
{
    log_tail log;
    for (int i = 0; i < 500; i++)
        create("name" + std::to_string(i) + "\nT\n100000 100000\nc\n");
    // The log shows name32 refused, so name0 to name31 were accepted; the menu, the live views and
    // the remembered list all stay at that bound.
    EXPECT_EQ(manager->popup_count(), xirr_popup_manager_core::max_popups);
    EXPECT_EQ(manager->live.size(), size_t(xirr_popup_manager_core::max_popups));
    EXPECT_EQ(manager->menu().count(), 16);
    EXPECT_EQ(config.current_char_cfg->popup_windows.size(), size_t(xirr_popup_manager_core::max_popups));
    EXPECT_TRUE(log.contains("Warning in xirr_popup_manager::create_window(), too many popup windows, ignoring "
                             "'name32'.\n"));
    // The huge size ends at the usable screen.
    fake_popup *p = manager->popup("name0");
    EXPECT_EQ(p->width, 1280);
    EXPECT_EQ(p->height, 1000);

    // Later connections add more names; the remembered list stays bounded.
    for (int round = 1; round < 5; round++) {
        // Each round destroys every popup first, so each new name is accepted and remembered. The
        // list in config still stops at char_config::max_popup_windows.
        manager->destroy_all();
        for (int i = 0; i < 40; i++)
            create("r" + std::to_string(round) + "n" + std::to_string(i) + "\nT\n1 1\nc\n");
    }
    EXPECT_EQ(config.current_char_cfg->popup_windows.size(), size_t(char_config::max_popup_windows));
}

TEST_F(popups, a_long_name_is_one_popup_under_its_stored_name)
{
    std::string name(5000, 'x');
    std::string record = name + "\nLong\n10 10\ncmd\n";
    // The 5000-character name is stored as its first 99 characters. Sending the same record again
    // then fails as a duplicate.
    ASSERT_TRUE(create(record));
    EXPECT_FALSE(create(record));
    EXPECT_EQ(manager->popup_count(), 1);
    EXPECT_EQ(config.current_char_cfg->popup_windows.size(), 1u);
    // The lookup cuts the asked-for name the same way, so 5000 or 99 x's find the popup but 98 do
    // not.
    EXPECT_NE(manager->find_display(name.c_str()), nullptr);
    EXPECT_NE(manager->find_display(std::string(99, 'x').c_str()), nullptr);
    EXPECT_EQ(manager->find_display(std::string(98, 'x').c_str()), nullptr);
    manager->toggle_number(1);
    EXPECT_EQ(host.sent[0], "sklwindow open " + std::string(99, 'x'));
}

TEST_F(popups, remembered_geometry_is_used_and_bounded)
{
    popup_window_position where;
    where.set_name("who");
    where.x = 300;
    where.y = 200;
    where.width = 400;
    where.height = 150;
    // Remembered pixel geometry overrides the record's "10 2" size; the 100000 values are cut to
    // the display.
    config.set_popup_position(where);
    where.set_name("huge");
    where.width = 100000;
    where.height = 100000;
    config.set_popup_position(where);
    create_named("who");
    create_named("huge");
    fake_popup *who = manager->popup("who");
    EXPECT_EQ(who->x, 300);
    EXPECT_EQ(who->y, 200);
    EXPECT_EQ(who->width, 400);
    EXPECT_EQ(who->height, 150);
    EXPECT_EQ(manager->popup("huge")->width, 1280);
    EXPECT_EQ(manager->popup("huge")->height, 1000);
}

TEST_F(popups, opening_puts_a_window_off_the_screen_back_at_48)
{
    // An x of -40 or 1240 is the first value moved, which is half of the 80-pixel width off either
    // side. A y below 0, or 980 and over, is moved; 980 is half of the 40-pixel height short of
    // 1000.
    struct {
        int x, y, want_x, want_y;
    } cases[] = {
        {100, -5, 100, 48},   {100, 0, 100, 0},     {100, 979, 100, 979}, {100, 980, 100, 48},
        {-39, 10, -39, 10},   {-40, 10, 48, 10},    {1239, 10, 1239, 10}, {1240, 10, 48, 10},
    };
    create_named("w");  // 80 pixels wide
    fake_popup *w = manager->popup("w");
    for (const auto &c : cases) {
        // Marking it hidden makes toggle_state open it, which is when the check runs.
        w->shown = false;
        w->x = c.x;
        w->y = c.y;
        manager->toggle_state(w);
        EXPECT_EQ(w->x, c.want_x) << c.x << "," << c.y;
        EXPECT_EQ(w->y, c.want_y) << c.x << "," << c.y;
    }
}

TEST_F(popups, disconnect_records_geometry_and_destroys_everything)
{
    create_named("who");
    create_named("map", "menuonly");
    fake_popup *who = manager->popup("who");
    who->x = 500;
    who->y = 400;
    who->width = 333;
    who->height = 222;
    // Before destroying the views, destroy_all writes each popup's current geometry into config.
    manager->destroy_all();
    EXPECT_EQ(manager->popup_count(), 0);
    EXPECT_TRUE(manager->live.empty());
    EXPECT_TRUE(manager->menu().shows_not_connected());
    EXPECT_EQ(manager->menu().count(), 0);
    EXPECT_FALSE(manager->menu().has_reset_entry());
    popup_window_position p = config.get_popup_position("who");
    EXPECT_EQ(p.x, 500);
    EXPECT_EQ(p.y, 400);
    EXPECT_EQ(p.width, 333);
    EXPECT_EQ(p.height, 222);
    // A menu-only popup also gets its geometry recorded: 10 columns * 8 = 80.
    EXPECT_EQ(config.get_popup_position("map").width, 10 * 8);
    EXPECT_EQ(manager->find_display("who"), nullptr);

    // The next connection's popup comes back where it was.
    create_named("who");
    EXPECT_EQ(manager->popup("who")->x, 500);
    EXPECT_EQ(manager->popup("who")->width, 333);
    // A new connection numbers menu ids from 6111 again.
    EXPECT_EQ(manager->menu().entries()[0].id, 6111);
}

TEST_F(popups, an_open_command_that_disconnects_leaves_nothing_behind)
{
    ASSERT_TRUE(create("bye\nBye\n10 10\n//disconnect\n"));
    // The open command destroys every popup while this toggle is still running; the test checks
    // that nothing outlives it.
    manager->toggle_number(1);
    EXPECT_EQ(host.sent, (std::vector<std::string>{"sklwindow open bye", "//disconnect"}));
    EXPECT_EQ(manager->popup_count(), 0);
    EXPECT_TRUE(manager->live.empty());
}

TEST_F(popups, reset_window_positions_brings_every_window_back_at_its_requested_size)
{
    create_named("who");
    create_named("map", "menuonly");
    for (const char *name : {"who", "map"}) {
        fake_popup *p = manager->popup(name);
        p->x = 900;
        p->y = 700;
        p->width = 50;
        p->height = 60;
    }
    // record_positions copies the windows' geometry into config, as destroy_all does.
    manager->record_positions();
    EXPECT_EQ(config.get_popup_position("who").x, 900);
    // Reset moves every popup to 48, 48 at its requested 80 x 40 size. Its remembered entry
    // returns to width 0, keeping columns 10.
    ASSERT_TRUE(manager->menu_command(popup_menu_model::reset_positions_id));
    for (const char *name : {"who", "map"}) {
        fake_popup *p = manager->popup(name);
        EXPECT_EQ(p->x, 48) << name;
        EXPECT_EQ(p->y, 48) << name;
        EXPECT_EQ(p->width, 80) << name;
        EXPECT_EQ(p->height, 40) << name;
        popup_window_position where = config.get_popup_position(name);
        EXPECT_EQ(where.x, 48);
        EXPECT_EQ(where.width, 0);
        EXPECT_EQ(where.columns, 10);
    }
}

TEST_F(popups, a_popup_whose_window_is_gone_is_not_toggled)
{
    create_named("who");
    fake_popup *who = manager->popup("who");
    who->window = false;
    log_tail log;
    // The call still reports that it handled number 1, but it sends nothing and logs the missing
    // target.
    EXPECT_TRUE(manager->toggle_number(1));
    EXPECT_TRUE(host.sent.empty());
    EXPECT_TRUE(log.contains("Error in xirr_popup_button::toggle_state(), no target?\n"));
    EXPECT_EQ(manager->find_display("who"), nullptr);
}

TEST_F(popups, the_bar_lays_out_newest_first_and_hides_menu_only_buttons)
{
    create_named("a");
    create_named("m", "menuonly");
    create_named("b");
    // Buttons start 4 pixels inside the rect, at 14, 504, with side 39, and each one sits 43
    // pixels (39 + 4) to the right of the one before. The menu-only button is never placed.
    manager->set_rect(10, 500, 600, 46);
    EXPECT_EQ(manager->popup("b")->bx, 14);
    EXPECT_EQ(manager->popup("b")->by, 504);
    EXPECT_EQ(manager->popup("b")->side, 39);
    EXPECT_EQ(manager->popup("a")->bx, 14 + 43);
    EXPECT_EQ(manager->popup("m")->bx, -1);
    manager->set_visible(false);
    EXPECT_FALSE(manager->popup("a")->button_shown);
    EXPECT_FALSE(manager->popup("b")->button_shown);
    // A popup made while the bar is hidden stays hidden.
    create_named("c");
    EXPECT_FALSE(manager->popup("c")->button_shown);
    // Showing the bar shows buttons made while it was hidden, but never menu-only ones.
    manager->set_visible(true);
    EXPECT_TRUE(manager->popup("c")->button_shown);
    EXPECT_FALSE(manager->popup("m")->button_shown);
    // Restyling also reaches menu-only buttons, though they are hidden.
    manager->restyle_buttons();
    EXPECT_EQ(manager->popup("m")->restyles, 1);
}

TEST_F(popups, popup_buttons_command_shows_hides_and_blinks_the_bar)
{
    create_named("a");
    create_named("m", "menuonly");
    config.set_popup_display(0);
    // "flash" turns the display setting on and flashes only buttons that sit on the bar.
    EXPECT_TRUE(manager->parse_cmd_popup_display("flash"));
    EXPECT_EQ(config.get_popup_display(), 1);
    EXPECT_EQ(manager->popup("a")->flashes, 1);
    EXPECT_EQ(manager->popup("m")->flashes, 0);
    EXPECT_TRUE(manager->parse_cmd_popup_display("disable"));
    EXPECT_EQ(config.get_popup_display(), 0);
    EXPECT_TRUE(manager->parse_cmd_popup_display("enable"));
    EXPECT_EQ(config.get_popup_display(), 1);
    log_tail log;
    // An unknown word returns false and logs the word it got.
    EXPECT_FALSE(manager->parse_cmd_popup_display("wiggle"));
    EXPECT_TRUE(log.contains("Error in xirr_mw::parse_cmd_popup_display(), bad command 'wiggle'.\n"));
}

TEST_F(popups, diverted_text_lands_in_the_named_display)
{
    create_named("who");
    create_named("m", "menuonly");
    EXPECT_EQ(manager->find_display("nobody"), nullptr);
    // Menu-only popups also have a display, which is the fake's own text core.
    xirr_ansi_display_core *d = manager->find_display("m");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d, &manager->popup("m")->text);
    manager->change_font(nullptr);
    EXPECT_EQ(manager->display_font(), nullptr);
}

// The panel windows over their models: visibility, reset and the group
// display's own height.
#include <wx/app.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <string>

#include "config/skiff_config.h"
#include "draw/draw_context.h"
#include "panels/xirr_group_display.h"
#include "panels/xirr_sky_bar.h"
#include "panels/xirr_status_bar.h"
#include "panels/xirr_status_display.h"
#include "tests/common/test_font.h"

namespace {

// Several yields let pending show, size and destroy events run before the test checks window
// state.
void pump()
{
    for (int i = 0; i < 5; i++)
        wxTheApp->Yield();
}

// n newline-terminated records with the same values, named Member0, Member1 and so on.
std::string payload_of(int members)
{
    std::string p;
    for (int i = 0; i < members; i++)
        p += "10 20 30 40 50 60 Member" + std::to_string(i) + "\n";
    return p;
}

// Each test gets a new 600 x 400 frame that is already shown, with both fonts of the draw context
// set to the 6 x 11 test font.
struct frame_fixture : testing::Test {
    wxFrame *frame = nullptr;
    test_font font{6, 11};
    draw_context looks;
    void SetUp() override
    {
        looks.label_font = &font;
        looks.key_font = &font;
        frame = new wxFrame(nullptr, wxID_ANY, "panels", wxPoint(0, 0), wxSize(600, 400));
        frame->Show();
        pump();
    }
    void TearDown() override
    {
        // Destroy only schedules the deletion. Pumping lets it run, and the panels created as the
        // frame's children go with it.
        frame->Destroy();
        pump();
    }
};

}  // namespace

// In the Left Bottom layout a growing list keeps the bottom edge in place;
// elsewhere the top stays.
TEST_F(frame_fixture, group_display_fits_its_height)
{
    xirr_group_display *group = new xirr_group_display(frame, SkiffConfig::instance(), looks, nullptr);
    int row = group->model().plain_height() + 1;  // 17 with the 11-pixel font
    group->place(2, 200, 160, 50);
    group->set_keep_bottom(true);
    group->group_record(payload_of(2).c_str(), static_cast<int>(payload_of(2).size()));
    // Two rows of 17 plus one pixel gives 35.
    EXPECT_EQ(group->GetClientSize().GetHeight(), 2 * row + 1);
    // With keep_bottom set, the bottom edge stays at 200 + 50 = 250 while the height changes.
    EXPECT_EQ(group->GetPosition().y + group->GetClientSize().GetHeight(), 250);
    // Whether the panel shows follows the group status setting in the config.
    EXPECT_EQ(group->IsShown(), SkiffConfig::instance().get_group_status_display() != 0);
    std::string three = payload_of(3);
    group->group_record(three.c_str(), static_cast<int>(three.size()));
    EXPECT_EQ(group->GetPosition().y + group->GetClientSize().GetHeight(), 250);
    group->set_keep_bottom(false);
    int top = group->GetPosition().y;
    group->group_record(payload_of(1).c_str(), static_cast<int>(payload_of(1).size()));
    // With keep_bottom cleared, shrinking to one member keeps the top in place.
    EXPECT_EQ(group->GetPosition().y, top);
    EXPECT_EQ(group->group_member_count(), 1);
    // An empty record clears the members and hides the panel.
    group->group_record("", 0);
    EXPECT_FALSE(group->IsShown());
    EXPECT_EQ(group->group_member_count(), 0);
}

TEST_F(frame_fixture, status_display_shows_with_any_bar_and_hides_on_reset)
{
    xirr_status_display *status = new xirr_status_display(frame, looks, nullptr);
    // The panel starts hidden. With only the enemy bar enabled, one enemyhp record is enough to
    // show it.
    EXPECT_FALSE(status->IsShown());
    status->place(0, 300, 600, 42);
    status->set_show_flags(false, false, true);
    status->enemyhp_record("50 a rat");
    EXPECT_TRUE(status->IsShown());
    status->hp_record("1 2 3 4 5 6");
    // The sixth value of an hp record is move_max.
    EXPECT_EQ(status->model().value(xirr_status_display_model::move_max), 6);
    // reset hides the panel and returns its values to -1. With every bar turned off,
    // update_visibility keeps it hidden.
    status->reset();
    EXPECT_FALSE(status->IsShown());
    EXPECT_EQ(status->model().value(xirr_status_display_model::hp), -1);
    status->set_show_flags(false, false, false);
    status->update_visibility();
    EXPECT_FALSE(status->IsShown());
}

TEST_F(frame_fixture, status_bar_places_its_sky_and_unlocks_on_a_click)
{
    bool locked = true;
    int unlocks = 0;
    // The first callback reports whether the bar is locked; the second counts unlocks and clears
    // the lock.
    xirr_status_bar *bar =
        new xirr_status_bar(frame, {[&] { return locked; }, [&] { unlocks++; locked = false; }}, SkiffConfig::instance(),
                            looks, nullptr);
    EXPECT_FALSE(bar->IsShown());
    bar->place(0, 350, 600, 21);
    bar->Show();
    const status_bar_layout &l = bar->model().layout();
    wxWindow *sky = bar->sky_bar();
    // The sky sits at (100, 1) and is 19 high, two less than the bar's 21.
    EXPECT_EQ(sky->GetPosition(), wxPoint(100, 1));
    EXPECT_EQ(sky->GetClientSize(), wxSize(l.sky_width, 19));
    bar->update_sky_display("011 3 720 12:00 pm");
    EXPECT_EQ(sky->GetToolTipText(), "You can see the overcast sky from here.");
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    // A press three pixels into the lock area unlocks once. The second press does nothing, because
    // the first callback now reports unlocked.
    press.m_x = l.lock_x + 3;
    press.m_y = 10;
    press.m_leftDown = true;
    bar->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(unlocks, 1);
    bar->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(unlocks, 1);  // no longer locked
    // reset hides the bar and clears its ping history.
    bar->reset();
    EXPECT_FALSE(bar->IsShown());
    EXPECT_EQ(bar->model().ping_count(), 0);
}

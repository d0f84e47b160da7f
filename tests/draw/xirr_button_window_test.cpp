/*
 * Tests xirr_button inside a real wxFrame, driving it with mouse events sent straight to its event
 * handler. The fixture builds the theme tables and styles a draw_context red with a test font. It
 * also installs a click-sound hook that counts calls, places a labelled 60x24 button, and binds
 * wxEVT_BUTTON to record the click count, id and source object. pump yields to the application so
 * that queued events, such as a click, reach the bound handler. The tests cover press and release
 * states, a disabled button, toggle mode, the hover reset on show, image regeneration, the blink
 * animation, and buttons drawing from separate contexts.
 */
#include <wx/app.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <string>

#include "draw/draw_context.h"
#include "draw/themes.h"
#include "draw/xirr_animated.h"
#include "draw/xirr_button.h"
#include "tests/common/test_font.h"

namespace {

// Counts calls to the click-sound hook; SetUp zeroes it so every test starts from no ticks.
int ticks_played = 0;
void count_tick() { ticks_played++; }

class button_window_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables are built before the context is switched to red, the theme whose lit face the
        // image test reads back from button_themes.
        build_theme_tables();
        switch_button_theme(looks, theme_value_red);
        looks.label_font = &font;
        looks.key_font = &font;
        // Installed before the button exists so every sound it plays bumps ticks_played; TearDown
        // clears it before the frame goes away.
        button_click_sound_hook = count_tick;
        ticks_played = 0;
        frame = new wxFrame(nullptr, wxID_ANY, "buttons", wxDefaultPosition, wxSize(300, 200));
        frame->Show();
        button = new xirr_button(frame, wxID_ANY, looks);
        button->place(10, 10, 60, 24);
        button->set_label("North");
        // Records what each delivered click carried, so tests can tell whether a click arrived and
        // from which window.
        button->Bind(wxEVT_BUTTON, [this](wxCommandEvent &e) {
            clicks++;
            last_id = e.GetId();
            last_object = e.GetEventObject();
        });
        // Lets the window creation, show and placement events settle before the test body runs.
        pump();
    }
    void TearDown() override
    {
        button_click_sound_hook = nullptr;
        frame->Destroy();
        pump();
    }
    void pump()
    {
        // Five yield rounds, so that events posted while one round is handled still get delivered
        // by a later round.
        for (int i = 0; i < 5; i++)
            wxTheApp->Yield(true);
    }
    void mouse(wxEventType type)
    {
        // The event carries no position, and ProcessEvent handles it at once, without any round
        // trip through the window system.
        wxMouseEvent e(type);
        e.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(e);
    }

    test_font font;
    draw_context looks;
    wxFrame *frame = nullptr;
    xirr_button *button = nullptr;
    int clicks = 0;
    int last_id = -1;
    wxObject *last_object = nullptr;
};

} // namespace

TEST_F(button_window_test, press_queues_one_click_from_the_button_with_id_0)
{
    // Entering first makes the final hover check meaningful, since release keeps the hover that
    // entry set.
    mouse(wxEVT_ENTER_WINDOW);
    mouse(wxEVT_LEFT_DOWN);
    // The click is queued, not handled inside the mouse handler.
    EXPECT_EQ(clicks, 0);
    // The sound plays during the press itself, while the click waits in the queue.
    EXPECT_EQ(ticks_played, 1);
    EXPECT_EQ(button->get_button_state(), button_pressed);
    pump();
    EXPECT_EQ(clicks, 1);
    // The click carries id 0, not the id wxID_ANY gave the window.
    EXPECT_EQ(last_id, 0);
    EXPECT_EQ(last_object, button);
    mouse(wxEVT_LEFT_UP);
    pump();
    // The release neither adds a second click nor leaves the button pressed.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->get_button_state(), button_normal);
    EXPECT_EQ(button->get_hover(), 1);
}

TEST_F(button_window_test, disabled_button_ignores_the_mouse)
{
    button->set_enabled(false);
    // Every kind of mouse event is sent, so that none of them may change hover, sound, click count
    // or state while disabled.
    for (wxEventType t : {wxEVT_ENTER_WINDOW, wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_LEFT_UP,
                          wxEVT_LEAVE_WINDOW})
        mouse(t);
    pump();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ticks_played, 0);
    EXPECT_EQ(button->get_hover(), 0);
    EXPECT_EQ(button->get_button_state(), button_disabled);
}

TEST_F(button_window_test, toggle_button_flips_on_a_right_press)
{
    button->set_toggle_mode(true);
    mouse(wxEVT_RIGHT_DOWN);
    mouse(wxEVT_RIGHT_UP);
    // Read before any pump: the right press flips the toggle state at once.
    EXPECT_EQ(button->get_button_state(), button_pressed);
    mouse(wxEVT_LEFT_DOWN);
    pump();
    EXPECT_EQ(button->get_button_state(), button_normal);
    // Two clicks and two sounds: the right press and the left press each produce one, and the left
    // press flips the toggle back to normal.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ticks_played, 2);
}

TEST_F(button_window_test, showing_again_never_starts_in_the_hover_look)
{
    mouse(wxEVT_ENTER_WINDOW);
    EXPECT_EQ(button->get_hover(), 1);
    // Hiding and showing again resets hover to 0 even though no leave event was sent.
    button->Show(false);
    button->Show(true);
    EXPECT_EQ(button->get_hover(), 0);
}

TEST_F(button_window_test, images_follow_size_label_and_theme)
{
    const xirr_image_button_model &m = button->get_model();
    // The normal image takes the 60x24 size from SetUp's place call.
    EXPECT_EQ(m.normal_image.GetWidth(), 60);
    EXPECT_EQ(m.normal_image.GetHeight(), 24);
    // Pixel (30,3), near the top middle, shows the red theme's lit face.
    EXPECT_EQ(m.normal_image.GetPixel(30, 3), (*button_themes[theme_red])[theme_lit_face]);
    // Placing at a new size regenerates the images without an explicit rebuild.
    button->place(10, 10, 40, 30);
    EXPECT_EQ(m.disabled_image.GetWidth(), 40);
    EXPECT_EQ(m.disabled_image.GetHeight(), 30);
    switch_button_theme(looks, theme_value_grey);
    // After the context's theme changes, rebuild_images is called before the grey face is checked.
    button->rebuild_images();
    EXPECT_EQ(m.normal_image.GetPixel(20, 3), (*button_themes[theme_grey])[theme_lit_face]);
    // set_lit redraws the normal image with the unlit face, without a rebuild call.
    button->set_lit(false);
    EXPECT_EQ(m.normal_image.GetPixel(20, 3), (*button_themes[theme_grey])[theme_unlit_face]);
    std::string big(500, 'x');
    button->set_label(big.c_str());
    // A 500-character label is kept as its first 400 characters.
    EXPECT_EQ(std::string(button->get_label()).size(), 400u);
    // A null label reads back as an empty string.
    button->set_label(nullptr);
    EXPECT_STREQ(button->get_label(), "");
}

TEST_F(button_window_test, blink_draws_the_frame_and_leaves_the_animation_list)
{
    button->set_enabled(true);
    button->flash_button();
    EXPECT_TRUE(button->is_animating());
    // Right after flash_button, the top-edge pixel (30,0) of the backing surface is black.
    EXPECT_EQ(button->backing_surface.GetPixel(30, 0), color_black);
    // 10 ticks of 20 ms, 200 ms in all, bring that pixel to white.
    for (int tick = 0; tick < 10; tick++)
        run_animations(20);
    EXPECT_EQ(button->backing_surface.GetPixel(30, 0), color_white);
    // A further 150 ticks, 3000 ms, end the blink; the button leaves the animation list and its
    // surface matches the normal image again.
    for (int tick = 0; tick < 15 * 10; tick++)
        run_animations(20);
    EXPECT_FALSE(button->is_animating());
    EXPECT_EQ(button->backing_surface.GetPixel(30, 0), button->get_model().normal_image.GetPixel(30, 0));
}

// Two buttons side by side, each with its own drawing context: each draws
// in its own theme, and a theme switched in one context restyles only the
// button that draws with it.
TEST_F(button_window_test, two_buttons_with_two_contexts_draw_in_their_own_themes)
{
    // A second context, set to grey, that only the second button draws with.
    draw_context grey;
    switch_button_theme(grey, theme_value_grey);
    grey.label_font = &font;
    auto *other = new xirr_button(frame, wxID_ANY, grey);
    other->place(80, 10, 60, 24);
    other->set_label("North");
    pump();
    button->redraw_now();
    other->redraw_now();
    // Red's lit face reads (80,0,0) and grey's reads (80,80,80), both in the images and on the
    // backing surfaces after redraw_now.
    EXPECT_EQ(button->get_model().normal_image.GetPixel(30, 3), rgb_color(80, 0, 0));
    EXPECT_EQ(other->get_model().normal_image.GetPixel(30, 3), rgb_color(80, 80, 80));
    EXPECT_EQ(button->backing_surface.GetPixel(30, 3), rgb_color(80, 0, 0));
    EXPECT_EQ(other->backing_surface.GetPixel(30, 3), rgb_color(80, 80, 80));

    // Only the grey context changes to blue, so after rebuilding, the first button stays red and
    // only the second turns blue.
    switch_button_theme(grey, theme_value_blue);
    button->rebuild_images();
    other->rebuild_images();
    EXPECT_EQ(button->get_model().normal_image.GetPixel(30, 3), rgb_color(80, 0, 0));
    EXPECT_EQ(other->get_model().normal_image.GetPixel(30, 3), rgb_color(0, 0, 80));
    other->Destroy();
    pump();
}

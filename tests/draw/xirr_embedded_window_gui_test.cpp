/*
 * Checks xirr_embedded_window, xirr_frame and the surface-transfer helpers against pixels read
 * back from the real screen. Small helpers pump events, read one screen pixel through grab_screen,
 * and poll until a pixel shows an expected colour. probe_panel fills its backing surface with a
 * body colour and a small white rectangle, logs each relayout with its flag, and counts repaints.
 * panel_fixture puts the panel inside a blue holder window in a 300x200 frame, so the pixels
 * around the panel are known to be blue. Further tests blit xirr_bitmap surfaces through
 * surface_upload into window and memory contexts, and round-trip surfaces through PNG bytes,
 * wxImage and wxBitmap.
 */
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/surface_transfer.h"
#include "draw/xirr_embedded_window.h"
#include "draw/xirr_focus_hand_off.h"
#include "draw/xirr_frame.h"
#include "support/debug_log.h"
#include "tests/common/screen_grab.h"

namespace {

void pump()
{
    for (int i = 0; i < 5; i++)
        wxTheApp->Yield();
}

// What the X server shows at (x, y) of the window's client area.
rgb_color screen_pixel(wxWindow *w, int x, int y)
{
    // grab_screen reads screen coordinates, so the client point is translated first.
    wxPoint p = w->ClientToScreen(wxPoint(x, y));
    std::vector<unsigned char> rgb;
    // A failed grab returns (-1,-1,-1), which none of the expected colours use, so it reads as a
    // mismatch.
    if (!grab_screen(p.x, p.y, 1, 1, rgb))
        return rgb_color(-1, -1, -1);
    return rgb_color(rgb[0], rgb[1], rgb[2]);
}

// Waits (pumping events) until the screen shows c at (x, y) of w.
bool screen_shows(wxWindow *w, int x, int y, const rgb_color &c)
{
    // Up to 20 tries with a 20 ms sleep between them, so the display has roughly 400 ms plus event
    // pumping to catch up before this gives up.
    for (int i = 0; i < 20; i++) {
        pump();
        if (screen_pixel(w, x, y) == c)
            return true;
        wxMilliSleep(20);
    }
    return false;
}

class probe_panel : public xirr_embedded_window {
public:
    explicit probe_panel(wxWindow *parent) : xirr_embedded_window(parent, wxID_ANY, "probe panel")
    {
    }
    // Each call appends its flag as text, so a test can compare a whole call sequence with one
    // string.
    void relayout(bool recreated) override { log += recreated ? "relayout(true) " : "relayout(false) "; }
    void repaint_internal(xirr_bitmap &surface) override
    {
        repaints++;
        // Repaints must draw into the panel's own backing surface.
        EXPECT_EQ(&surface, &backing_surface);
        surface.Clear(body);
        // The tests expect white at (3,4) and (4,5) and the body colour at (5,5), so the white
        // area spans x 3–4 and y 4–5.
        surface.DrawFilledRectangle(3, 4, 4, 5, color_white);
    }
    bool animation_callback(int elapsed_ms) override { return false; }
    // Exposes hand_off_focus so the focus test can install a fake receiver.
    void enable_focus_hand_off(xirr_focus_hand_off *to) { hand_off_focus(to); }

    // Tests overwrite this to tell a fresh paint from an old one.
    rgb_color body = rgb_color(200, 10, 30);
    int repaints = 0;
    std::string log;
};

struct panel_fixture : testing::Test {
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "panel test", wxPoint(0, 0), wxSize(300, 200));
        // A frame stretches a sole child over its client area: the panel
        // lives in a holder, as panels live among many in the main frame.
        holder = new wxWindow(frame, wxID_ANY);
        // Blue marks every holder pixel the panel does not cover.
        holder->SetBackgroundColour(wxColour(0, 0, 255));
        // The panel is created before Show, so it starts at its default size.
        panel = new probe_panel(holder);
        frame->Show();
        pump();
    }
    void TearDown() override
    {
        frame->Destroy();
        pump();
    }
    wxFrame *frame = nullptr;
    wxWindow *holder = nullptr;
    probe_panel *panel = nullptr;
};

}  // namespace

TEST_F(panel_fixture, starts_at_20_by_20_without_border_and_with_its_name)
{
    EXPECT_EQ(panel->GetName(), "probe panel");
    EXPECT_EQ(panel->GetClientSize(), wxSize(20, 20));
    EXPECT_EQ(panel->backing_surface.GetWidth(), 20);
    EXPECT_EQ(panel->backing_surface.GetHeight(), 20);
    // A new panel has no flash steps pending; each step lasts 200 ms.
    EXPECT_EQ(panel->flash_ticker.steps_left(), 0);
    EXPECT_EQ(panel->flash_ticker.step_ms(), 200);
    EXPECT_TRUE(panel->HasFlag(wxBORDER_NONE));
}

TEST_F(panel_fixture, paints_its_surface_to_the_screen)
{
    // In holder coordinates the panel covers x 10–49 and y 20–49.
    panel->place(10, 20, 40, 30);
    panel->Refresh();
    // Waits for the first paint before the single large grab below.
    ASSERT_TRUE(screen_shows(panel, 0, 0, rgb_color(200, 10, 30)));
    // One grab of the holder around the panel: the frame's own background
    // shows around the panel's exact pixels.
    wxPoint origin = holder->ClientToScreen(wxPoint(0, 0));
    std::vector<unsigned char> rgb;
    // 60 by 60 pixels, 3 bytes each, row by row, so pixel (x,y) starts at byte (y*60+x)*3.
    ASSERT_TRUE(grab_screen(origin.x, origin.y, 60, 60, rgb));
    auto at = [&](int x, int y) {
        const unsigned char *p = &rgb[(y * 60 + x) * 3];
        return rgb_color(p[0], p[1], p[2]);
    };
    const rgb_color body(200, 10, 30), blue(0, 0, 255);
    EXPECT_EQ(at(10, 20), body);
    EXPECT_EQ(at(49, 49), body);
    // The white rectangle at panel (3,4)–(4,5) lands at holder (13,24)–(14,25).
    EXPECT_EQ(at(13, 24), color_white);
    EXPECT_EQ(at(14, 25), color_white);
    EXPECT_EQ(at(15, 25), body);
    // Each blue probe lies one pixel outside an edge of the panel.
    EXPECT_EQ(at(9, 20), blue);
    EXPECT_EQ(at(10, 19), blue);
    EXPECT_EQ(at(50, 49), blue);
    EXPECT_EQ(at(49, 50), blue);
    EXPECT_GT(panel->repaints, 0);

    // redraw_now shows a state change at once, without waiting for events.
    panel->body = rgb_color(20, 220, 120);
    int before = panel->repaints;
    // redraw_now repaints exactly once, and the screen shows the new colour with no pump in
    // between.
    panel->redraw_now();
    EXPECT_EQ(panel->repaints, before + 1);
    EXPECT_EQ(screen_pixel(panel, 20, 20), rgb_color(20, 220, 120));
}

// A panel that redraws itself at once (a blink step) leaves the windows
// inside it as they were: they get no paint event to mend them afterwards.
TEST_F(panel_fixture, redraw_now_leaves_the_child_windows_pixels)
{
    panel->place(0, 0, 60, 60);
    // A child panel at (10,10) of size 30x30 inside the parent, painted green.
    auto *child = new probe_panel(panel);
    child->body = rgb_color(10, 200, 40);
    child->place(10, 10, 30, 30);
    panel->Refresh();
    // Both windows must be fully painted before the reference grab.
    ASSERT_TRUE(screen_shows(child, 5, 5, rgb_color(10, 200, 40)));
    ASSERT_TRUE(screen_shows(panel, 2, 2, rgb_color(200, 10, 30)));
    wxPoint origin = panel->ClientToScreen(wxPoint(0, 0));
    std::vector<unsigned char> before, after;
    ASSERT_TRUE(grab_screen(origin.x, origin.y, 60, 60, before));

    for (int i = 0; i < 3; i++)
        panel->redraw_now();
    pump();
    ASSERT_TRUE(grab_screen(origin.x, origin.y, 60, 60, after));
    // Byte-for-byte the same, so the three immediate redraws of the parent did not paint over the
    // child.
    EXPECT_TRUE(before == after);
    EXPECT_EQ(screen_pixel(child, 5, 5), rgb_color(10, 200, 40));
    EXPECT_EQ(screen_pixel(child, 3, 4), color_white);
    EXPECT_EQ(screen_pixel(panel, 2, 2), rgb_color(200, 10, 30));
}

TEST_F(panel_fixture, place_and_resize_clamp_and_recreate_only_on_a_new_size)
{
    // A width of 0 and a height of -3 are raised to 1x1; the size change recreates the surface,
    // which logs relayout(true).
    panel->place(5, 6, 0, -3);
    EXPECT_EQ(panel->log, "relayout(true) ");
    EXPECT_EQ(panel->GetClientSize(), wxSize(1, 1));
    EXPECT_EQ(panel->GetPosition(), wxPoint(5, 6));
    EXPECT_EQ(panel->backing_surface.GetWidth(), 1);
    EXPECT_EQ(panel->backing_surface.GetHeight(), 1);

    panel->log.clear();
    panel->place(7, 8, 50, 40);
    // The pixel buffer of the 50x40 surface is kept to show that a move at the same size reuses
    // it.
    const unsigned char *pixels = panel->backing_surface.pixels();
    panel->place(9, 10, 50, 40);
    // A pure move logs relayout(false) and keeps the same buffer.
    EXPECT_EQ(panel->log, "relayout(true) relayout(false) ");
    EXPECT_EQ(panel->backing_surface.pixels(), pixels);
    EXPECT_EQ(panel->GetPosition(), wxPoint(9, 10));

    panel->log.clear();
    // resize changes only the size, so the position stays at (9,10).
    panel->resize(60, 20);
    EXPECT_EQ(panel->log, "relayout(true) ");
    EXPECT_EQ(panel->GetPosition(), wxPoint(9, 10));
    EXPECT_EQ(panel->GetClientSize(), wxSize(60, 20));
    EXPECT_EQ(panel->backing_surface.GetWidth(), 60);
    // Non-positive sizes clamp to 1x1 here as well.
    panel->resize(-5, 0);
    EXPECT_EQ(panel->GetClientSize(), wxSize(1, 1));
    EXPECT_EQ(panel->GetPosition(), wxPoint(9, 10));

    panel->log.clear();
    // Forces relayout(true) even though the size is unchanged.
    panel->force_relayout();
    EXPECT_EQ(panel->log, "relayout(true) ");
}

TEST_F(panel_fixture, hidden_panel_neither_redraws_nor_paints)
{
    panel->place(0, 0, 30, 30);
    pump();
    panel->Hide();
    pump();
    int before = panel->repaints;
    // None of redraw_now, Refresh and Update repaints a hidden panel.
    panel->redraw_now();
    panel->Refresh();
    panel->Update();
    pump();
    EXPECT_EQ(panel->repaints, before);
}

TEST_F(panel_fixture, destroying_a_listed_panel_leaves_the_animation_list)
{
    int before = animation_list_length();
    // start_animation adds the panel to the animation list, which grows by one.
    panel->start_animation();
    EXPECT_EQ(animation_list_length(), before + 1);
    delete panel;
    // Deleting the panel takes it back off the list; run_animations then runs over the shortened
    // list.
    EXPECT_EQ(animation_list_length(), before);
    run_animations(20);
}

namespace {

// Records which window asked for the hand-off and answers with whatever the test has set.
struct fake_hand_off : xirr_focus_hand_off {
    bool answer = true;
    wxWindow *asked = nullptr;
    bool transfer_focus_main(wxWindow *w) override
    {
        asked = w;
        return answer;
    }
    void transfer_focus_main() override {}
};

}  // namespace

TEST_F(panel_fixture, focus_is_handed_to_the_input_line_when_asked_for)
{
    fake_hand_off hand_off;
    panel->enable_focus_hand_off(&hand_off);
    // Both answers go through the same window: true means the hand-off is consumed, false means
    // the event is skipped on to the toolkit.
    for (bool answer : {true, false}) {
        hand_off.answer = answer;
        hand_off.asked = nullptr;
        wxFocusEvent focus(wxEVT_SET_FOCUS, panel->GetId());
        focus.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(focus);
        EXPECT_EQ(hand_off.asked, panel);
        // Handed on: consumed; otherwise the toolkit gets it.
        EXPECT_EQ(focus.GetSkipped(), !answer);
    }
}

TEST(xirr_frame, name_and_parent_check)
{
    wxFrame *main = new wxFrame(nullptr, wxID_ANY, "main");
    {
        // The main frame is the application's top window.
        wxTheApp->SetTopWindow(main);
        // Only a frame with wxFRAME_FLOAT_ON_PARENT and no parent prints the warning; with the
        // main frame as parent, or without the float style, nothing is printed.
        struct { wxWindow *parent; long style; const char *log; } cases[] = {
            {main, wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, ""},
            {nullptr, wxDEFAULT_FRAME_STYLE, ""},
            {nullptr, wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT,
             "Warning in xirr_frame() - frame created without main window as parent.\n"},
        };
        for (const auto &c : cases) {
            // stdout is captured around each construction so the printed warning can be compared
            // exactly.
            testing::internal::CaptureStdout();
            xirr_frame *f = new xirr_frame(c.parent, wxID_ANY, "Caf\xe9", wxDefaultPosition,
                                           wxDefaultSize, c.style);
            EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log);
            // The window name is "xirr frame " followed by the title.
            EXPECT_EQ(f->GetName(), wxString("xirr frame ") + wxString("Caf\xe9"));
            f->Destroy();
        }
        // The top window is cleared before the main frame is destroyed.
        wxTheApp->SetTopWindow(nullptr);
    }
    main->Destroy();
    pump();
}

TEST(surface_transfer, reused_upload_bitmap_draws_the_new_pixels)
{
    xirr_bitmap a(4, 4), b(4, 4);
    a.Clear(color_red);
    b.Clear(color_green);
    wxBitmap up;
    wxBitmap target(4, 4, 24);
    // One wxBitmap is uploaded into three times (a, b, a), and each draw must show the current
    // source, not an earlier one.
    for (const xirr_bitmap *s : {&a, &b, &a}) {
        ASSERT_TRUE(upload_surface(*s, up));
        {
            // The DC is scoped so it releases target before ConvertToImage reads it.
            wxMemoryDC dc(target);
            dc.DrawBitmap(up, 0, 0, false);
        }
        wxImage img = target.ConvertToImage();
        EXPECT_EQ(rgb_color(img.GetRed(1, 1), img.GetGreen(1, 1), img.GetBlue(1, 1)), s->GetPixel(1, 1));
    }
}

// A window's context draws through one kept image: only the clip is drawn,
// at the right place, and a different surface through the same upload is
// converted even when the caller says nothing changed.
TEST_F(panel_fixture, blit_through_a_window_context_draws_only_its_clip)
{
    // With the panel hidden, every holder pixel the blit leaves alone stays blue.
    panel->Hide();
    pump();
    ASSERT_TRUE(screen_shows(holder, 12, 12, rgb_color(0, 0, 255)));
    xirr_bitmap a(40, 30), b(40, 30);
    a.Clear(rgb_color(200, 10, 30));
    a.SetPixel(8, 6, rgb_color(1, 2, 3));
    b.Clear(rgb_color(20, 220, 120));
    surface_upload up;
    {
        wxClientDC dc(holder);
        // The clip covers x 10–14 and y 10–12; surface a drawn at (5,5) puts its odd pixel (8,6)
        // at (13,11).
        dc.SetClippingRegion(10, 10, 5, 3);
        ASSERT_TRUE(blit_surface(dc, a, 5, 5, up));
    }
    ASSERT_TRUE(screen_shows(holder, 12, 11, rgb_color(200, 10, 30)));
    const struct {
        int x, y;
        rgb_color c;
    } after_a[] = {
        {10, 10, rgb_color(200, 10, 30)}, {13, 11, rgb_color(1, 2, 3)},   {14, 12, rgb_color(200, 10, 30)},
        {9, 10, rgb_color(0, 0, 255)},    {15, 12, rgb_color(0, 0, 255)}, {12, 13, rgb_color(0, 0, 255)},
        {5, 5, rgb_color(0, 0, 255)},
    };
    for (const auto &p : after_a)
        EXPECT_EQ(screen_pixel(holder, p.x, p.y), p.c) << p.x << "," << p.y;
    {
        wxClientDC dc(holder);
        // A different surface through the same upload with the last argument false; b still covers
        // (5,5)–(44,34), one 40x30 block.
        ASSERT_TRUE(blit_surface(dc, b, 5, 5, up, false));
    }
    ASSERT_TRUE(screen_shows(holder, 5, 5, rgb_color(20, 220, 120)));
    EXPECT_EQ(screen_pixel(holder, 15, 15), rgb_color(20, 220, 120));
    EXPECT_EQ(screen_pixel(holder, 44, 34), rgb_color(20, 220, 120));
    EXPECT_EQ(screen_pixel(holder, 45, 34), rgb_color(0, 0, 255));
    EXPECT_EQ(screen_pixel(holder, 44, 35), rgb_color(0, 0, 255));
}

// A part of a surface goes where it lies in the surface and nowhere else;
// its upload is converted again when the caller asks for another part.
TEST_F(panel_fixture, blit_of_an_area_draws_that_part_in_place)
{
    panel->Hide();
    pump();
    ASSERT_TRUE(screen_shows(holder, 12, 12, rgb_color(0, 0, 255)));
    xirr_bitmap a(40, 30);
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 40; x++)
            a.SetPixel(x, y, rgb_color(x * 5, y * 7, 99));
    // Maps holder coordinates to surface coordinates, given the origin at (5,5).
    auto of_a = [&](int x, int y) { return a.GetPixel(x - 5, y - 5); };
    const rgb_color blue(0, 0, 255);
    surface_upload up;
    {
        wxClientDC dc(holder);
        dc.SetClippingRegion(12, 10, 3, 3);
        // The area (6,4) of size 10x8 lands at holder x 11–20 and y 9–16, but the clip allows only
        // x 12–14 and y 10–12.
        ASSERT_TRUE(blit_surface_area(dc, a, wxRect(6, 4, 10, 8), 5, 5, up));
    }
    ASSERT_TRUE(screen_shows(holder, 12, 10, of_a(12, 10)));
    EXPECT_EQ(screen_pixel(holder, 14, 12), of_a(14, 12));
    EXPECT_EQ(screen_pixel(holder, 11, 10), blue);
    EXPECT_EQ(screen_pixel(holder, 15, 12), blue);
    {
        wxClientDC dc(holder);
        // The same area without a clip fills x 11–20 and y 9–16; the false probes lie one pixel
        // outside each edge, or well away.
        ASSERT_TRUE(blit_surface_area(dc, a, wxRect(6, 4, 10, 8), 5, 5, up, false));
    }
    ASSERT_TRUE(screen_shows(holder, 11, 9, of_a(11, 9)));
    const struct {
        int x, y;
        bool inside;
    } points[] = {{11, 9, true}, {20, 16, true}, {16, 12, true}, {10, 9, false}, {21, 9, false},
                  {11, 8, false}, {11, 17, false}, {25, 25, false}};
    for (const auto &p : points)
        EXPECT_EQ(screen_pixel(holder, p.x, p.y), p.inside ? of_a(p.x, p.y) : blue) << p.x << "," << p.y;
    {
        wxClientDC dc(holder);
        // A different area converts again despite the false flag: surface (20,20) lands at holder
        // 25–29, and the earlier area stays on screen.
        ASSERT_TRUE(blit_surface_area(dc, a, wxRect(20, 20, 5, 5), 5, 5, up, false));
    }
    ASSERT_TRUE(screen_shows(holder, 25, 25, of_a(25, 25)));
    EXPECT_EQ(screen_pixel(holder, 29, 29), of_a(29, 29));
    EXPECT_EQ(screen_pixel(holder, 30, 29), blue);
    EXPECT_EQ(screen_pixel(holder, 20, 16), of_a(20, 16));
}

// A memory context (no window behind it) still gets the pixels.
TEST(surface_transfer, blit_into_a_memory_context_keeps_exact_colours)
{
    xirr_bitmap s(6, 5);
    s.Clear(rgb_color(9, 130, 251));
    s.SetPixel(4, 3, rgb_color(255, 0, 1));
    wxBitmap target(8, 8, 24);
    surface_upload up;
    {
        wxMemoryDC dc(target);
        // A black background marks every pixel the blit does not reach.
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        // Surface s at (1,2) covers x 1–6 and y 2–6, so its pixel (4,3) lands at (5,5).
        ASSERT_TRUE(blit_surface(dc, s, 1, 2, up));
    }
    wxImage img = target.ConvertToImage();
    auto at = [&](int x, int y) { return rgb_color(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)); };
    EXPECT_EQ(at(1, 2), rgb_color(9, 130, 251));
    EXPECT_EQ(at(5, 5), rgb_color(255, 0, 1));
    EXPECT_EQ(at(6, 6), rgb_color(9, 130, 251));
    EXPECT_EQ(at(0, 2), rgb_color(0, 0, 0));
    EXPECT_EQ(at(7, 7), rgb_color(0, 0, 0));
}

TEST(surface_transfer, png_and_image_round_trip_keep_pixels_and_alpha)
{
    wxImage img(3, 2);
    img.SetRGB(0, 0, 10, 20, 30);
    img.SetRGB(2, 1, 250, 128, 0);
    // InitAlpha makes every pixel opaque, so only (0,0) gets a partial alpha of 77.
    img.InitAlpha();
    img.SetAlpha(0, 0, 77);
    wxMemoryOutputStream out;
    ASSERT_TRUE(img.SaveFile(out, wxBITMAP_TYPE_PNG));
    // The encoded PNG is copied into a byte string to feed surface_from_png.
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(&bytes[0], bytes.size());

    xirr_bitmap s;
    ASSERT_TRUE(surface_from_png((const unsigned char *)bytes.data(), bytes.size(), s));
    EXPECT_EQ(s.GetWidth(), 3);
    EXPECT_EQ(s.GetPixel(0, 0), rgb_color(10, 20, 30));
    EXPECT_EQ(s.GetAlpha(0, 0), 77);
    // A pixel that was never given an alpha reads back as fully opaque, 255.
    EXPECT_EQ(s.GetAlpha(1, 0), 255);
    EXPECT_EQ(s.GetPixel(2, 1), rgb_color(250, 128, 0));

    wxImage back;
    ASSERT_TRUE(surface_to_image(s, back));
    EXPECT_EQ(back.GetRed(2, 1), 250);
    EXPECT_EQ(back.GetGreen(0, 0), 20);

    xirr_bitmap untouched(2, 2);
    const unsigned char junk[] = {1, 2, 3, 4, 5};
    // Bytes that are not a PNG, and a null pointer with zero length, both fail.
    EXPECT_FALSE(surface_from_png(junk, sizeof junk, untouched));
    EXPECT_FALSE(surface_from_png(nullptr, 0, untouched));

    // Uploading for a blit keeps the exact colours.
    wxBitmap up;
    ASSERT_TRUE(upload_surface(s, up));
    wxImage shown = up.ConvertToImage();
    EXPECT_EQ(shown.GetRed(2, 1), 250);
    EXPECT_EQ(shown.GetGreen(2, 1), 128);
    EXPECT_EQ(shown.GetBlue(0, 0), 30);
}

/*
 * Tests the popups that xirr_popup_manager builds on a real wxWidgets frame. Each popup is created
 * from a newline-separated definition payload, and the tests check the toolbar button and the
 * hidden child frame it controls. Button, close and mouse events are driven by hand, and pump()
 * runs the event loop so that showing, hiding and deferred destruction take effect before the
 * checks. recording_host stands in for the frame services and keeps every command sent and every
 * text picked, so the tests can assert on them. SetUp makes the frame the top window before it
 * builds the manager, and TearDown resets the manager before it destroys the frame.
 */
#include <wx/app.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/skiff_config.h"
#include "draw/draw_context.h"
#include "draw/themes.h"
#include "panels/xirr_popup_button.h"
#include "panels/xirr_popup_host.h"
#include "panels/xirr_popup_manager.h"
#include "panels/xirr_popup_window.h"
#include "tests/common/log_tail.h"
#include "tests/common/null_frame_services.h"
#include "tests/common/scoped_char_config.h"
#include "tests/common/test_font.h"
#include "text/xirr_ansi_display.h"
#include "text/xirr_mouse_event.h"
#include "text/xirr_textctrl_core.h"

namespace {

// Serves as both the frame services and the focus hand-off. Clipboard and URL calls land in picked
// with a prefix that tells them apart, command lines land in sent, and focus transfers do nothing.
struct recording_host : null_frame_services, xirr_focus_hand_off {
    std::vector<std::string> sent;
    std::vector<std::string> picked;
    void set_clipboard_data(const char *text) override { picked.push_back(std::string("selection: ") + text); }
    void open_url(const char *url) override { picked.push_back(std::string("url: ") + url); }
    void process_command_line(const char *text, bool) override { sent.push_back(text); }
    void transfer_focus_main() override {}
    bool transfer_focus_main(wxWindow *) override { return false; }
    xirr_popup_host links()
    {
        // The host is passed once for each interface, plus a screen-size callback that always
        // reports 1280 x 1024.
        return {*this, *this, [](int *w, int *h) { *w = 1280, *h = 1024; }};
    }
};

std::string to_bytes(const wxString &s)
{
    // ISO-8859-1 maps each character up to 255 to one byte, so titles compare as plain byte
    // strings.
    return std::string(s.mb_str(wxConvISO8859_1));
}

class popup_window_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        build_theme_tables();
        switch_button_theme(looks, theme_value_blue);
        looks.label_font = &font;
        looks.key_font = &font;
        frame = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(900, 400));
        // The popups float on the main frame, the application's top window.
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        manager.reset(new xirr_popup_manager(frame, host.links(), SkiffConfig::instance(), looks, text));
        manager->change_font(&font);
        // Puts the button bar at y 300 with a height of 46, so the first test expects a 39 x 39
        // button at y 304.
        manager->set_rect(0, 300, 800, 46);
        pump();
    }
    void TearDown() override
    {
        manager.reset();
        frame->Destroy();
        pump();
        wxTheApp->SetTopWindow(nullptr);
    }
    void pump()
    {
        // Several yields let events posted while handling earlier ones run too. With true, a
        // nested yield is skipped rather than reported.
        for (int i = 0; i < 5; i++)
            wxTheApp->Yield(true);
    }
    void create(const std::string &payload)
    {
        // The payload is passed with an explicit length, so it needs no terminating null.
        manager->create_window(payload.data(), static_cast<int>(payload.size()));
    }
    // A missing name gives a null view, and the cast keeps it null for the tests' ASSERT_NE
    // checks.
    xirr_popup_button *button(const char *name) { return static_cast<xirr_popup_button *>(manager->view_of(name)); }
    void click(xirr_popup_button *b)
    {
        // Builds the event a real press would send, with the button as its source, and handles it
        // at once rather than queueing it.
        wxCommandEvent e(wxEVT_BUTTON, 0);
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    }

    scoped_char_config character;
    test_font font;  // 6 x 10 cells
    draw_context looks;
    text_context text;
    recording_host host;
    wxFrame *frame = nullptr;
    std::unique_ptr<xirr_popup_manager> manager;
};

}  // namespace

TEST_F(popup_window_test, a_hidden_child_frame_sized_in_characters_with_its_display_set_up)
{
    // The payload gives the name, the title, the size in columns and rows, the command sent on
    // opening, then flags, here noscroll and nowrap.
    create("who\nWho is online\n40 10\nwho\nnoscroll nowrap\n");
    xirr_popup_button *b = button("who");
    ASSERT_NE(b, nullptr);
    xirr_popup_window *w = b->target_window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetParent(), frame);
    EXPECT_EQ(b->GetParent(), frame);
    EXPECT_EQ(w->controller, b);
    EXPECT_FALSE(w->IsShown());
    EXPECT_TRUE(b->IsShown());
    EXPECT_EQ(std::string(b->get_label()), "who");
    EXPECT_TRUE(b->get_toggle_mode());
    EXPECT_EQ(to_bytes(w->GetTitle()), "Who is online");
    EXPECT_EQ(to_bytes(w->GetName()), "popup window Who is online");
    EXPECT_EQ(to_bytes(w->display()->GetName()), "popup window Who is online display");
    EXPECT_TRUE(w->GetWindowStyleFlag() & wxFRAME_FLOAT_ON_PARENT);
    // 40 columns of the 6-pixel-wide font give the width of 240.
    EXPECT_EQ(w->GetClientSize(), wxSize(240, 105));
    EXPECT_EQ(w->GetPosition(), wxPoint(48, 48));
    EXPECT_TRUE(w->display()->text_view()->is_top_anchored());
    EXPECT_FALSE(w->display()->scrollbar_shown());
    EXPECT_EQ(w->display()->border_flag(), 0);
    // The bar's button: a square of the bar's height - 7.
    EXPECT_EQ(b->GetPosition(), wxPoint(4, 304));
    EXPECT_EQ(b->GetClientSize(), wxSize(39, 39));
}

TEST_F(popup_window_test, click_opens_close_box_closes_and_the_frame_stays)
{
    create("who\nWho is online\n40 10\nwho\n");
    xirr_popup_button *b = button("who");
    xirr_popup_window *w = b->target_window();
    click(b);
    pump();
    EXPECT_TRUE(w->IsShown());
    EXPECT_EQ(b->get_button_state(), 1);
    // Opening sends the sklwindow open notice before the popup's own command.
    EXPECT_EQ(host.sent, (std::vector<std::string>{"sklwindow open who", "who"}));
    // The first menu entry's check mark follows whether the popup is open.
    EXPECT_TRUE(manager->menu().entries()[0].checked);

    // A vetoable close, as from the close box, hides the window without destroying it, so the
    // button keeps the same target.
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, w->GetId());
    close.SetEventObject(w);
    close.SetCanVeto(true);
    w->GetEventHandler()->ProcessEvent(close);
    pump();
    EXPECT_EQ(b->target_window(), w);
    EXPECT_FALSE(w->IsShown());
    EXPECT_EQ(b->get_button_state(), 0);
    EXPECT_EQ(host.sent.back(), "sklwindow close who");
    EXPECT_FALSE(manager->menu().entries()[0].checked);

    // Diverted text lands in the window's own display.
    xirr_ansi_display_core *d = manager->find_display("who");
    EXPECT_EQ(d, static_cast<xirr_ansi_display_core *>(w->display()));
}

TEST_F(popup_window_test, a_window_destroyed_elsewhere_leaves_its_button_without_target)
{
    create("who\nWho\n4 4\nwho\n");
    xirr_popup_button *b = button("who");
    // A top-level Destroy is deferred until the event loop runs, hence the pump before the checks.
    b->target_window()->Destroy();
    pump();
    EXPECT_EQ(b->target_window(), nullptr);
    EXPECT_EQ(manager->find_display("who"), nullptr);
    // Captures only what is logged after it is constructed.
    log_tail log;
    click(b);
    EXPECT_TRUE(host.sent.empty());
    EXPECT_TRUE(log.contains("Error in xirr_popup_button::toggle_state(), no target?\n"));
    // destroy_all must still clear the manager after one of its windows has gone by other means.
    manager->destroy_all();
    pump();
    EXPECT_EQ(manager->popup_count(), 0);
}

TEST_F(popup_window_test, destroy_all_takes_every_window_and_button_away)
{
    // Counted before creating, so only the popups' own windows and buttons are checked.
    size_t windows = wxTopLevelWindows.GetCount();
    size_t children = frame->GetChildren().GetCount();
    create("a\nA\n4 4\na\n");
    // The menuonly flag leaves the button hidden, yet the popup still adds a top-level window.
    create("m\nM\n4 4\nm\nmenuonly\n");
    EXPECT_FALSE(button("m")->IsShown());
    EXPECT_EQ(wxTopLevelWindows.GetCount(), windows + 2);
    manager->destroy_all();
    pump();
    EXPECT_EQ(wxTopLevelWindows.GetCount(), windows);
    EXPECT_EQ(frame->GetChildren().GetCount(), children);
}

// A popup's text is picked out as in the main output: a drag puts the
// selected text in the primary selection and a click on a link opens it,
// both through the host.
TEST_F(popup_window_test, a_drag_selects_into_the_host_and_a_click_on_a_link_opens_it)
{
    create("who\nWho is online\n40 10\nwho\n");
    xirr_popup_window *w = button("who")->target_window();
    ASSERT_NE(w, nullptr);
    click(button("who"));  // open: a drag captures the mouse in a shown window
    pump();
    ASSERT_TRUE(w->IsShown());
    xirr_textctrl_core *view = w->display()->text_view();
    view->add_text("see http://127.0.0.1:9/who now\n");
    // 6 x 10 cells, the first row at the top: byte n lies at x 6n..6n+5.
    auto mouse = [&](xirr_mouse_event::kind_t kind, int byte, bool held) {
        xirr_mouse_event e;
        e.kind = kind;
        // Aims at the middle of the byte's cell, and y 5 at the middle of the first 10-pixel row.
        e.x = 6 * byte + 3;
        e.y = 5;
        e.left_held = held;
        view->handle_mouse(e);
    };
    // A drag from byte 0 to byte 2 covers "see".
    mouse(xirr_mouse_event::left_down, 0, true);
    mouse(xirr_mouse_event::motion, 2, true);
    mouse(xirr_mouse_event::left_up, 2, false);
    ASSERT_FALSE(host.picked.empty());
    EXPECT_EQ(host.picked.back(), "selection: see");
    host.picked.clear();
    // Byte 10 lies inside the URL, which starts at byte 4 after "see ".
    mouse(xirr_mouse_event::left_down, 10, true);
    mouse(xirr_mouse_event::left_up, 10, false);
    // As in the main output, the clicked link is also selected.
    ASSERT_FALSE(host.picked.empty());
    // front(): the URL is opened before the link's selection is passed on.
    EXPECT_EQ(host.picked.front(), "url: http://127.0.0.1:9/who");
}

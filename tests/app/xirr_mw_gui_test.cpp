// The main frame in this process, on the test display.
#include <wx/app.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "protocol/server_address.h"
#include "app/client_looks.h"
#include "app/shared_fonts.h"
#include "app/xirr_menu_bar.h"
#include "app/xirr_mw.h"
#include "config/skiff_config.h"
#include "draw/builtin_images.h"
#include "draw/themes.h"
#include "draw/xirr_font.h"
#include "input/xirr_input_window.h"
#include "tests/common/client_session.h"
#include "tests/common/log_tail.h"
#include "text/xirr_channel_display.h"
#include "text/xirr_channel_window.h"
#include "text/xirr_main_window.h"
#include "text/xirr_textctrl.h"

namespace {

// The popup buttons are shown by default, and their row at the bottom of
// the frame is kept whether or not the server has made a popup yet.
const int popup_row = 46;

// Pumps events until done() holds or a generous deadline passes, so a
// slow machine only makes the test slower.
bool pump_until(const std::function<bool()> &done, int ms = 10000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Pumps until every event queued before the call has been handled: a call
// queued behind them has run.
bool pump_queued()
{
    auto reached = std::make_shared<bool>(false);
    wxTheApp->CallAfter([reached] { *reached = true; });
    return pump_until([reached] { return *reached; });
}

bool client_size_is(xirr_mw *frame, int w, int h)
{
    return frame->GetClientSize() == wxSize(w, h);
}

// The main output's rows, a line feed after each row that ends a line.
std::string main_output_text(xirr_mw *frame)
{
    xirr_textctrl_core *view = frame->main_output()->text_view();
    std::string text, row;
    for (int i = 0; i < view->row_count(); i++) {
        if (view->row_text(i, &row))
            text += row;
        if (view->row_hard_break(i))
            text += "\n";
    }
    return text;
}

// A main frame as start-up builds it, playing against a closed loopback
// port so its first tick fails to connect and shows the Connect and Quit
// hints.
class main_frame_test : public testing::Test {
protected:
    void SetUp() override
    {
        set_game_server("127.0.0.1:1");
        build_theme_tables();
        load_builtin_images(looks.draw.images);
        create_shared_fonts(8);
        looks.use_fonts(main_font, fixed_font, small_fixed_font);
        SkiffConfig &c = SkiffConfig::instance();
        c.setup_default_config(nullptr);
        looks.apply_themes(SkiffConfig::instance(), false);
        frame = new xirr_mw("Veymoor", wxDefaultPosition, wxSize(984, 728), looks);
        alive = frame;
        frame->Show(true);
        // The first tick tries the closed port; the failure offers the
        // reconnect hint in the main output and the Connect and Quit buttons.
        ASSERT_TRUE(pump_until([this] { return main_output_text(frame).find("File / Connect") != std::string::npos; }));
        pump_queued();
    }
    void TearDown() override
    {
        if (alive.get() == frame)
            frame->Destroy();
        pump_until([this] { return alive.get() == nullptr; });
    }

    client_looks looks;
    xirr_mw *frame = nullptr;
    // Cleared by the toolkit when the frame is destroyed.
    wxWeakRef<xirr_mw> alive;
};

}  // namespace

TEST_F(main_frame_test, background_surface_only_grows_and_same_size_resizes_are_ignored)
{
    // 984 x 728 made a surface of 1024 x 768; it never shrinks.
    EXPECT_EQ(frame->background().width, 1024);
    EXPECT_EQ(frame->background().height, 768);
    frame->SetClientSize(700, 500);
    ASSERT_TRUE(pump_until([&] { return client_size_is(frame, 700, 500); }));
    pump_queued();
    EXPECT_EQ(frame->background().width, 1024);
    EXPECT_EQ(frame->background().height, 768);

    frame->SetClientSize(1100, 800);
    ASSERT_TRUE(pump_until([&] { return client_size_is(frame, 1100, 800) && frame->background().width == 1280; }));
    EXPECT_EQ(frame->background().width, 1280);
    EXPECT_EQ(frame->background().height, 1024);

    SkiffConfig::instance().set_theme_bg_setting(SkiffConfig::instance().get_theme_bg_setting() == 4 ? 2 : 4);
    EXPECT_EQ(frame->background().width, 1536);
    EXPECT_EQ(frame->background().height, 1280);

    log_tail log;
    wxSizeEvent same(frame->GetSize(), frame->GetId());
    same.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(same);
    EXPECT_TRUE(log.contains("xirr_mw::OnResize() - ignoring double resize.\n"));
}

TEST_F(main_frame_test, each_layout_shows_the_logo_or_the_background_in_the_free_column)
{
    struct row {
        int layout;
        bool logo_visible;
    } rows[] = {{0, true}, {1, false}, {2, false}};
    for (const row &r : rows) {
        SkiffConfig::instance().set_current_layout(r.layout);
        frame->Refresh();
        const int w = frame->GetClientSize().GetWidth();
        const int h = frame->GetClientSize().GetHeight();
        // Where the client area starts on the screen, below the menu bar.
        const wxPoint origin = frame->ClientToScreen(wxPoint(0, 0));
        const int left = origin.x, top = origin.y;
        // From the bottom: the status bar (21), the input line (48).
        const int input_y = h - popup_row - 21 - 48 + top;
        screenshot shot;
        int logo_mismatches = 0, background_mismatches = 0, compared = 0;
        // The hint column (from x = w - 99) shows the frame's own picture
        // below the Connect and Quit buttons.
        // The logo sits 5 pixels into its rectangle, centred; its caption
        // covers its rows from 33 on.
        auto compare = [&] {
            logo_mismatches = background_mismatches = compared = 0;
            if (!shot.take())
                return false;
            const int *logo = frame->logo_rect();
            int logo_x = logo[0] + logo[2] - logo[2] / 2 - 96;
            int logo_y = logo[1] + 5;
            for (int y = 150; y < h - 20; y++)
                for (int x = w - 97; x < w; x++) {
                    unsigned got = shot.pixel(x + left, y + top);
                    rgb_color bg = frame->background_surface()->GetPixel(x, y);
                    unsigned want_bg = (bg.red << 16) | (bg.green << 8) | bg.blue;
                    bool in_logo = x >= logo_x && x < logo_x + 192 && y >= logo_y && y < logo_y + 33;
                    if (in_logo) {
                        rgb_color lc = looks.draw.images.logo_image->GetPixel(x - logo_x, y - logo_y);
                        unsigned want_logo = (lc.red << 16) | (lc.green << 8) | lc.blue;
                        logo_mismatches += got != want_logo;
                        compared++;
                    } else {
                        background_mismatches += got != want_bg;
                    }
                }
            return background_mismatches == 0 && logo_mismatches == 0 && (compared > 1000) == r.logo_visible &&
                   shot.pixel(w / 2 + left, input_y) == 0xFFFFFFu;
        };
        // The repaint lands when the display gets to it: look again until
        // the picture is right or the deadline has passed.
        pump_until(compare);
        EXPECT_EQ(background_mismatches, 0) << "layout " << r.layout;
        if (r.logo_visible) {
            EXPECT_GT(compared, 1000) << "layout " << r.layout;
            EXPECT_EQ(logo_mismatches, 0) << "layout " << r.layout;
        } else {
            EXPECT_EQ(compared, 0) << "layout " << r.layout;
        }
        // The input line's white top edge above the status bar, and the
        // main output's bottom edge above the room of the status display (in
        // the middle: in layouts 1 and 2 the docked automap takes the left).
        EXPECT_EQ(shot.pixel(w / 2 + left, input_y), 0xFFFFFFu) << "layout " << r.layout;
        EXPECT_EQ(shot.pixel(w / 2 + left, input_y - 42 - 1), 0xFFFFFFu) << "layout " << r.layout;
    }
}

TEST_F(main_frame_test, logo_click_without_a_browser_explains_on_the_next_tick)
{
    const char *old = std::getenv("PATH");
    std::string saved = old ? old : "";
    setenv("PATH", "/nonexistent", 1);
    SkiffConfig::instance().set_current_layout(0);
    frame->Refresh();
    // The logo rectangle is known once the frame has painted.
    ASSERT_TRUE(pump_until([&] { return frame->logo_rect()[2] > 0; }));
    const int *logo = frame->logo_rect();
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.m_x = logo[0] + logo[2] / 2;
    press.m_y = logo[1] + logo[3] / 2;
    press.m_leftDown = true;
    press.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(press);
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(main_output_text(frame).find("Sorry, but I can't"), std::string::npos) << "shown too early";
    pump_until([&] { return main_output_text(frame).find("Sorry, but I can't") != std::string::npos; });
    std::string text = main_output_text(frame);
    EXPECT_NE(text.find("Sorry, but I can't seem invoke the FireFox browser."), std::string::npos) << text;
    EXPECT_NE(text.find("You can try to get to the link manually by going to:\n\nhttp://www.veymoor.com/?sk\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Opening the main Veymoor web page"), std::string::npos);
}

TEST_F(main_frame_test, divert_to_a_missing_popup_apologises_and_text_stays_in_the_main_output)
{
    frame->process_tagged_data("divert", "x", 1);
    frame->parser().process_socket_data("still here\n", 11);
    std::string text = main_output_text(frame);
    size_t sorry = text.find("\nSorry, no popup window by that name has been defined.\n\n");
    ASSERT_NE(sorry, std::string::npos) << text;
    EXPECT_NE(text.find("still here\n", sorry), std::string::npos);
}

TEST_F(main_frame_test, sound_record_with_sound_off_is_ignored_silently)
{
    SkiffConfig::instance().SetSystemAudio(0);
    log_tail log;
    frame->process_tagged_data("sound", "boom", 4);
    EXPECT_FALSE(log.contains("no handler for tag 'sound'"));
}

TEST_F(main_frame_test, focus_goes_back_to_the_input_line)
{
    auto input_has_focus = [&] {
        wxWindow *focus = wxWindow::FindFocus();
        return focus && focus->GetParent() == frame->input_window();
    };
    EXPECT_FALSE(frame->transfer_focus_main(nullptr));
    EXPECT_TRUE(frame->transfer_focus_main(frame->main_output()));
    EXPECT_TRUE(pump_until(input_has_focus));

    // A vertical scrollbar carries the same style bit as a frame that
    // floats on its parent; it still hands the focus back.
    wxScrollBar *bar = new wxScrollBar(frame->main_output(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       wxSB_VERTICAL);
    bar->SetFocus();
    EXPECT_TRUE(frame->transfer_focus_main(bar));
    EXPECT_TRUE(pump_until(input_has_focus));
    bar->Destroy();

    // A frame floating on the main frame keeps the focus.
    wxFrame *floating = new wxFrame(frame, wxID_ANY, "float", wxDefaultPosition, wxSize(100, 100),
                                    wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);
    wxWindow *inside = new wxWindow(floating, wxID_ANY);
    EXPECT_FALSE(frame->transfer_focus_main(inside));
    floating->Destroy();
}

TEST_F(main_frame_test, primary_selection_keeps_eight_bit_text)
{
    frame->set_clipboard_data("caf\xe9 au lait");
    char buffer[64];
    pump_until([&] { return frame->get_clipboard_data(buffer, sizeof buffer); });
    ASSERT_TRUE(frame->get_clipboard_data(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "caf\xe9 au lait");
    char tiny[4];
    ASSERT_TRUE(frame->get_clipboard_data(tiny, sizeof tiny));
    EXPECT_STREQ(tiny, "caf");
}

TEST_F(main_frame_test, close_request_quits_through_the_countdown)
{
    EXPECT_FALSE(frame->Close()) << "the close is refused";
    EXPECT_EQ(frame->exit_countdown(), 10);
    EXPECT_EQ(alive.get(), frame);
    pump_until([this] { return alive.get() == nullptr; });
    EXPECT_EQ(alive.get(), nullptr) << "destroyed when one tick was left";
}

TEST_F(main_frame_test, channel_window_takes_diverted_text_while_logged_in)
{
    SkiffConfig &c = SkiffConfig::instance();
    c.set_channel_window_enable(1);
    c.set_channel_window_dupe(0);
    pump_queued();
    EXPECT_FALSE(frame->channel_window()->is_visible()) << "only while logged in";

    const char stream[] = ";slogin;Vudedu;elogin;;schdiv;gossip;echdiv;Vudedu gossips 'hi'\n;tchudiv;back in main\n";
    frame->parser().process_socket_data(stream, sizeof stream - 1);
    xirr_channel_window *channels = frame->channel_window();
    pump_until([&] { return channels->is_visible(); });
    EXPECT_TRUE(channels->is_visible());
    // Below the text: the input line, the status bar (21) and the status
    // display (42 with the hp and enemy bars).
    int text_height = frame->GetClientSize().GetHeight() - popup_row - c.get_input_height() - 21 - 42;
    EXPECT_EQ(channels->get_y(), 0);
    EXPECT_EQ(channels->get_height(), text_height * c.get_channel_window_height() / 100);
    EXPECT_NE(channels->model().find("gossip"), nullptr);
    EXPECT_NE(channels->model().find("(all)"), nullptr);
    std::string main = main_output_text(frame);
    EXPECT_EQ(main.find("gossips"), std::string::npos) << main;
    EXPECT_NE(main.find("back in main"), std::string::npos) << main;

    c.set_channel_window_dupe(1);
    const char again[] = ";schdiv;gossip;echdiv;Vudedu gossips 'twice'\n;tchudiv;";
    frame->parser().process_socket_data(again, sizeof again - 1);
    EXPECT_NE(main_output_text(frame).find("gossips 'twice'"), std::string::npos);

    frame->process_command_line("//cclear", false);
    EXPECT_TRUE(channels->model().channels().empty());
    c.set_channel_window_enable(0);
}

// A press of the left button on a window, as the toolkit delivers it.
void click_into(wxWindow *window)
{
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent press(type);
        press.SetEventObject(window);
        press.SetPosition(wxPoint(5, 5));
        window->GetEventHandler()->ProcessEvent(press);
    }
}

// Ctrl+F searches the text the player last clicked into: the channel
// window's shown channel after a click there (even once the focus went back
// to the input line), the main output after a click into it.
TEST_F(main_frame_test, find_searches_the_channel_window_after_a_click_into_it)
{
    SkiffConfig &c = SkiffConfig::instance();
    c.set_channel_window_enable(1);
    c.set_channel_window_dupe(0);
    pump_queued();
    // A character of its own: another test's character keeps its options.
    const char stream[] = ";slogin;Seeker;elogin;;schdiv;gossip;echdiv;Seeker gossips 'hi'\n;tchudiv;back in main\n";
    frame->parser().process_socket_data(stream, sizeof stream - 1);
    xirr_channel_window *channels = frame->channel_window();
    ASSERT_TRUE(pump_until([&] { return channels->is_visible(); }));
    xirr_channel_display *shown = nullptr;
    for (const auto &e : channels->model().channels())
        if (e->display && e->display->IsShown())
            shown = e->display;
    ASSERT_NE(shown, nullptr);
    auto *field = dynamic_cast<wxTextCtrl *>(wxWindow::FindWindowByName("find text", frame));
    auto *status = dynamic_cast<wxStaticText *>(wxWindow::FindWindowByName("find status", frame));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(status, nullptr);

    struct step {
        wxWindow *clicked;
        const char *needle;
        const char *status;
        bool channel_searched;
    };
    const step steps[] = {
        {shown->get_text_view(), "gossips", "1 of 1", true},
        {nullptr, "gossips", "1 of 1", true},  // a click elsewhere changes nothing
        {frame->main_output()->get_text_view(), "gossips", "not found", false},
        {frame->main_output()->get_text_view(), "back in main", "1 of 1", false},
    };
    for (const step &st : steps) {
        SCOPED_TRACE(st.needle);
        if (st.clicked)
            click_into(st.clicked);
        else
            click_into(frame->input_window());
        frame->input_window()->SetFocus();
        pump_queued();
        frame->open_find();
        field->SetValue(st.needle);
        pump_until([&] { return status->GetLabel() == st.status; });
        EXPECT_EQ(status->GetLabel(), st.status);
        EXPECT_EQ(shown->get_text_view()->find() != nullptr, st.channel_searched);
        EXPECT_EQ(frame->main_output()->get_text_view()->find() != nullptr, !st.channel_searched);
    }
    // Clearing the channels while their display is searched closes the bar.
    click_into(shown->get_text_view());
    frame->open_find();
    ASSERT_NE(shown->get_text_view()->find(), nullptr);
    frame->process_command_line("//cclear", false);
    pump_until([&] { return !field->IsShownOnScreen(); });
    EXPECT_FALSE(field->IsShownOnScreen());
    EXPECT_EQ(frame->main_output()->get_text_view()->find(), nullptr);
    c.set_channel_window_enable(0);
}

TEST_F(main_frame_test, every_layout_returns_the_main_output_to_the_newest_line)
{
    std::string lines;
    for (int i = 0; i < 200; i++)
        lines += "line " + std::to_string(i) + "\n";
    frame->parser().process_socket_data(lines.data(), static_cast<int>(lines.size()));
    frame->output().refresh();
    pump_queued();
    for (int layout : {0, 1, 2}) {
        frame->lock_main_output();
        frame->page_up_main_output();
        ASSERT_FALSE(frame->main_output_following()) << "layout " << layout;
        SkiffConfig::instance().set_current_layout(layout);
        EXPECT_TRUE(frame->main_output_following()) << "layout " << layout;
    }
    frame->lock_main_output();
    frame->page_up_main_output();
    ASSERT_FALSE(frame->main_output_following());
    frame->SetClientSize(900, 700);
    ASSERT_TRUE(pump_until([&] { return client_size_is(frame, 900, 700); }));
    EXPECT_TRUE(frame->main_output_following()) << "after a resize";
}

// The "&Popups" menu follows the popup manager: "Not Connected" until a
// popup exists, then one checkable entry per popup and "&Reset Window
// Positions" after a separator; its entry toggles that popup.
TEST_F(main_frame_test, popups_menu_lists_the_popups_and_toggles_them)
{
    wxMenu *menu = frame->menu_bar()->popups_menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetMenuItemCount(), 1u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "Not Connected");

    const char stream[] = ";slogin;Vudedu;elogin;;swindow_create;who\nWho is online\n40 10\nwho\n;ewindow_create;";
    frame->parser().process_socket_data(stream, sizeof stream - 1);
    pump_until([&] { return menu->GetMenuItemCount() == 3u; });
    ASSERT_EQ(menu->GetMenuItemCount(), 3u);
    wxMenuItem *who = menu->FindItemByPosition(0);
    EXPECT_EQ(who->GetItemLabelText(), "who");
    EXPECT_EQ(who->GetId(), 6111);
    EXPECT_TRUE(who->IsCheckable());
    EXPECT_FALSE(who->IsChecked());
    EXPECT_TRUE(menu->FindItemByPosition(1)->IsSeparator());
    EXPECT_EQ(menu->FindItemByPosition(2)->GetId(), 6128);

    wxCommandEvent pick(wxEVT_MENU, 6111);
    frame->GetEventHandler()->ProcessEvent(pick);
    pump_until([&] { return menu->FindItem(6111)->IsChecked(); });
    EXPECT_TRUE(menu->FindItem(6111)->IsChecked());
    frame->GetEventHandler()->ProcessEvent(pick);
    pump_until([&] { return !menu->FindItem(6111)->IsChecked(); });
    EXPECT_FALSE(menu->FindItem(6111)->IsChecked());
}

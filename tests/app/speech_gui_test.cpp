// The speech feature's menu entry and //speech command on a frame of the
// test's own, speaking to the test double.
#include <wx/frame.h>
#include <wx/menu.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/xirr_menu_model.h"
#include "app/xirr_speech.h"
#include "tests/common/fake_main_output.h"
#include "tests/common/recording_speech_port.h"
#include "tests/common/scoped_char_config.h"

// Builds a Preferences menu with two entries and a separator; xirr_speech inserts its own item and
// a separator before "Use Default Preferences".
TEST(speech_gui, the_preferences_entry_and_the_command_switch_speech_for_the_character)
{
    scoped_char_config character;
    // The frame is a top-level window and is released with Destroy() at the end, not with delete.
    wxFrame *frame = new wxFrame(nullptr, wxID_ANY, "skiff speech test");
    wxMenuBar *bar = new wxMenuBar;
    wxMenu *preferences = new wxMenu;
    preferences->AppendCheckItem(menu_id::url_linking, "Enable URL Linking");
    preferences->AppendSeparator();
    preferences->Append(menu_id::default_preferences, "Use Default Preferences");
    bar->Append(preferences, "&Preferences");
    frame->SetMenuBar(bar);
    fake_main_output out;
    // Kept as a raw pointer for inspection after ownership passes to speech. It stays valid only
    // inside the block below, while speech lives.
    recording_speech_port *port = new recording_speech_port;
    int focus_returns = 0;
    {
        xirr_speech speech(*frame, out, {nullptr, nullptr, nullptr, nullptr}, [&] { focus_returns++; },
                           std::unique_ptr<speech_port>(port));
        // 3 original entries + 2 inserted = 5, placing the new item at position 2 and its
        // separator at 3.
        ASSERT_EQ(preferences->GetMenuItemCount(), 5u);
        EXPECT_EQ(preferences->FindItemByPosition(2)->GetItemLabel(), "Speak &Game Text");
        EXPECT_TRUE(preferences->FindItemByPosition(3)->IsSeparator());
        EXPECT_EQ(preferences->FindItemByPosition(4)->GetId(), menu_id::default_preferences);
        EXPECT_FALSE(bar->IsChecked(xirr_speech::speak_game_text_id));

        // A menu event sent straight to the frame acts like the player picking the entry.
        wxCommandEvent pick(wxEVT_MENU, xirr_speech::speak_game_text_id);
        frame->ProcessWindowEvent(pick);
        EXPECT_TRUE(bar->IsChecked(xirr_speech::speak_game_text_id));
        EXPECT_TRUE(character.record().speech.speak_game_text);
        // After the toggle, focus is handed back once through the callback.
        EXPECT_EQ(focus_returns, 1);
        EXPECT_EQ(port->calls, std::vector<std::string>{"open"});
        EXPECT_EQ(out.text, "<msg>\nSpeech is on.\n[refresh]");

        speech.command("channel gossip off");
        EXPECT_EQ(character.record().speech.muted_channels, std::vector<std::string>{"gossip"});
        speech.command("off");
        EXPECT_FALSE(bar->IsChecked(xirr_speech::speak_game_text_id));
        EXPECT_FALSE(character.record().speech.speak_game_text);
        // Turning speech off closes the port after the earlier open.
        EXPECT_EQ(port->calls.back(), "close");
    }
    frame->Destroy();
}

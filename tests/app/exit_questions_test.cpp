/*
 * Tests the exit logic apart from any window. Decision functions pick which dialog, if any, a
 * quit, close or disconnect request raises from the connection and login state. Each dialog has
 * texts and buttons, and each button maps to an action. send_logoff_commands feeds command lines
 * to a frame-services object, which recording_commands captures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/exit_questions.h"
#include "tests/common/null_frame_services.h"

namespace {

struct recording_commands : null_frame_services {
    std::vector<std::string> lines;
    void process_command_line(const char *text, bool echo) override
    {
        // The echo flag is appended as a marker, so the test can tell which lines were sent with
        // echo.
        lines.push_back(std::string(text) + (echo ? " (echo)" : ""));
    }
};

}  // namespace

TEST(exit_questions, which_dialog_a_request_raises)
{
    using L = login_status;
    using D = exit_dialog;
    // Each row gives one state and the dialog each of the three requests should raise.
    struct row {
        bool connected;
        L state;
        D save_and_quit, close, disconnect;
    } rows[] = {
        {false, L::logged_in, D::none, D::none, D::none},
        {false, L::creating_character, D::none, D::none, D::none},
        {true, L::creating_character, D::newbie_quit, D::newbie_quit, D::newbie_disconnect},
        {true, L::logged_in, D::save_quit, D::pgm_exit, D::disconnect},
        {true, L::not_logged_in, D::none, D::none, D::disconnect},
        {true, L::logging_off, D::none, D::none, D::disconnect},
    };
    // Unconnected never asks and creating a character gets the newbie dialogs. Logged in gets the
    // full set, while not logged in or logging off asks only on disconnect.
    for (const row &r : rows) {
        EXPECT_EQ(save_and_quit_question(r.connected, r.state), r.save_and_quit);
        EXPECT_EQ(program_exit_question(r.connected, r.state), r.close);
        EXPECT_EQ(disconnect_question(r.connected, r.state), r.disconnect);
    }
}

TEST(exit_questions, dialog_texts_and_buttons)
{
    const exit_dialog_text &pgm = exit_dialog_texts(exit_dialog::pgm_exit);
    EXPECT_STREQ(pgm.title, "Logoff Warning");
    EXPECT_STREQ(pgm.message, "You are currently connected to the game.\n\nLog off and save your character?");
    EXPECT_STREQ(pgm.affirmative, "&Logoff");
    EXPECT_STREQ(pgm.negative, "&Exit Program");
    EXPECT_TRUE(pgm.bordered);
    EXPECT_STREQ(exit_dialog_texts(exit_dialog::newbie_quit).title, "Quit Veymoor?");
    EXPECT_STREQ(exit_dialog_texts(exit_dialog::save_quit).title, "Save and Leave Veymoor?");
    EXPECT_STREQ(exit_dialog_texts(exit_dialog::save_quit).affirmative, "&Save and Quit");
    EXPECT_STREQ(exit_dialog_texts(exit_dialog::newbie_disconnect).title, "Disconnect Warning");
    // The newbie disconnect dialog has no negative button, so that text is null.
    EXPECT_EQ(exit_dialog_texts(exit_dialog::newbie_disconnect).negative, nullptr);
    EXPECT_FALSE(exit_dialog_texts(exit_dialog::disconnect).bordered);
    EXPECT_STREQ(exit_dialog_texts(exit_dialog::disconnect).negative, "&Disconnect");

    using D = exit_dialog;
    using A = exit_action;
    EXPECT_EQ(exit_button_action(D::newbie_quit, exit_button::affirmative), A::quit);
    EXPECT_EQ(exit_button_action(D::save_quit, exit_button::affirmative), A::logoff);
    EXPECT_EQ(exit_button_action(D::pgm_exit, exit_button::affirmative), A::logoff);
    // The same button can mean different things: in the program-exit dialog, affirmative logs off
    // and negative quits.
    EXPECT_EQ(exit_button_action(D::pgm_exit, exit_button::negative), A::quit);
    EXPECT_EQ(exit_button_action(D::newbie_disconnect, exit_button::affirmative), A::disconnect);
    EXPECT_EQ(exit_button_action(D::disconnect, exit_button::affirmative), A::logoff);
    EXPECT_EQ(exit_button_action(D::disconnect, exit_button::negative), A::disconnect);
}

TEST(exit_questions, logoff_lines)
{
    recording_commands quit;
    send_logoff_commands(quit, exit_dialog::pgm_exit);
    // Program exit sends an empty line, then forced quits twice, none echoed.
    EXPECT_EQ(quit.lines, (std::vector<std::string>{"", "recall", "quit -f", "recall", "quit -f"}));
    recording_commands disconnect;
    send_logoff_commands(disconnect, exit_dialog::disconnect);
    // Disconnect sends plain quits instead, and only the last line is echoed.
    EXPECT_EQ(disconnect.lines, (std::vector<std::string>{"", "recall", "quit", "recall", "quit (echo)"}));
}

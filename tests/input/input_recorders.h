/*
 * Records what the input line asks of the main frame and host, so tests can check it afterwards.
 * recording_frame keeps each submitted command with its echo flag and holds the clipboard as a
 * string. recording_host adds login, scroll-lock and selection flags and appends one word to calls
 * for each host request. The session is handed that same calls vector, and the output's unlock
 * hook writes to it too, so log() returns every request in one space-separated string, in the
 * order the requests arrived.
 */
#ifndef SKIFF_TESTS_INPUT_INPUT_RECORDERS_H
#define SKIFF_TESTS_INPUT_INPUT_RECORDERS_H

// Stand-ins for the main frame that record what the input line asks of it,
// shared by the input line's display-free and window tests.

#include <string>
#include <vector>

#include "tests/common/fake_main_output.h"
#include "tests/common/null_frame_services.h"
#include "tests/common/session_port_fakes.h"
#include "input/xirr_input_host.h"
#include "input/xirr_line_access.h"

// Records commands; the primary selection is a plain string.
struct recording_frame : null_frame_services {
    // One entry per process_command_line call, in call order, so tests can check both the text and
    // whether it was echoed.
    struct command {
        std::string text;
        bool echo;
    };
    std::vector<command> commands;
    std::string clipboard;
    // Set to false to make get_clipboard_data fail, for tests of a clipboard that cannot be
    // opened.
    bool clipboard_opens = true;

    void process_command_line(const char *text, bool echo) override { commands.push_back({text, echo}); }
    void set_clipboard_data(const char *text) override { clipboard = text; }
    // Copies at most size - 1 bytes and then a terminating zero; with "one\ntwo" and size 4 the
    // buffer gets "one". A size below 1 leaves no room for the terminator, so it fails.
    bool get_clipboard_data(char *buffer, int size) override
    {
        if (!clipboard_opens || size < 1)
            return false;
        std::string cut = clipboard.substr(0, size - 1);
        cut.copy(buffer, cut.size());
        buffer[cut.size()] = 0;
        return true;
    }
};

// Keeps the scroll-lock and selection state the keys look at and logs
// every call as one word (an unlock of the main output too, and the break
// and abort the session's ports were asked for).
struct recording_host : xirr_input_host, recording_frame {
    bool logged_in = false;
    bool main_following = true;
    bool channel_following = true;
    bool main_selection = false;
    std::vector<std::string> calls;
    // calls is declared above session, so it is already constructed when session is built from it.
    recording_session session{calls};
    fake_main_output output;

    recording_host()
    {
        // Unlocking through the main output also sets the host's following flag, so tests see one
        // consistent state whichever path did the unlock.
        output.on_unlock = [this] {
            main_following = true;
            calls.push_back("unlock");
        };
    }
    // The unlock hook captures this, so a copy would keep reporting to the original host.
    recording_host(const recording_host &) = delete;

    // Joins the calls with single spaces and no leading space; with no calls it returns "".
    std::string log() const
    {
        std::string all;
        for (const auto &c : calls)
            all += (all.empty() ? "" : " ") + c;
        return all;
    }

    login_status login_state() const override
    {
        return logged_in ? login_status::logged_in : login_status::not_logged_in;
    }
    bool main_output_following() override { return main_following; }
    void lock_main_output() override { main_following = false; calls.push_back("lock"); }
    void page_up_main_output() override { calls.push_back("page_up"); }
    void page_down_main_output() override { calls.push_back("page_down"); }
    void scroll_main_output_up(int rows) override { calls.push_back("up" + std::to_string(rows)); }
    void scroll_main_output_down(int rows) override { calls.push_back("down" + std::to_string(rows)); }
    bool main_output_has_selection() override { return main_selection; }
    void clear_main_output_selection() override { main_selection = false; calls.push_back("clear_main_selection"); }
    bool channel_window_following() override { return channel_following; }
    void unlock_channel_window() override { channel_following = true; calls.push_back("unlock_channel"); }
    void clear_channel_window_selection() override { calls.push_back("clear_channel_selection"); }
    void toggle_automap() override { calls.push_back("automap"); }
    void bigger_font() override { calls.push_back("bigger_font"); }
    void smaller_font() override { calls.push_back("smaller_font"); }
    void increase_automap_size() override { calls.push_back("map_bigger"); }
    void decrease_automap_size() override { calls.push_back("map_smaller"); }
    void toggle_quick_popup(int n) override { calls.push_back("popup" + std::to_string(n)); }
    void relayout_frame(bool repaint) override { calls.push_back(repaint ? "relayout_repaint" : "relayout"); }
    void transfer_focus_main() override { calls.push_back("focus"); }
    // This overload records nothing and reports false.
    bool transfer_focus_main(wxWindow *) override { return false; }
};

#endif

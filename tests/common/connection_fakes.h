#ifndef SKIFF_TESTS_COMMON_CONNECTION_FAKES_H
#define SKIFF_TESTS_COMMON_CONNECTION_FAKES_H

#include <cstdio>
#include <string>
#include <vector>

#include "protocol/xirr_connection_host.h"
#include "protocol/xirr_socket_data_sink.h"
#include "tests/common/null_frame_services.h"

// A stand-in for the main frame: records what the game connection does to
// it.  The main output is a fake_main_output of its own.
class recording_connection_host : public xirr_connection_host, public null_frame_services {
public:
    std::vector<std::string> commands;  // process_command_line texts
    std::string title = "Veymoor - Someone";
    int history = -1;
    std::string hints;  // "connect" while the Connect and Quit hints are shown
    int vote_checks = 0;
    int logged_out_looks = 0;
    int relayouts = 0;
    int popup_closes = 0;
    int automap_clears = 0;
    bool direction_buttons = true;
    int trust_pending = -1;  // the latest trust_available, -1 before any

    void process_command_line(const char *text, bool echo) override
    {
        commands.push_back(std::string(text) + (echo ? " (echo)" : ""));
    }
    void select_history_set(history_set set) override { history = static_cast<int>(set); }
    bool clear_hints() override
    {
        hints.clear();
        return true;
    }
    void show_connect_hints() override { hints = "connect"; }
    void direction_buttons_off() override { direction_buttons = false; }
    void set_frame_title(const char *text) override { title = text; }
    void show_logged_out_panels() override { logged_out_looks++; }
    void clear_automap() override { automap_clears++; }
    void close_popup_windows() override { popup_closes++; }
    void relayout_frame(bool) override { relayouts++; }
    void check_vote_reminder() override { vote_checks++; }
    void trust_available(bool pending) override { trust_pending = pending ? 1 : 0; }
};

// Collects the server's bytes in place of the tagged-stream parser.
class recording_data_sink : public xirr_socket_data_sink {
public:
    std::string data;
    std::vector<int> chunk_sizes;
    int resets = 0;
    void process_socket_data(const char *bytes, int length) override
    {
        data.append(bytes, (size_t)length);
        chunk_sizes.push_back(length);
    }
    void reset_protocol_state() override { resets++; }
};

#endif

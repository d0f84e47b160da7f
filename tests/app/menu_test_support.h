/*
 * Shared fixtures for the menu tests. menu_config joins a SkiffConfig to a xirr_menu_model through
 * its listener, so every option change reaches the model the way the main frame wires it.
 * recording_menu_host stands in for the frame: each call it receives becomes a string in calls,
 * and its connection, login state and browser result are fields a test sets beforehand.
 */
#ifndef SKIFF_TESTS_APP_MENU_TEST_SUPPORT_H
#define SKIFF_TESTS_APP_MENU_TEST_SUPPORT_H

#include <string>
#include <vector>

#include "app/xirr_menu_actions.h"
#include "app/xirr_menu_model.h"
#include "config/skiff_config.h"
#include "tests/common/fake_main_output.h"
#include "tests/common/null_frame_services.h"

// A configuration with a default current record whose listener keeps a
// menu model in step, the way the main frame wires them.
struct menu_config : config_listener {
    SkiffConfig config;
    xirr_menu_model model;

    menu_config()
    {
        // The listener is set before setup_default_config so the defaults' notifications already
        // reach the model; the sync then makes the marks match the final configuration.
        config.listener = this;
        config.setup_default_config(nullptr);
        model.sync(config);
    }
    // Each listener call is passed on unchanged, so the model sees exactly what the config
    // reports.
    void option_changed(char_option option, int value) override { model.option_changed(option, value); }
    void option_views_sync() override { model.sync(config); }
    void system_audio_changed(int enable) override { model.system_audio_changed(enable); }
};

// A menu host that records what the entries ask of the frame as words.
struct recording_menu_host : null_frame_services, session_actions, output_clearing, view_actions, vote_link_opener,
                             xirr_menu_host {
    // Inputs a test sets before running an entry; calls is the only output and is never cleared
    // here.
    bool connected = false;
    login_status state = login_status::not_logged_in;
    bool browser_works = true;
    std::vector<std::string> calls;

    login_status login_state() const override { return state; }
    void process_command_line(const char *text, bool echo) override
    {
        // The quote closes before " echo", so a call made with echo on can be told apart from the
        // plain form the tests expect.
        calls.push_back(std::string("command '") + text + (echo ? "' echo" : "'"));
    }
    bool is_connected() override { return connected; }
    void send_line(const char *text) override { calls.push_back(std::string("send '") + text + "'"); }
    bool launch_browser(const char *url) override
    {
        calls.push_back(std::string("browser ") + url);
        // The return decides whether a web entry prints its opening message.
        return browser_works;
    }
    void verify_disconnect() override { calls.push_back("verify_disconnect"); }
    void menu_file_save_and_quit() override { calls.push_back("save_and_quit"); }
    void menu_file_save_logfile() override { calls.push_back("save_logfile"); }
    void change_font() override { calls.push_back("change_font"); }
    void change_button_font() override { calls.push_back("change_button_font"); }
    void clear_main_output() override { calls.push_back("clear_main_output"); }
    void clear_channels() override { calls.push_back("clear_channels"); }
    void bigger_font() override { calls.push_back("bigger_font"); }
    void smaller_font() override { calls.push_back("smaller_font"); }
    void toggle_automap() override { calls.push_back("toggle_automap"); }
    void toggle_automap_docked() override { calls.push_back("toggle_automap_docked"); }
    void set_automap_size(int scale) override { calls.push_back("set_automap_size " + std::to_string(scale)); }
    void increase_automap_size() override { calls.push_back("increase_automap_size"); }
    void decrease_automap_size() override { calls.push_back("decrease_automap_size"); }
    void show_keyboard_help() override { calls.push_back("show_keyboard_help"); }
    void show_version() override { calls.push_back("show_version"); }
    void set_voting_reminders_mark(bool on) override { calls.push_back(on ? "reminders mark on" : "reminders mark off"); }
};

#endif

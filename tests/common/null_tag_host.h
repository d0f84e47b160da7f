#ifndef SKIFF_TESTS_COMMON_NULL_TAG_HOST_H
#define SKIFF_TESTS_COMMON_NULL_TAG_HOST_H

#include "protocol/xirr_tag_dispatch.h"
#include "tests/common/null_frame_services.h"

// The session as the dispatch sees it, doing nothing: no login state kept,
// every ping answered at once.
struct null_tag_session : login_state_setter, ping_clock {
    void set_login_state(login_status) override {}
    long long ping_elapsed_ms() const override { return 0; }
    tag_session ports() { return {*this, *this}; }
};

// A frame that does nothing with the records the dispatch handles itself
// and has no popup to divert into; a test overrides what it watches.
class null_tag_host : public xirr_tag_host, public null_frame_services {
public:
    void select_history_set(history_set) override {}
    bool clear_hints() override { return false; }
    void show_connect_hints() override {}
    void direction_buttons_off() override {}
    void set_frame_title(const char *) override {}
    void show_logged_out_panels() override {}
    void clear_automap() override {}
    void close_popup_windows() override {}
    void relayout_frame(bool) override {}
    void check_vote_reminder() override {}
    void select_character_config(const char *) override {}
    void note_login_time() override {}
    void apply_automap_visibility() override {}
    void show_logged_in_panels() override {}
    void set_normal_input() override {}
    void request_status_report() override {}
    void set_direction_buttons(bool) override {}
    void set_exit_mask(int) override {}
    bool colorflash_enabled() override { return false; }
    void parse_colorflash(const char *) override {}
    void show_ping_time(long long) override {}
    bool divert_to_popup(const char *, bool) override { return false; }
    void undivert() override {}
    void unappend() override {}
};

#endif

#ifndef SKIFF_TESTS_COMMON_NULL_FRAME_SERVICES_H
#define SKIFF_TESTS_COMMON_NULL_FRAME_SERVICES_H

#include "ports/frame_services.h"

// A main frame whose services do nothing (nobody logged in).  Test fakes
// derive from it, next to the host interface under test, and override only
// what they record.
class null_frame_services : public virtual frame_services {
public:
    void process_command_line(const char *, bool) override {}
    login_status login_state() const override { return login_status::not_logged_in; }
    void queue_message(const char *) override {}
    void open_url(const char *) override {}
    void set_clipboard_data(const char *) override {}
    bool get_clipboard_data(char *, int) override { return false; }
};

#endif

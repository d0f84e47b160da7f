#ifndef SKIFF_TESTS_COMMON_RECORDING_TEXT_DISPLAY_H
#define SKIFF_TESTS_COMMON_RECORDING_TEXT_DISPLAY_H

#include <string>

#include "ports/text_run_display.h"

// A text run display that keeps what it was given and counts refreshes.
struct recording_text_display : text_run_display {
    std::string text;
    bool fresh = false;
    int refreshes = 0;
    void write_ansi_data(const char *data, int length) override
    {
        text.append(data, length);
        fresh = true;
    }
    void clear_new_data() override { fresh = false; }
    bool has_new_data() const override { return fresh; }
    void refresh_text() override { ++refreshes; }
};

#endif

#ifndef SKIFF_TESTS_COMMON_FAKE_MAIN_OUTPUT_H
#define SKIFF_TESTS_COMMON_FAKE_MAIN_OUTPUT_H

#include <cstdio>
#include <functional>
#include <string>

#include "ports/main_output_port.h"

// The main output as one string: printed text with "<msg>" where a message
// begins, "[attribute;colour]" for a colour change (colour in hex, so bold
// yellow is "[1;33]"), "[reset]" and "[refresh]".  Unlocks are counted and
// may be watched.
class fake_main_output : public main_output_port {
public:
    std::string text;
    int unlocks = 0;
    std::function<void()> on_unlock;

    void begin_message() override { text += "<msg>"; }
    void print(const char *t) override { text += t ? t : ""; }
    void apply_sgr(int attribute, int color) override
    {
        char mark[32];
        snprintf(mark, sizeof mark, "[%d;%x]", attribute, color);
        text += mark;
    }
    void reset_attributes() override { text += "[reset]"; }
    void refresh() override { text += "[refresh]"; }
    void unlock() override
    {
        unlocks++;
        if (on_unlock)
            on_unlock();
    }
};

#endif

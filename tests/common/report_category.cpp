/*
 * Decides whether a step logs a text under one report category by running the step twice with
 * different report_mask values and comparing what reached the debug log.
 */
#include "tests/common/report_category.h"

#include "support/debug_log.h"
#include "tests/common/log_tail.h"

static bool logs_text(const std::function<void()> &step, const std::string &text, int mask)
{
    int saved = report_mask;
    report_mask = mask;
    log_tail log;
    step();
    bool seen = log.contains(text);
    report_mask = saved;
    return seen;
}

bool reported_with_category(const std::function<void()> &step, const std::string &text, int category)
{
    return logs_text(step, text, ~category) && !logs_text(step, text, category);
}

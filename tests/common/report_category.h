#ifndef SKIFF_TESTS_COMMON_REPORT_CATEGORY_H
#define SKIFF_TESTS_COMMON_REPORT_CATEGORY_H

#include <functional>
#include <string>

// Whether step reports text under exactly the category bit `category`: the
// text reaches the debug log while every other bit is masked, and does not
// while only that bit is masked.  report_mask is restored.
bool reported_with_category(const std::function<void()> &step, const std::string &text, int category);

#endif

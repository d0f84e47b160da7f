#ifndef SKIFF_TESTS_COMMON_POLL_UNTIL_H
#define SKIFF_TESTS_COMMON_POLL_UNTIL_H

#include <chrono>
#include <thread>

// Asks done() again and again, a few milliseconds apart, until it returns
// true or timeout_ms have passed.  True when done() returned true (it is
// asked once more at the deadline, so a slow machine only costs time).
// Tests wait on a condition with this, never on a fixed time.
template <typename Condition> bool poll_until(Condition done, int timeout_ms = 10000, int interval_ms = 5)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(interval_ms));
    }
}

#endif

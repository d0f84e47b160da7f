#ifndef SKIFF_TESTS_COMMON_SCOPED_GLOBAL_H
#define SKIFF_TESTS_COMMON_SCOPED_GLOBAL_H

#include <atomic>
#include <functional>

// Gives a process-wide variable a value for the life of the object and puts
// back the value it had before, however the test ends.
// An atomic target (the debug level) is set and restored the same way.
template <typename T> class scoped_global {
public:
    scoped_global(T &target, T value) : restore_([&target, saved = target] { target = saved; }) { target = value; }
    scoped_global(std::atomic<T> &target, T value)
        : restore_([&target, saved = target.load()] { target = saved; })
    {
        target = value;
    }
    ~scoped_global() { restore_(); }
    scoped_global(const scoped_global &) = delete;
    scoped_global &operator=(const scoped_global &) = delete;

private:
    std::function<void()> restore_;
};

#endif

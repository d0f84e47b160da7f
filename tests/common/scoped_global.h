#ifndef SKIFF_TESTS_COMMON_SCOPED_GLOBAL_H
#define SKIFF_TESTS_COMMON_SCOPED_GLOBAL_H

#include "config/skiff_config.h"

// Gives a process-wide variable a value for the life of the object and puts
// back the value it had before, however the test ends.
template <typename T> class scoped_global {
public:
    scoped_global(T &target, T value) : target_(target), saved_(target) { target_ = value; }
    ~scoped_global() { target_ = saved_; }
    scoped_global(const scoped_global &) = delete;
    scoped_global &operator=(const scoped_global &) = delete;

private:
    T &target_;
    T saved_;
};

// A character configuration with every option at its default, current for
// the life of the object; it is never added to the configuration's list, and
// the record current before comes back afterwards.
class scoped_char_config {
public:
    scoped_char_config()
        : record_(SkiffConfig::instance().make_default_record()),
          current_(SkiffConfig::instance().current_char_cfg, &record_)
    {
    }
    char_config &record() { return record_; }

private:
    char_config record_;
    scoped_global<char_config *> current_;
};

#endif

#ifndef SKIFF_TESTS_COMMON_SCOPED_CHAR_CONFIG_H
#define SKIFF_TESTS_COMMON_SCOPED_CHAR_CONFIG_H

#include "config/skiff_config.h"
#include "tests/common/scoped_global.h"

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

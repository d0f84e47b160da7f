#ifndef SKIFF_TESTS_COMMON_WRITTEN_FILE_H
#define SKIFF_TESTS_COMMON_WRITTEN_FILE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/common/log_tail.h"

// What write(FILE *) put into a temporary file; a false return from it is a
// test failure.
template <typename Writer> std::string written(Writer write)
{
    FILE *file = tmpfile();
    EXPECT_TRUE(write(file));
    rewind(file);
    std::string out = read_stream(file);
    fclose(file);
    return out;
}

#endif

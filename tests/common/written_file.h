#ifndef SKIFF_TESTS_COMMON_WRITTEN_FILE_H
#define SKIFF_TESTS_COMMON_WRITTEN_FILE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// What write(FILE *) put into a temporary file; a false return from it is a
// test failure.
template <typename Writer> std::string written(Writer write)
{
    FILE *file = tmpfile();
    EXPECT_TRUE(write(file));
    std::string out;
    rewind(file);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, file)) > 0)
        out.append(buf, n);
    fclose(file);
    return out;
}

#endif

/*
 * Gives each test process its own temporary HOME and working directory, removes it again, and adds
 * a Google Test listener that clears the debug log's repeat counts before each test.
 */
#include "tests/common/test_home.h"

#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/debug_log.h"

static std::string home_dir;

static int remove_entry(const char *path, const struct stat *, int, struct FTW *)
{
    return remove(path);
}

bool remove_tree(const std::string &path)
{
    // FTW_DEPTH visits entries before their directory, so remove finds each directory already
    // empty; FTW_PHYS keeps symlinks from being followed. Success is judged only by whether the
    // path still exists.
    nftw(path.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
    return access(path.c_str(), F_OK) != 0;
}

void enter_test_home()
{
    char tmpl[] = "/tmp/skiff-test-home.XXXXXX";
    if (!mkdtemp(tmpl)) {
        perror("mkdtemp");
        exit(1);
    }
    home_dir = tmpl;
    setenv("HOME", tmpl, 1);
    if (chdir(tmpl) != 0) {
        perror("chdir");
        exit(1);
    }
}

void leave_test_home()
{
    if (home_dir.empty())
        return;
    // Leaving the directory first keeps the process from working inside the tree it removes.
    if (chdir("/") != 0)
        perror("chdir");
    remove_tree(home_dir);
    home_dir.clear();
}

const std::string &test_home()
{
    return home_dir;
}

namespace {
class log_repeat_reset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo &) override { reset_debug_log_repeats(); }
};
}  // namespace

void clear_log_repeats_before_each_test()
{
    testing::UnitTest::GetInstance()->listeners().Append(new log_repeat_reset);
}

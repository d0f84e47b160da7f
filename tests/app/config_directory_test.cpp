/*
 * Tests load_system_config_directory_from, which stores the chosen directory in the global
 * config_directory and logs each step. It tries the home path plus "/.Veymoor", then ".Veymoor" in
 * the working directory, then the shared path, and otherwise settles on the bare name "Veymoor". A
 * directory already set and usable is kept. The fixture gives each test its own working directory
 * and frees the global before and after.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/config_directory.h"
#include "support/strings.h"
#include "tests/common/log_tail.h"
#include "tests/common/test_home.h"

namespace {
// Runs the search in a fresh working directory of its own.
class config_directory_search : public testing::Test {
protected:
    void SetUp() override
    {
        // Starts each test with the global unset, which the "(null)" line in the expected log
        // relies on.
        free_string(&config_directory);
        // Named after the test, so tests never share candidate files.
        dir_ = test_home() + "/" + testing::UnitTest::GetInstance()->current_test_info()->name();
        mkdir(dir_.c_str(), 0700);
        // The working-directory candidate is relative, so the process must stand in the test's own
        // directory.
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
    void TearDown() override
    {
        free_string(&config_directory);
        ASSERT_EQ(chdir(test_home().c_str()), 0);
    }
    // A path that can never be created: its parent is a plain file.
    std::string blocked(const char *name)
    {
        // Creates or truncates the file "plain"; nothing can be made under it because its parent
        // is not a directory.
        std::string file = dir_ + "/plain";
        FILE *f = fopen(file.c_str(), "w");
        fclose(f);
        return file + "/" + name;
    }
    std::string dir_;
};
}

TEST_F(config_directory_search, home_first)
{
    log_tail log;
    load_system_config_directory_from(dir_.c_str(), blocked("shared").c_str());
    EXPECT_EQ(std::string(config_directory), dir_ + "/.Veymoor");
    struct stat st;
    ASSERT_EQ(stat(config_directory, &st), 0);
    // A directory created for home must be readable only by its owner.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(log.text(), "load_system_config_directory() - starting with config directory '(null)'.\n"
                          "No loaded config directory, attempting to construct one...\n"
                          "Trying " + dir_ + "/.Veymoor\n"
                          "load_system_config_directory() - got final config directory '" + dir_ +
                              "/.Veymoor'.\n");
}

TEST_F(config_directory_search, home_unset_tries_the_working_directory)
{
    for (const char *home : {static_cast<const char *>(nullptr), ""}) {
        // Freed on each pass so the empty-string pass does not keep the first pass's result.
        free_string(&config_directory);
        log_tail log;
        load_system_config_directory_from(home, blocked("shared").c_str());
        EXPECT_STREQ(config_directory, ".Veymoor");
        EXPECT_TRUE(log.contains("Unable to fetch home directory - please set HOME environment variable and "
                                 "restart.\nTrying .Veymoor\n"));
    }
}

TEST_F(config_directory_search, falls_back_to_shared_then_gives_up)
{
    std::string shared = dir_ + "/shared/Veymoor";
    std::string home = blocked("home");
    FILE *f = fopen(".Veymoor", "w");  // the working-directory candidate cannot be a directory
    fclose(f);
    // With home and the working-directory candidate both blocked, the shared path is the one
    // chosen.
    load_system_config_directory_from(home.c_str(), shared.c_str());
    EXPECT_EQ(std::string(config_directory), shared);

    free_string(&config_directory);
    log_tail log;
    // With all three candidates blocked, the literal relative name is used.
    load_system_config_directory_from(home.c_str(), blocked("shared").c_str());
    EXPECT_STREQ(config_directory, "Veymoor");
    EXPECT_TRUE(log.contains("Giving up.  Assigning global path of 'Veymoor'\n"));
}

TEST_F(config_directory_search, a_directory_of_another_user_is_skipped)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give a directory away";
    std::string shared = dir_ + "/planted";
    ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
    // Hands the directory to another user, which only root may do.
    ASSERT_EQ(chown(shared.c_str(), 1, 1), 0);
    FILE *f = fopen(".Veymoor", "w");
    fclose(f);
    load_system_config_directory_from(blocked("home").c_str(), shared.c_str());
    // A shared directory owned by someone else is passed over, ending in the same fallback as when
    // nothing could be made.
    EXPECT_STREQ(config_directory, "Veymoor");
}

TEST_F(config_directory_search, a_usable_directory_already_set_is_kept)
{
    mkdir("chosen", 0700);
    replace_string(&config_directory, "chosen");
    log_tail log;
    // A null shared path does no harm here because the existing directory is accepted before any
    // candidate is built.
    load_system_config_directory_from(dir_.c_str(), nullptr);
    EXPECT_STREQ(config_directory, "chosen");
    EXPECT_TRUE(log.contains("Trying to use config directory 'chosen'.\n"));
    EXPECT_FALSE(log.contains("No loaded config directory"));
}

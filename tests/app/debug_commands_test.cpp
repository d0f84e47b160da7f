/*
 * Tests the debug command handlers, which parse a level or filename from a command line and return
 * the message to print. The global level and the open debug file are changed in place, so the
 * fixture records the file path first. After each test it restores the verbose level and reopens
 * that file. The expectations assume a starting level of 3.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/debug_commands.h"
#include "support/debug_log.h"
#include "tests/common/log_tail.h"
#include "tests/common/test_home.h"

namespace {
class debug_commands : public testing::Test {
protected:
    void SetUp() override { saved_ = debug_file_path(); }
    void TearDown() override
    {
        // Resetting before reopening leaves later tests logging to the original file at the
        // original level.
        debug_level = log_verbose;
        reset_debug_file();
        change_debug_file(saved_.c_str());
    }
    std::string saved_;
};
}

TEST_F(debug_commands, level_changes_and_gates_output)
{
    EXPECT_EQ(debug_level_command("//Debug 2"), "\nDebug level changed from 3 to 2.\n\n");
    EXPECT_EQ(debug_level, log_warnings);
    // A non-numeric argument is read as level 0.
    EXPECT_EQ(debug_level_command("//debuglevel abc"), "\nDebug level changed from 2 to 0.\n\n");
    EXPECT_EQ(debug_level, log_nothing);
    log_tail log;
    // At level 0, a report at level 2 writes nothing.
    xirr_report("silent", 2);
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(debug_level_command("//debug 7"), "\nDebug level changed from 0 to 7.\n\n");  // no range check
}

TEST_F(debug_commands, status_without_arguments)
{
    std::string name = debug_file_path();
    std::string status = "\nThe current debug level is:     3\nThe current debug filename is:  " + name + "\n";
    EXPECT_EQ(show_debug_status(), status);
    // An argument made only of spaces counts as no argument, so the status is shown with a hint.
    EXPECT_EQ(debug_level_command("//debuglevel  "),
              status + "\nTo change the debug level, you must give a number between 0 and 3.\n\n");
    EXPECT_EQ(debug_filename_command("//debugfile"),
              status + "\nYou must give a filename to change the debug file.\n\n");

    reset_debug_file();
    // A failed open disables logging, and the status then names the file that failed instead of
    // the level.
    open_debug_file("/no/such/dir/log");
    EXPECT_EQ(show_debug_status(),
              "\n\nDebug logging is currently DISABLED - unable to open debug file.\n"
              "The failed filename is:  /no/such/dir/log\n\n");
}

TEST_F(debug_commands, filename_change_and_failure)
{
    std::string old_name = debug_file_path();
    EXPECT_EQ(debug_filename_command("//debugfilename /no/such/dir/new.log"),
              "\nUnable to open new logfile, old logfile not changed.\n\n");
    // A failed change keeps the old file open and in use, which the next write confirms.
    EXPECT_STREQ(debug_file_path().c_str(), old_name.c_str());
    debug_log("after failure\n");
    EXPECT_NE(read_file(old_name).find("after failure\n"), std::string::npos);

    std::string fresh = test_home() + "/other.log";
    // Trailing space and newline are trimmed from the new filename.
    EXPECT_EQ(debug_filename_command(("//debugfile " + fresh + " \n").c_str()), "\nDebug logfile changed.\n\n");
    EXPECT_STREQ(debug_file_path().c_str(), fresh.c_str());
}

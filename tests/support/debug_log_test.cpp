/*
 * Tests the process-wide debug log. xirr_report is gated by debug_level, report_enabled and
 * report_mask. change_debug_file creates a 0600 file, turns down symlinks, FIFOs and files owned
 * by another user, and keeps the old file when it fails. An unopenable first file turns off file
 * logging, repeated messages are cut short, and the file moves to .old past ten megabytes. The
 * fixture saves the log path first and puts back the globals and that file afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/debug_log.h"
#include "tests/common/log_tail.h"
#include "tests/common/test_home.h"

namespace {
// Each test may switch files and levels; put the test log back afterwards.
class debug_log_rules : public testing::Test {
protected:
    void SetUp() override { saved_ = debug_file_path(); }
    void TearDown() override
    {
        // Restores verbose level, reports on and mask 0, so later tests start from the same
        // settings whatever a test changed.
        debug_level = log_verbose;
        report_enabled = true;
        report_mask = 0;
        reset_debug_file();
        change_debug_file(saved_.c_str());
    }
    std::string saved_;
};
}

TEST_F(debug_log_rules, xirr_report_gating)
{
    struct row {
        int level;
        bool enabled;
        int mask, category;
        bool written;
    } rows[] = {
        {3, true, 0, 2, true},     {1, true, 0, 2, true},   {0, true, 0, 2, false},
        {3, false, 0, 2, false},   {3, true, 2, 2, false},  {3, true, 2, 6, true},
        {3, true, 0x180, 0x100, false},
    };
    for (const row &r : rows) {
        debug_level = r.level;
        report_enabled = r.enabled;
        report_mask = r.mask;
        // A new log_tail for each row, so each row only sees the output written after it.
        log_tail log;
        xirr_report("probe report", r.category);
        EXPECT_EQ(log.contains("probe report\n"), r.written) << r.level << " " << r.mask << " " << r.category;
    }
}

TEST_F(debug_log_rules, file_is_created_private)
{
    std::string path = test_home() + "/fresh.log";
    ASSERT_TRUE(change_debug_file(path.c_str()));
    debug_log("hello %d\n", 5);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(read_file(path), "hello 5\n");
    EXPECT_STREQ(debug_file_path().c_str(), path.c_str());
}

TEST_F(debug_log_rules, failed_change_keeps_the_old_file)
{
    std::string old_path = debug_file_path();
    // After the failure the old path stays in use, logging is not disabled, and messages still
    // reach the old file.
    ASSERT_FALSE(change_debug_file("/no/such/directory/log.txt"));
    EXPECT_FALSE(debug_file_is_disabled());
    EXPECT_STREQ(debug_file_path().c_str(), old_path.c_str());
    debug_log("still here\n");
    EXPECT_NE(read_file(old_path).find("still here\n"), std::string::npos);
}

TEST_F(debug_log_rules, links_fifos_and_foreign_files_count_as_unopenable)
{
    std::string target = test_home() + "/target.txt";
    std::string link = test_home() + "/link.log";
    std::string fifo = test_home() + "/fifo.log";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    EXPECT_FALSE(change_debug_file(link.c_str()));
    // The link's target must not exist afterwards, which shows the file was not created through
    // the link.
    EXPECT_NE(access(target.c_str(), F_OK), 0);  // nothing created through the link
    EXPECT_FALSE(change_debug_file(fifo.c_str()));  // and no hang on the FIFO
    // Only root can give a file to user 1, so the foreign-owner case runs only as root.
    if (geteuid() == 0) {
        std::string foreign = test_home() + "/foreign.log";
        FILE *f = fopen(foreign.c_str(), "w");
        fclose(f);
        ASSERT_EQ(chown(foreign.c_str(), 1, 1), 0);
        EXPECT_FALSE(change_debug_file(foreign.c_str()));
    }
}

TEST_F(debug_log_rules, unopenable_first_file_disables_file_logging)
{
    reset_debug_file();
    std::string link = test_home() + "/first.log";
    ASSERT_EQ(symlink("/dev/null", link.c_str()), 0);
    // Called right after reset_debug_file, so this symlink to /dev/null is the first file the log
    // tries, and it turns file logging off.
    open_debug_file(link.c_str());
    EXPECT_TRUE(debug_file_is_disabled());
    // The failed name is still reported as the path.
    EXPECT_STREQ(debug_file_path().c_str(), link.c_str());  // the failed name stays
    debug_log("stdout only\n");
    EXPECT_TRUE(debug_file_is_disabled());
}

TEST_F(debug_log_rules, failed_change_with_no_earlier_file_leaves_lazy_open)
{
    reset_debug_file();
    // With no earlier file, a failed change does not disable file logging.
    EXPECT_FALSE(change_debug_file("/no/such/directory/log.txt"));
    EXPECT_FALSE(debug_file_is_disabled());
}

TEST_F(debug_log_rules, a_repeated_message_is_cut_short_with_a_count)
{
    std::string path = test_home() + "/flood.log";
    ASSERT_TRUE(change_debug_file(path.c_str()));
    // Captures stdout so the test can check that the file got exactly the same text as stdout.
    testing::internal::CaptureStdout();
    for (int i = 0; i < 10000; i++)
        debug_log("Warning in flood(), again %d.\n", i);
    std::string out = testing::internal::GetCapturedStdout();
    std::string file = read_file(path);
    EXPECT_EQ(out, file);
    // A burst of ten per second; on a loaded machine the loop may span a
    // second or two, never the ten thousand lines.
    EXPECT_NE(file.find("Warning in flood(), again 9.\n"), std::string::npos);
    // A cap on size well below what ten thousand lines would take, while the ninth line shows the
    // first burst got through.
    EXPECT_LT(file.size(), 2000u);
}

TEST_F(debug_log_rules, file_past_ten_megabytes_moves_to_old)
{
    std::string path = test_home() + "/big.log";
    std::string old = path + ".old";
    {
        FILE *f = fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // The file starts 10 bytes short of ten megabytes, with the 0600 mode the log gives its
        // own files.
        ASSERT_EQ(0, ftruncate(fileno(f), 10 * 1024 * 1024 - 10));
        fclose(f);
        ASSERT_EQ(0, chmod(path.c_str(), 0600));
    }
    ASSERT_TRUE(change_debug_file(path.c_str()));
    debug_log("last line of the old file\n");
    debug_log("first line of the new file\n");
    struct stat st;
    ASSERT_EQ(0, stat(old.c_str(), &st));
    // "last line of the old file\n" is 26 bytes and goes into the old file even though it crosses
    // the limit. The next message then starts a new file at the same path.
    EXPECT_EQ(10 * 1024 * 1024 - 10 + 26, st.st_size);
    EXPECT_EQ("first line of the new file\n", read_file(path));
    EXPECT_STREQ(path.c_str(), debug_file_path().c_str());
}

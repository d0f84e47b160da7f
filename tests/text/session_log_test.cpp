// The session log: stamped lines, the file name, buffering and a disk that
// fails under it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/session_log.h"
#include "tests/common/log_tail.h"

namespace {

struct temp_dir {
    temp_dir()
    {
        char pattern[] = "/tmp/skiff_session_log_XXXXXX";
        path = mkdtemp(pattern);
    }
    ~temp_dir() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string path;
};

// Local time of a fixed instant, as the stamps show it.
time_t local_time(int year, int month, int day, int hour, int minute, int second)
{
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return mktime(&t);
}

TEST(SessionLog, AppendsStampedLinesToTheDaysFile)
{
    temp_dir dir;
    std::string logs = dir.path + "/logs";
    time_t t = local_time(2026, 3, 7, 21, 5, 9);
    session_log log;
    std::string error;
    ASSERT_TRUE(log.open(logs, "Tester", t, &error)) << error;
    EXPECT_EQ(log.path(), logs + "/Tester-2026-03-07.txt");
    struct stat st;
    ASSERT_EQ(stat(logs.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(log.add_line("The orc hits you.", t, &error));
    EXPECT_TRUE(log.add_line("caf\xe9", t, &error));
    // Nothing is written before a second has passed or a flush.
    EXPECT_EQ(read_file(log.path()), "");
    EXPECT_TRUE(log.add_line("", t + 1, &error));
    EXPECT_EQ(read_file(log.path()), "[21:05:09] The orc hits you.\n[21:05:09] caf\xe9\n[21:05:10] \n");
    EXPECT_TRUE(log.add_line("bye", t + 70, &error));
    EXPECT_TRUE(log.close(&error));
    EXPECT_EQ(read_file(log.path()).substr(57), "[21:06:19] bye\n");
    // A second session the same day appends.
    ASSERT_TRUE(log.open(logs, "Tester", t + 3600, &error));
    log.add_line("again", t + 3600, &error);
    log.close(&error);
    EXPECT_EQ(read_file(log.path()).substr(72), "[22:05:09] again\n");
}

TEST(SessionLog, ANameCannotLeaveTheDirectory)
{
    time_t t = local_time(2026, 1, 2, 3, 4, 5);
    EXPECT_EQ(session_log::file_name("../evil/x", t), ".._evil_x-2026-01-02.txt");
    EXPECT_EQ(session_log::file_name("", t), "session-2026-01-02.txt");
}

// The file-size limit makes writes fail as on a full disk.
struct file_size_limit {
    explicit file_size_limit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        old_handler = signal(SIGXFSZ, SIG_IGN);
        struct rlimit r = saved;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~file_size_limit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, old_handler);
    }
    struct rlimit saved;
    void (*old_handler)(int);
};

TEST(SessionLog, AFullDiskClosesTheLogAndKeepsWhatWasWritten)
{
    temp_dir dir;
    time_t t = local_time(2026, 3, 7, 8, 0, 0);
    session_log log;
    std::string error;
    ASSERT_TRUE(log.open(dir.path, "Tester", t, &error));
    log.add_line("first", t, &error);
    ASSERT_TRUE(log.flush(&error));
    {
        file_size_limit full(30);
        log.add_line("second line that does not fit", t, &error);
        EXPECT_FALSE(log.flush(&error));
    }
    EXPECT_FALSE(log.is_open());
    EXPECT_NE(error.find("Tester-2026-03-07.txt: File too large"), std::string::npos) << error;
    // The line that did not fit is not left half written.
    EXPECT_EQ(read_file(log.path()), "[08:00:00] first\n");
    // A closed log takes lines quietly.
    EXPECT_TRUE(log.add_line("later", t + 5, &error));
}

TEST(SessionLog, AnUnwritableDirectoryIsReported)
{
    session_log log;
    std::string error;
    EXPECT_FALSE(log.open("/proc/skiff-no-such-dir", "Tester", 0, &error));
    EXPECT_FALSE(log.is_open());
    EXPECT_NE(error.find("/proc/skiff-no-such-dir"), std::string::npos);
}

} // namespace

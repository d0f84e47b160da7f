/*
 * Tests that atomic_file only replaces its target on commit(true), leaving the old contents
 * whenever a write fails or is never committed. The fixture makes a directory holding file.cfg
 * with "old content". Every test checks that the directory holds nothing else afterwards, and the
 * first also checks that the new file has mode 0600.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/atomic_file.h"
#include "tests/common/log_tail.h"
#include "tests/common/test_home.h"

namespace {

// Names are joined with ';' and "." and ".." are left out. The order is whatever readdir gives,
// which only matters when there are several entries.
std::string entries_of(const std::string &dir)
{
    std::string names;
    DIR *d = opendir(dir.c_str());
    if (!d)
        return names;
    while (dirent *e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            names += std::string(e->d_name) + ";";
    closedir(d);
    return names;
}

void write_whole(const std::string &path, const std::string &text)
{
    FILE *f = fopen(path.c_str(), "w");
    fputs(text.c_str(), f);
    fclose(f);
}

struct atomic_file_fixture : testing::Test {
    std::string dir = test_home() + "/atomic";
    std::string path = dir + "/file.cfg";
    void SetUp() override
    {
        mkdir(dir.c_str(), 0700);
        write_whole(path, "old content\n");
    }
    void TearDown() override
    {
        // A test leaves the directory at 0500, so write permission is restored before the tree is
        // removed.
        chmod(dir.c_str(), 0700);
        remove_tree(dir);
    }
};

}  // namespace

TEST_F(atomic_file_fixture, commit_replaces_the_file_and_leaves_nothing_else)
{
    atomic_file file(path);
    FILE *out = file.open();
    ASSERT_NE(out, nullptr);
    fputs("new content\n", out);
    // Before the commit, the target still reads as the old file.
    EXPECT_EQ(read_file(path), "old content\n");  // not before the commit
    EXPECT_TRUE(file.commit(true));
    EXPECT_EQ(read_file(path), "new content\n");
    EXPECT_EQ(entries_of(dir), "file.cfg;");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(atomic_file_fixture, failed_or_dropped_writes_keep_the_old_file)
{
    {
        atomic_file file(path);
        fputs("half", file.open());
        EXPECT_FALSE(file.commit(false));  // the caller saw a write fail
    }
    {
        atomic_file file(path);
        fputs("never committed", file.open());
    }
    EXPECT_EQ(read_file(path), "old content\n");
    EXPECT_EQ(entries_of(dir), "file.cfg;");

    chmod(dir.c_str(), 0500);
    // Root ignores the directory's missing write bit, so the unwritable-directory check only runs
    // for other users.
    if (geteuid() != 0) {
        atomic_file file(path);
        EXPECT_EQ(file.open(), nullptr);
        EXPECT_FALSE(file.commit(true));
    }
    chmod(dir.c_str(), 0700);
    EXPECT_EQ(read_file(path), "old content\n");
}

// A full disk: the file size limit makes the write fail when the buffered
// bytes reach the file, at the flush inside commit.
TEST_F(atomic_file_fixture, full_disk_keeps_the_old_file)
{
    // Forked so the file size limit applies to the child alone and not to the test process.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        atomic_file file(path);
        FILE *out = file.open();
        if (!out)
            _exit(2);
        fputs(std::string(500, 'x').c_str(), out);
        // Exit 0 means commit reported the failure, 1 means it wrongly succeeded, and 2 means open
        // failed. _exit leaves the child without running the test framework's shutdown.
        _exit(file.commit(true) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read_file(path), "old content\n");
    EXPECT_EQ(entries_of(dir), "file.cfg;");
}

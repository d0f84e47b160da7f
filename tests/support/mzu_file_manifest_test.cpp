/*
 * Exercises the file manifest. parse_line gives 1 for an entry, 0 for a blank or comment line, and
 * -1 for an error, and it logs the reason for each error. The tests also cover the saved file's
 * header and columns, loading that stops at the first bad line, pruning of entries whose files are
 * gone, and the path check. parse_line hands over entries that the caller must return through
 * free_entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/mzu_file_manifest.h"
#include "tests/common/http_soundpack.h"
#include "tests/common/log_watch.h"
#include "tests/common/test_home.h"

namespace {

// hash and path are null when no entry is expected; a null path with result 1 means the path is
// not compared.
struct line_case {
    std::string line;
    int result;
    const char *hash;
    int size;
    const char *path;
};

TEST(FileManifest, ParsesEntryLinesCommentsAndBadLines)
{
    // These rows fix the rules. The first ten hash characters must be lowercase hex, and anything
    // after them is kept. The size may carry a plus sign but no minus, and it must fit an int. The
    // path is the rest of the line, trailing blanks included, and it must not be empty. A
    // 1001-byte path makes a 1023-byte saved line and passes, while 1002 bytes is refused.
    const std::vector<line_case> cases = {
        {"0123456789 12 a.ogg", 1, "0123456789", 12, "a.ogg"},
        {"  \tabcdef0123xyz   7   dir/with space.ogg", 1, "abcdef0123xyz", 7, "dir/with space.ogg"},
        {"0123456789 +5 trailing blanks  ", 1, "0123456789", 5, "trailing blanks  "},
        {"0123456789 0 empty", 1, "0123456789", 0, "empty"},
        {"0123456789 2147483647 big", 1, "0123456789", 2147483647, "big"},
        {"", 0, nullptr, 0, nullptr},
        {"   ", 0, nullptr, 0, nullptr},
        {"# comment 0123456789 1 x", 0, nullptr, 0, nullptr},
        {"abc 12 short.ogg", -1, nullptr, 0, nullptr},
        {"01234567AB 12 upper", -1, nullptr, 0, nullptr},
        {"0123456789XYZ 12 tail", 1, "0123456789XYZ", 12, "tail"},
        {"012345678G 12 nonhex", -1, nullptr, 0, nullptr},
        {"0123456789 x12 badsize", -1, nullptr, 0, nullptr},
        {"0123456789 -3 negative", -1, nullptr, 0, nullptr},
        {"0123456789 2147483648 overflow", -1, nullptr, 0, nullptr},
        {"0123456789 12", -1, nullptr, 0, nullptr},
        {"0123456789 12   ", -1, nullptr, 0, nullptr},
        // The saved line would be 10 + 1 + 10 + 1 + path bytes.
        {"0123456789 1 " + std::string(1001, 'p'), 1, "0123456789", 1, nullptr},
        {"0123456789 1 " + std::string(1002, 'p'), -1, nullptr, 0, nullptr},
    };
    for (const line_case &c : cases) {
        mzu_manifest_entry *e = nullptr;
        // The second argument names the source in the logged error, and on any result but 1 the
        // entry pointer is left null.
        EXPECT_EQ(c.result, mzu_file_manifest::parse_line(c.line.c_str(), "file manifest", &e)) << c.line;
        if (c.result != 1) {
            EXPECT_EQ(nullptr, e);
            continue;
        }
        ASSERT_NE(nullptr, e);
        EXPECT_STREQ(c.hash, e->hash);
        EXPECT_EQ(c.size, e->size);
        if (c.path) {
            EXPECT_STREQ(c.path, e->path);
        }
        mzu_file_manifest::free_entry(e);
    }
}

TEST(FileManifest, BadLinesAreReportedWithTheirReasonAndTheLine)
{
    log_watch log;
    mzu_manifest_entry *e = nullptr;
    mzu_file_manifest::parse_line("abc 12 x", "downloaded data", &e);
    mzu_file_manifest::parse_line("0123456789 q x", "file manifest", &e);
    mzu_file_manifest::parse_line("0123456789 4", "file manifest", &e);
    EXPECT_TRUE(log.contains("Syntax error in downloaded data - bad or missing hash field for line:\nabc 12 x\n"));
    EXPECT_TRUE(log.contains("Syntax error in file manifest - bad or missing file size for line:\n"));
    EXPECT_TRUE(log.contains("Syntax error in file manifest - missing file name for line:\n0123456789 4\n"));
}

TEST(FileManifest, SavedFileHasTheHeaderAndReadsBackTheSame)
{
    std::string path = test_home() + "/m.lst";
    mzu_file_manifest m;
    ASSERT_TRUE(m.set("b/second file.ogg", "0123456789abcdef0123456789", 1234567));
    ASSERT_TRUE(m.set("a.ogg", "ffffffffff000000000011111", 0));
    // Setting the same path again replaces its entry, so two remain; the saved file still lists
    // a.ogg first, with each size right-aligned in ten columns after one space.
    ASSERT_TRUE(m.set("b/second file.ogg", "aaaaaaaaaa0000000000bbbbb", 5));
    ASSERT_EQ(1, m.save_file(path.c_str()));
    EXPECT_EQ("# This is an automatically generated file - do not modify\n"
              "# It contains a list of the files currently managed by the\n"
              "# updater.  Changing or deleting it may cause your next\n"
              "# update to download far more things than it needs.\n"
              "\n"
              "ffffffffff000000000011111          0 a.ogg\n"
              "aaaaaaaaaa0000000000bbbbb          5 b/second file.ogg\n",
              read_file(path));
    mzu_file_manifest back;
    ASSERT_EQ(1, back.load_file(path.c_str()));
    ASSERT_EQ(2, back.count());
    EXPECT_STREQ("a.ogg", back.first()->path);
    const mzu_manifest_entry *b = back.find("b/second file.ogg");
    ASSERT_NE(nullptr, b);
    EXPECT_STREQ("aaaaaaaaaa0000000000bbbbb", b->hash);
    EXPECT_EQ(5, b->size);
}

TEST(FileManifest, ShortHashIsSavedWithAReport)
{
    std::string path = test_home() + "/m.lst";
    mzu_file_manifest m;
    // save_file logs this ten-character hash as short, yet still writes its line and returns 1; a
    // file that cannot be created returns 0.
    m.set("x", "0123456789", 3);
    log_watch log;
    ASSERT_EQ(1, m.save_file(path.c_str()));
    EXPECT_TRUE(log.contains("Error in mzu_file_manifest::save_file(), file 'x' had short hash len of 10.\n"));
    EXPECT_NE(std::string::npos, read_file(path).find("0123456789          3 x\n"));
    EXPECT_EQ(0, m.save_file((test_home() + "/missing/dir/m.lst").c_str()));
}

TEST(FileManifest, ABadLineEndsTheReadAndKeepsTheEntriesBefore)
{
    std::string path = test_home() + "/m.lst";
    // The CR before one's line feed is accepted. Loading stops at the abc line and returns 0, but
    // keeps the two entries read before it, so four is never reached.
    ASSERT_TRUE(write_file(path, "# header\n0123456789 1 one\r\n0123456789 2 two\nabc 3 three\n0123456789 4 four\n"));
    mzu_file_manifest m;
    EXPECT_EQ(0, m.load_file(path.c_str()));
    EXPECT_EQ(2, m.count());
    EXPECT_NE(nullptr, m.find("one"));
    EXPECT_EQ(nullptr, m.find("four"));
    EXPECT_EQ(0, m.load_file((test_home() + "/nothing.lst").c_str()));
}

TEST(FileManifest, MissingFilesAreDropped)
{
    std::string dir = test_home();
    ASSERT_TRUE(write_file(dir + "/here.ogg", "x"));
    mzu_file_manifest m;
    m.set("gone.ogg", "0123456789", 1);
    m.set("here.ogg", "0123456789", 1);
    m.set("also gone", "0123456789", 1);
    // Returns how many entries were dropped, checking each path under dir.
    EXPECT_EQ(2, m.remove_missing(dir.c_str()));
    EXPECT_EQ(1, m.count());
    EXPECT_EQ(nullptr, m.find("gone.ogg"));
    EXPECT_NE(nullptr, m.find("here.ogg"));
    m.set("new", "0123456789", 1);
    EXPECT_STREQ("new", m.first()->path);
}

TEST(FileManifest, PathSafety)
{
    // Safe paths are relative with no empty, . or .. component and no backslash or control byte;
    // dots inside a name are fine.
    for (const char *ok : {"a.ogg", "dir/sub dir/a b.ogg", "..a", "a..", "a/..b/c", ".hidden", "custom/x"})
        EXPECT_TRUE(mzu_path_is_safe(ok)) << ok;
    for (const char *bad : {"", "/etc/passwd", "../x", "a/../../x", "a/..", "..", ".", "./a", "a//b", "a/",
                            "a\\b", "a\tb", "a\nb", "a\x7f", "a\x01"})
        EXPECT_FALSE(mzu_path_is_safe(bad)) << bad;
    EXPECT_FALSE(mzu_path_is_safe(nullptr));
}

}  // namespace

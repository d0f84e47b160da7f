/*
 * Tests the store of known servers. load reads a file into entries, remember checks each field's
 * form before adding or replacing one entry, save writes the entries back, and parse checks raw
 * content line by line and counts what it skips. A store built from a real path is filled by load
 * and written by save, while stores built from an empty path are used only through remember and
 * parse. Each test checks the returned success flag and also the counts and problem text the store
 * keeps after the call.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "config/known_servers.h"
#include "tests/common/test_home.h"
#include "tests/common/log_tail.h"

namespace {

// Fingerprints are 32 upper-case hex pairs joined by colons, 95 characters in all, and the refusal
// and damage cases below alter this form.
const std::string fp_a =
    "31:B8:24:2D:FA:76:9E:A6:F7:8B:81:2E:11:86:6E:AA:EC:21:D3:8A:DC:7A:07:F3:D6:FC:71:5C:D8:8E:52:BB";
const std::string fp_b =
    "00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF:00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF";
// A well-formed line holds address, fingerprint, expiry and subject separated by single spaces and
// ends with a newline, 160 bytes in all.
const std::string good_line = "game.veymoor.com:3102 " + fp_a + " 2027-05-01T12:00:00Z /CN=game.veymoor.com\n";

TEST(KnownServers, SavesAtomicallyPrivateAndReadsBack)
{
    std::string path = test_home() + "/known_servers";
    known_servers store(path);
    // Load succeeds here with no entries, before anything has been saved to this path.
    EXPECT_TRUE(store.load());
    EXPECT_TRUE(store.entries().empty());
    ASSERT_TRUE(store.remember({"game.veymoor.com:3102", fp_a, "2027-05-01T12:00:00Z", "/CN=game.veymoor.com"}));
    // The subject is the last field and may hold spaces, so this entry is accepted.
    ASSERT_TRUE(store.remember({"127.0.0.1:4000", fp_b, "unknown", "/O=Skiff Demo/CN=localhost"}));
    // Remembering an address already held replaces its entry in place, so the saved file keeps
    // this address second, with only the newer fingerprint, expiry and subject.
    ASSERT_TRUE(store.remember({"127.0.0.1:4000", fp_a, "2030-01-01T00:00:00Z", "/CN=localhost"}));
    ASSERT_TRUE(store.save());
    // save writes a fixed header comment first, then the entries in the order their addresses were
    // first added.
    EXPECT_EQ("# Servers whose certificates Skiff checks: HOST:PORT SHA-256 EXPIRY SUBJECT\n" + good_line +
                  "127.0.0.1:4000 " + fp_a + " 2030-01-01T00:00:00Z /CN=localhost\n",
              read_file(path));
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    // The saved file must be readable and writable by its owner only.
    EXPECT_EQ(0600u, st.st_mode & 0777);

    known_servers again(path);
    EXPECT_TRUE(again.load());
    ASSERT_EQ(2u, again.entries().size());
    ASSERT_NE(nullptr, again.find("127.0.0.1:4000"));
    EXPECT_EQ(fp_a, again.find("127.0.0.1:4000")->fingerprint);
    EXPECT_EQ("/CN=localhost", again.find("127.0.0.1:4000")->subject);
    // find matches the whole address, so a different port gives null.
    EXPECT_EQ(nullptr, again.find("127.0.0.1:4001"));
}

TEST(KnownServers, RememberRefusesFieldsOutOfForm)
{
    known_servers store("");
    struct {
        known_server entry;
    } cases[] = {
        {{"", fp_a, "x", "s"}},
        {{"host", fp_a, "x", "s"}},
        {{"host:0", fp_a, "x", "s"}},
        {{"host:65536", fp_a, "x", "s"}},
        {{"ho st:1", fp_a, "x", "s"}},
        {{"host:1", fp_a.substr(3), "x", "s"}},
        {{"host:1", "31" + fp_a.substr(2, 92) + "b", "x", "s"}},
        {{"host:1", fp_a, "two words", "s"}},
        {{"host:1", fp_a, "x", "line\nbreak"}},
        {{"host:1", fp_a, "x", ""}},
    };
    // Each case breaks one rule: an empty address, a missing, zero or too-large port, a space in
    // the host, a shortened fingerprint, one lower-case hex digit at the end, a space in the
    // expiry, a line break in the subject, or an empty subject.
    for (auto &c : cases) {
        SCOPED_TRACE(c.entry.address + "|" + c.entry.fingerprint + "|" + c.entry.expiry + "|" + c.entry.subject);
        EXPECT_FALSE(store.remember(c.entry));
    }
    // A refused entry leaves nothing behind in the store.
    EXPECT_TRUE(store.entries().empty());
}

// Damaged or hostile content: each bad line is skipped and counted, the
// good line is kept, and the problem is put in words.
TEST(KnownServers, DamagedContentIsSkippedAndReported)
{
    struct {
        const char *name;
        std::string content;
        int skipped;
        size_t entries;
    } cases[] = {
        {"good only", "# comment\n\n" + good_line, 0, 1},
        {"CR LF line ends", good_line.substr(0, good_line.size() - 1) + "\r\n", 0, 1},
        {"no final newline", good_line.substr(0, good_line.size() - 1), 0, 1},
        {"binary", std::string("\x00\x01\x02\xff\xfe", 5) + "\n" + good_line, 1, 1},
        {"NUL inside a line", good_line.substr(0, 30) + std::string(1, '\0') + good_line.substr(30), 1, 0},
        {"lines without fields", "justaword\nhost:1 " + fp_a + "\n" + good_line + "host:1\n", 3, 1},
        {"duplicate address", good_line + "game.veymoor.com:3102 " + fp_b + " x /CN=other\n", 1, 1},
        {"lower-case fingerprint", "h:1 31:b8" + fp_a.substr(5) + " x s\n" + good_line, 1, 1},
        {"over-long line", "h:1 " + fp_a + " x " + std::string(2000, 'S') + "\n" + good_line, 1, 1},
        {"escape in subject", "h:1 " + fp_a + " x /CN=\x1b[31mred\n" + good_line, 1, 1},
    };
    // The field-less case skips three lines: a single word, an address with only a fingerprint,
    // and a bare address. A repeated address skips only the later line, and a NUL anywhere in a
    // line drops that whole line.
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        known_servers store("");
        // parse returns true only when no line was skipped, so CR LF endings and a missing final
        // newline still count as good lines.
        EXPECT_EQ(c.skipped == 0, store.parse(c.content.data(), c.content.size()));
        EXPECT_EQ(c.skipped, store.skipped_lines());
        EXPECT_EQ(c.entries, store.entries().size());
        // The problem text carries the count of skipped lines, and a clean parse leaves it empty.
        if (c.skipped == 1) {
            EXPECT_EQ("The file of known servers (known_servers) is damaged: 1 line skipped.", store.problem());
        }
        if (c.skipped == 0) {
            EXPECT_EQ("", store.problem());
        }
    }
}

// A huge file is read only up to its first megabyte; a file with more
// entries than the store holds keeps the first ones.
TEST(KnownServers, HugeFilesAreCutAndReported)
{
    std::string path = test_home() + "/known_servers";
    {
        std::ofstream out(path, std::ios::binary);
        out << good_line;
        std::string filler(1000, 'x');
        // The good line is followed by 3000 lines of 1001 bytes each, about three megabytes and
        // far past the read limit.
        for (int i = 0; i < 3000; i++)
            out << filler << "\n";
    }
    known_servers store(path);
    EXPECT_FALSE(store.load());
    EXPECT_TRUE(store.truncated());
    EXPECT_EQ(1u, store.entries().size());
    // Reading 1048576 bytes leaves room after the 160-byte good line for 1047 whole filler lines,
    // which matches the skipped count. A store with a real path names that path in the message.
    EXPECT_EQ("The file of known servers (" + path +
                  ") is damaged: 1047 lines skipped, and only its first megabyte was read.",
              store.problem());

    std::string many;
    for (int i = 1; i <= 5000; i++)
        many += "h:" + std::to_string(i) + " " + fp_a + " x s\n";
    // The skipped count starts over here rather than adding to the earlier 1047, and every line
    // beyond max_entries is counted as skipped.
    EXPECT_FALSE(store.parse(many.data(), many.size()));
    EXPECT_EQ(known_servers::max_entries, store.entries().size());
    EXPECT_EQ(5000 - (int)known_servers::max_entries, store.skipped_lines());
}

// Something other than a file in its place neither hangs nor crashes.
TEST(KnownServers, DirectoryOrFifoInItsPlaceReadsAsEmpty)
{
    std::string dir = test_home() + "/ks_dir", fifo = test_home() + "/ks_fifo";
    ASSERT_EQ(0, mkdir(dir.c_str(), 0700));
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    for (const std::string &path : {dir, fifo}) {
        SCOPED_TRACE(path);
        known_servers store(path);
        // The result of load is not checked here; what matters is that it returns without blocking
        // on the FIFO and leaves no entries.
        store.load();
        EXPECT_TRUE(store.entries().empty());
        // remember still works after such a load.
        ASSERT_TRUE(store.remember({"h:1", fp_a, "x", "s"}));
        if (path == dir) {
            // Saving over a directory fails, and for the FIFO the result is left unchecked.
            EXPECT_FALSE(store.save());
        }
    }
}

}  // namespace

// The manifest updater against real HTTP servers on loopback: its own test
// server (for every failure a server or the path can produce) and python3's
// http.server.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/http_fetch_remote_manifest_data.h"
#include "support/mzu_file_updater.h"
#include "tests/common/http_soundpack.h"
#include "tests/common/log_watch.h"
#include "tests/common/test_home.h"
#include "tools/lib/http_test_server.h"

namespace {

// Deterministic bytes per seed; the i / 256 term shifts each 256-byte block, so the pattern does
// not simply repeat every 256 bytes.
std::string binary_body(int size, int seed)
{
    std::string s;
    for (int i = 0; i < size; i++)
        s += static_cast<char>((i * 31 + seed * 7 + i / 256) & 0xff);
    return s;
}

// Covers a space in a path, nested directories that must be created, a tiny file and an empty one.
const std::vector<remote_file> pack = {
    {"a.ogg", binary_body(20000, 1)},
    {"sub dir/b c.ogg", binary_body(70001, 2)},
    {"deep/er/x.wav", binary_body(5, 3)},
    {"empty.ogg", ""},
};

struct run_result {
    // ran stays -1 when the destination or temporary file is refused, which sets that apart from
    // run_update's own 0 or 1.
    int ran = -1;
    int updated = 0;
    int to_update = 0;
    int failed = 0;
    int skipped = 0;
};

class FileUpdaterTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        dir = test_path("pack");
    }

    // One run as the soundpack runs it, against the given port.
    run_result run(int port = 0)
    {
        mzu_file_updater u;
        // Port 0 means this fixture's own server.
        u.set_port(port ? port : server.port());
        u.set_idle_limit_ms(500);
        // Names the updater keeps for its own files; the unsafe-paths test relies on these being
        // skipped when the server lists them.
        for (const char *reserved : {"download.lck", "update_manifest.lst", "update_exclude.lst", "tmp/"})
            u.add_reserved_path(reserved);
        // A captureless callback cannot reach the fixture, so messages go to a function-local
        // static shared by all tests; each test clears it before a run it inspects.
        u.set_message_callback([](void *, const char *text) { messages() += std::string(text) + "\n"; });
        run_result r;
        // The destination and temporary file are set before anything is loaded; both lists may be
        // absent on a first run.
        if (!u.set_destination(dir.c_str()) || !u.set_temporary_file((dir + "/tmp/update.tmp").c_str()))
            return r;
        u.load_manifest((dir + "/update_manifest.lst").c_str());
        u.load_exclude_list((dir + "/update_exclude.lst").c_str());
        r.ran = u.run_update("127.0.0.1", "/soundpack", "file_manifest_audio.txt.gz");
        r.updated = u.files_updated();
        r.to_update = u.files_to_update();
        r.failed = u.downloads_failed() + u.other_failures();
        r.skipped = u.files_skipped();
        return r;
    }

    static std::string &messages()
    {
        static std::string text;
        return text;
    }

    void expect_pack(const std::vector<remote_file> &files)
    {
        for (const remote_file &f : files)
            EXPECT_EQ(f.body, read_file(dir + "/" + f.path)) << f.path;
    }

    // Files of the pack as the server lists them, plus the manifest.
    std::vector<std::string> expected_listing(const std::vector<remote_file> &files)
    {
        // Sorted names of the pack plus the manifest, so a leftover temporary or extra file makes
        // the listing differ.
        std::vector<std::string> names = {"update_manifest.lst"};
        for (const remote_file &f : files)
            names.push_back(f.path);
        std::sort(names.begin(), names.end());
        return names;
    }

    http_test_server server;
    std::string dir;
};

TEST_F(FileUpdaterTest, FreshPackArrivesWholeWithExactBytes)
{
    serve_soundpack(server, pack);
    run_result r = run();
    EXPECT_EQ(1, r.ran);
    EXPECT_EQ(4, r.to_update);
    EXPECT_EQ(4, r.updated);
    EXPECT_EQ(0, r.failed);
    expect_pack(pack);
    EXPECT_EQ(expected_listing(pack), list_files(dir));
    std::string manifest = read_file(dir + "/update_manifest.lst");
    // A manifest line is the hash, the size right-aligned in ten columns after one space, then the
    // path.
    EXPECT_NE(std::string::npos,
              manifest.find(content_hash(pack[1].body) + "      70001 sub dir/b c.ogg\n"));
    EXPECT_EQ(1, server.request_count("/soundpack/sub dir/b c.ogg"));
}

TEST_F(FileUpdaterTest, SecondRunFetchesOnlyChangedAndDeletedFiles)
{
    serve_soundpack(server, pack);
    ASSERT_EQ(1, run().ran);
    std::vector<remote_file> changed = pack;
    changed[1].body = binary_body(3333, 9);
    serve_soundpack(server, changed);
    ASSERT_EQ(0, unlink((dir + "/deep/er/x.wav").c_str()));
    server.clear_requests();
    run_result r = run();
    EXPECT_EQ(1, r.ran);
    EXPECT_EQ(2, r.updated);
    // Only the changed file and the locally deleted one are fetched, in manifest order after the
    // manifest itself.
    EXPECT_EQ((std::vector<std::string>{"/soundpack/file_manifest_audio.txt.gz", "/soundpack/sub dir/b c.ogg",
                                        "/soundpack/deep/er/x.wav"}),
              server.requests());
    expect_pack(changed);

    server.clear_requests();
    messages().clear();
    EXPECT_EQ(1, run().ran);
    // With nothing changed, a third run fetches only the manifest.
    EXPECT_EQ(1u, server.requests().size());
}

TEST_F(FileUpdaterTest, ExcludedPathsAreNeverFetchedEvenWhenMissing)
{
    serve_soundpack(server, pack);
    ASSERT_EQ(0, mkdir(dir.c_str(), 0700));
    // The exclude list drops comments and blank lines and strips leading blanks, so "  a.ogg"
    // matches. A trailing blank stays part of the path, so "sub dir/b c.ogg " matches nothing.
    ASSERT_TRUE(write_file(dir + "/update_exclude.lst", "# mine\n  a.ogg\n\nsub dir/b c.ogg \n"));
    messages().clear();
    run_result r = run();
    EXPECT_EQ(1, r.ran);
    EXPECT_EQ(3, r.updated);
    // The excluded file is skipped even though it is missing on disk; the other three download.
    EXPECT_EQ(1, r.skipped);
    EXPECT_EQ(0, server.request_count("/soundpack/a.ogg"));
    EXPECT_FALSE(file_exists(dir + "/a.ogg"));
    EXPECT_NE(std::string::npos, messages().find("Skipping file 'a.ogg'.\n"));
    // Trailing blanks are part of an excluded path.
    EXPECT_EQ(1, server.request_count("/soundpack/sub dir/b c.ogg"));
}

// Every way a file can fail to arrive leaves the old file and its manifest
// entry, so the next run tries again.
TEST_F(FileUpdaterTest, FailedDownloadsLeaveTheOldFilesAndAreRetried)
{
    std::vector<remote_file> old_pack;
    const char *names[] = {"404.ogg", "dropped.ogg", "stalled.ogg", "endless.ogg", "closed.ogg", "ffffffff.ogg",
                           "longer.ogg"};
    // The seven files are first installed whole, so each later failure has an old file and
    // manifest entry to keep.
    for (int i = 0; i < 7; i++)
        old_pack.push_back({names[i], binary_body(10000, i)});
    serve_soundpack(server, old_pack);
    ASSERT_EQ(7, run().updated);
    std::string manifest_before = read_file(dir + "/update_manifest.lst");

    std::vector<remote_file> new_pack = old_pack;
    for (remote_file &f : new_pack)
        f.body = binary_body(8000, 50);
    serve_soundpack(server, new_pack);
    // The body equals the new pack's, so only the kind or status makes the download fail.
    auto failing = [](http_test_response::kind_t kind, int status = 200) {
        http_test_response r;
        r.kind = kind;
        r.status = status;
        r.body = binary_body(8000, 50);
        return r;
    };
    server.set("/soundpack/404.ogg", failing(http_test_response::normal, 404));
    server.set("/soundpack/dropped.ogg", failing(http_test_response::drop_half));
    server.set("/soundpack/stalled.ogg", failing(http_test_response::stall_mid_body));
    server.set("/soundpack/endless.ogg", failing(http_test_response::endless));
    server.set("/soundpack/closed.ogg", failing(http_test_response::accept_close));
    http_test_response bad_chunk = failing(http_test_response::raw);
    // A raw reply whose chunk size, ffffffff, promises far more than ever arrives.
    bad_chunk.body = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffff\r\n";
    server.set("/soundpack/ffffffff.ogg", bad_chunk);
    // More than the manifest entry says.
    server.set_file("/soundpack/longer.ogg", binary_body(8001, 50));

    messages().clear();
    run_result r = run();
    EXPECT_EQ(1, r.ran);
    EXPECT_EQ(7, r.to_update);
    EXPECT_EQ(0, r.updated);
    EXPECT_EQ(7, r.failed);
    expect_pack(old_pack);
    // The manifest stays byte for byte as before, and the temporary file is gone.
    EXPECT_EQ(manifest_before, read_file(dir + "/update_manifest.lst"));
    EXPECT_NE(std::string::npos, messages().find("Unable to update file 'stalled.ogg' - download failed.\n"));
    EXPECT_FALSE(file_exists(dir + "/tmp/update.tmp"));

    serve_soundpack(server, new_pack);
    // Serving the pack normally again updates all seven, which proves the old entries were kept
    // for a retry.
    EXPECT_EQ(7, run().updated);
    expect_pack(new_pack);
}

TEST_F(FileUpdaterTest, ABadRemoteManifestFailsTheRunAndChangesNothing)
{
    serve_soundpack(server, pack);
    ASSERT_EQ(1, run().ran);
    std::string manifest_before = read_file(dir + "/update_manifest.lst");
    std::vector<remote_file> changed = pack;
    for (remote_file &f : changed)
        f.body = "new";
    serve_soundpack(server, changed);

    std::string good = http_test_server::gzip(manifest_text(changed));
    std::string corrupt = good;
    // Flips every third byte between offset 12 and the last 8, so the damage lies in the
    // compressed data, past the 10-byte gzip header and before the 8-byte trailer.
    for (size_t i = 12; i < corrupt.size() - 8; i += 3)
        corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5a);
    // 17 MiB of line feeds, compressed at level 9 into a small body.
    std::string bomb = http_test_server::gzip(std::string(17 * 1024 * 1024, '\n'), 9);
    std::string many;
    // 100001 entries, one more than a hundred thousand.
    for (int i = 0; i <= 100000; i++)
        many += "0123456789 1 f" + std::to_string(i) + "\n";
    struct bad_manifest {
        const char *name;
        std::string bytes;
        http_test_response::kind_t kind;
    };
    const std::vector<bad_manifest> cases = {
        {"corrupt gzip", corrupt, http_test_response::normal},
        {"truncated gzip", good.substr(0, good.size() / 2), http_test_response::normal},
        {"not compressed", manifest_text(changed), http_test_response::normal},
        {"empty body", "", http_test_response::normal},
        {"gzip bomb", bomb, http_test_response::normal},
        {"too many entries", http_test_server::gzip(many), http_test_response::normal},
        {"line too long", http_test_server::gzip("0123456789 1 " + std::string(1100, 'x') + "\n"),
         http_test_response::normal},
        {"bad line", http_test_server::gzip(manifest_text(changed) + "nothex 1 x\n"), http_test_response::normal},
        {"accept and close", "", http_test_response::accept_close},
        {"dropped", good, http_test_response::drop_half},
    };
    for (const bad_manifest &c : cases) {
        http_test_response r;
        r.kind = c.kind;
        r.body = c.bytes;
        server.set("/soundpack/file_manifest_audio.txt.gz", r);
        server.clear_requests();
        messages().clear();
        EXPECT_EQ(0, run().ran) << c.name;
        // A run that fails on the manifest fetches no file, so the manifest is its only request.
        EXPECT_EQ(1u, server.requests().size()) << c.name;
        EXPECT_NE(std::string::npos,
                  messages().find("Error fetching update file 'file_manifest_audio.txt.gz' from remote server, "
                                  "aborting update.\n"))
            << c.name;
        expect_pack(pack);
        EXPECT_EQ(manifest_before, read_file(dir + "/update_manifest.lst")) << c.name;
    }
    server.remove("/soundpack/file_manifest_audio.txt.gz");
    EXPECT_EQ(0, run().ran);
}

TEST_F(FileUpdaterTest, UnsafeAndReservedPathsWriteNothing)
{
    std::vector<remote_file> hostile = {
        {"../escape.ogg", "x"},
        {"a/../../escape2.ogg", "x"},
        {test_path("absolute.ogg"), "x"},
        {"back\\slash.ogg", "x"},
        {"update_manifest.lst", "0123456789 1 fake\n"},
        {"download.lck", "x"},
        {"update_exclude.lst", "good.ogg\n"},
        {"tmp/update.tmp", "x"},
        {"tmp", "x"},
        {"good.ogg", "fine"},
    };
    for (const remote_file &f : hostile)
        server.set_file("/soundpack/" + f.path, f.body);
    // The absolute path already begins with a slash, so it is also served here without a doubled
    // slash.
    server.set_file("/soundpack" + hostile[2].path, "x");
    serve_manifest_bytes(server, http_test_server::gzip(manifest_text(hostile)));
    messages().clear();
    run_result r = run();
    EXPECT_EQ(1, r.ran);
    EXPECT_EQ(1, r.updated);
    // Every entry but good.ogg is skipped, the bare tmp included, and only the manifest and
    // good.ogg are requested.
    EXPECT_EQ(9, r.skipped);
    EXPECT_EQ((std::vector<std::string>{"good.ogg", "update_manifest.lst"}), list_files(dir));
    EXPECT_FALSE(file_exists(test_home() + "/escape.ogg"));
    EXPECT_FALSE(file_exists(test_home() + "/escape2.ogg"));
    EXPECT_FALSE(file_exists(test_path("absolute.ogg")));
    // The manifest on disk is the updater's own, starting with its header, not the fake one the
    // server listed.
    EXPECT_EQ(0u, read_file(dir + "/update_manifest.lst").find("# This is an automatically generated file"));
    EXPECT_NE(std::string::npos, messages().find("Skipping file '../escape.ogg' - path not allowed.\n"));
    EXPECT_EQ(2u, server.requests().size());
}

TEST_F(FileUpdaterTest, CrLfManifestWithoutAFinalLineFeedParsesCleanly)
{
    serve_soundpack(server, pack);
    std::string text = manifest_text(pack);
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Removes the last CR LF, so the final entry ends at the end of the data.
    crlf.resize(crlf.size() - 2);
    serve_manifest_bytes(server, http_test_server::gzip(crlf));
    run_result r = run();
    EXPECT_EQ(4, r.updated);
    expect_pack(pack);
    EXPECT_EQ(expected_listing(pack), list_files(dir));
}

TEST_F(FileUpdaterTest, AManifestThatCannotBeSavedFailsTheRunOnly)
{
    serve_soundpack(server, pack);
    ASSERT_EQ(0, mkdir(dir.c_str(), 0700));
    // A directory where the manifest should go: it cannot be written.
    ASSERT_EQ(0, mkdir((dir + "/update_manifest.lst").c_str(), 0700));
    messages().clear();
    // The run reports failure, yet the downloaded files stay in place.
    EXPECT_EQ(0, run().ran);
    EXPECT_NE(std::string::npos, messages().find("Error - unable to save manifest file.  Bailing out.\n"));
    expect_pack(pack);
}

TEST_F(FileUpdaterTest, MissingSettingsRefuseToStart)
{
    mzu_file_updater u;
    u.set_message_callback([](void *, const char *text) { messages() += std::string(text) + "\n"; });
    messages().clear();
    // With nothing set, run_update logs exactly one line and sends no request.
    EXPECT_EQ(0, u.run_update("127.0.0.1", "/soundpack", "m.gz"));
    EXPECT_EQ("No manifest filename set.\n", messages());
    EXPECT_EQ(0u, server.requests().size());
}

TEST_F(FileUpdaterTest, PythonHttpServerServesAWholePack)
{
    std::string web = test_path("web");
    ASSERT_EQ(0, mkdir(web.c_str(), 0700));
    for (const char *d : {"/soundpack", "/soundpack/sub dir", "/soundpack/deep", "/soundpack/deep/er"})
        ASSERT_EQ(0, mkdir((web + d).c_str(), 0700));
    for (const remote_file &f : pack)
        ASSERT_TRUE(write_file(web + "/soundpack/" + f.path, f.body));
    ASSERT_TRUE(write_file(web + "/soundpack/file_manifest_audio.txt.gz", http_test_server::gzip(manifest_text(pack))));
    python_http_server python;
    ASSERT_TRUE(python.start(web));
    run_result r = run(python.port());
    EXPECT_EQ(1, r.ran);
    EXPECT_EQ(4, r.updated);
    expect_pack(pack);
    EXPECT_EQ(expected_listing(pack), list_files(dir));
}

TEST(RemoteManifest, LargeManifestInOnePieceAndSplitAnywhere)
{
    std::string text;
    for (int i = 0; i < 12000; i++)
        text += "0123456789abcdef " + std::to_string(i) + " dir/file number " + std::to_string(i) + ".ogg\n";
    ASSERT_GT(text.size(), 400000u);
    std::string gz = http_test_server::gzip(text);
    http_fetch_remote_manifest_data whole;
    EXPECT_EQ(1, whole.feed(gz.data(), static_cast<int>(gz.size())));
    EXPECT_TRUE(whole.stream_ended());
    EXPECT_EQ(12000, whole.entries().count());
    EXPECT_STREQ("dir/file number 11999.ogg", whole.entries().find("dir/file number 11999.ogg")->path);

    // Cuts at 1 and 10 bytes, a third of the way in, and one byte before the end. Every split must
    // still yield all 12000 entries, so the decoder keeps its state between feed calls.
    for (size_t cut : {size_t(1), size_t(10), gz.size() / 3, gz.size() - 1}) {
        http_fetch_remote_manifest_data split;
        EXPECT_EQ(1, split.feed(gz.data(), static_cast<int>(cut)));
        EXPECT_EQ(1, split.feed(gz.data() + cut, static_cast<int>(gz.size() - cut)));
        EXPECT_EQ(12000, split.entries().count()) << cut;
    }
}

TEST(RemoteManifest, LinesAreCutAtLineFeedsWithCrDropped)
{
    // A comment, a path with a space, a blank CR LF line, a line ending in two CRs, and a last
    // line with no line feed; only three of these are entries.
    const std::string text = "# c\r\n0123456789 1 a b\r\n\r\n0123456789 2 c\r\r\n0123456789 3 last";
    for (size_t cut = 0; cut <= text.size(); cut++) {
        http_fetch_remote_manifest_data m;
        // Every cut from 0 to the full length is tried, so a CR LF pair split across two calls is
        // covered. take_inflated takes text that is already decompressed, and end_of_text takes in
        // the unterminated last line.
        ASSERT_EQ(1, m.take_inflated(text.data(), static_cast<int>(cut)));
        ASSERT_EQ(1, m.take_inflated(text.data() + cut, static_cast<int>(text.size() - cut)));
        ASSERT_EQ(1, m.end_of_text());
        ASSERT_EQ(3, m.entries().count()) << cut;
        EXPECT_NE(nullptr, m.entries().find("a b"));
        EXPECT_NE(nullptr, m.entries().find("c"));
        EXPECT_NE(nullptr, m.entries().find("last"));
    }
    // A zero byte would hide the rest of its line (found by fuzzing: it left
    // a CR at the end of a path).
    const std::string zero("0123456789 1 dir\r\0x\n", 20);
    http_fetch_remote_manifest_data with_zero;
    // The whole line is refused and no entry is added.
    EXPECT_EQ(0, with_zero.take_inflated(zero.data(), static_cast<int>(zero.size())));
    EXPECT_EQ(0, with_zero.entries().count());

    // A line of exactly 1023 bytes is fine; 1024 is not.
    std::string fits = "#" + std::string(1022, 'p');
    http_fetch_remote_manifest_data ok;
    // 1023 bytes plus CR LF pass, so the dropped CR does not count toward the limit; one more byte
    // before the line feed fails and marks the parser failed.
    EXPECT_EQ(1, ok.take_inflated((fits + "\r\n").data(), static_cast<int>(fits.size() + 2)));
    std::string over = fits + "q\n";
    http_fetch_remote_manifest_data bad;
    EXPECT_EQ(0, bad.take_inflated(over.data(), static_cast<int>(over.size())));
    EXPECT_TRUE(bad.failed());
}

}  // namespace

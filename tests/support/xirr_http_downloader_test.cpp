#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "support/xirr_http_downloader.h"
#include "tests/common/http_soundpack.h"
#include "tests/common/log_watch.h"
#include "tests/common/test_home.h"
#include "tools/lib/http_test_server.h"

namespace {

class HttpDownloaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        target = test_path("fetched.bin");
        ASSERT_EQ(1, downloader.set_connection("127.0.0.1", server.port(), 0));
    }

    int fetch(const std::string &path) { return downloader.download("example.test", path.c_str(), target.c_str()); }

    http_test_server server;
    xirr_http_downloader downloader;
    std::string target;
};

TEST_F(HttpDownloaderTest, FileModeStoresExactBytesForEveryFraming)
{
    std::string body;
    for (int i = 0; i < 100000; i++)
        body += static_cast<char>(i * 7 % 256);
    http_test_response chunked;
    chunked.kind = http_test_response::chunked;
    chunked.chunk_size = 4093;
    chunked.body = body;
    http_test_response until_close;
    until_close.kind = http_test_response::no_length;
    until_close.body = body;
    server.set_file("/plain", body);
    server.set("/chunked", chunked);
    server.set("/until-close", until_close);
    for (const char *path : {"/plain", "/chunked", "/until-close"}) {
        unlink(target.c_str());
        EXPECT_EQ(1, fetch(path)) << path;
        EXPECT_EQ(body, read_file(target)) << path;
        EXPECT_EQ(static_cast<long long>(body.size()), downloader.received()) << path;
    }
    std::string head = server.request_heads().front();
    EXPECT_EQ(0u, head.find("GET /plain HTTP/1.1\r\nHost: example.test\r\n"));
    EXPECT_NE(std::string::npos, head.find("Connection: close\r\n"));
}

TEST_F(HttpDownloaderTest, EmptyBodyWithLengthZeroMakesAnEmptyFile)
{
    server.set_file("/empty", "");
    EXPECT_EQ(1, fetch("/empty"));
    EXPECT_TRUE(file_exists(target));
    EXPECT_EQ("", read_file(target));
}

// Each of these fails and leaves a file that was there before untouched,
// or (when the download had opened it) removes the partial file.
TEST_F(HttpDownloaderTest, FailedDownloadsNeverLeaveAPartialFile)
{
    std::string body(50000, 'b');
    struct failing {
        const char *name;
        http_test_response response;
        bool opened;  // the 200 head arrived, so the file was begun
        const char *log;
    };
    auto make = [&](http_test_response::kind_t kind, int status = 200) {
        http_test_response r;
        r.kind = kind;
        r.status = status;
        r.body = body;
        return r;
    };
    std::vector<failing> cases = {
        {"404", make(http_test_response::normal, 404), false, "download failed for file '"},
        {"dropped half way", make(http_test_response::drop_half), true,
         "blocking read failed, unknown file state.  Deleting file."},
        {"accept and close", make(http_test_response::accept_close), false, "blocking read failed"},
        {"garbage", make(http_test_response::raw), false, "http data fetch failed"},
        {"chunk size ffffffff", make(http_test_response::raw), true, "chunk size above INT_MAX"},
        {"head cut short", make(http_test_response::raw), false, "blocking read failed"},
    };
    cases[3].response.body = "this is not http\r\n\r\n";
    cases[4].response.body = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\n0123456789abcdef\r\nffffffff\r\n";
    cases[5].response.body = "HTTP/1.1 200 OK\r\nContent-Le";
    for (const failing &c : cases) {
        server.set("/f", c.response);
        ASSERT_TRUE(write_file(target, "old contents"));
        log_watch log;
        EXPECT_EQ(0, fetch("/f")) << c.name;
        EXPECT_TRUE(log.contains(c.log)) << c.name << ": " << log.text();
        if (c.opened) {
            EXPECT_FALSE(file_exists(target)) << c.name;
        } else {
            EXPECT_EQ("old contents", read_file(target)) << c.name;
        }
    }
}

TEST_F(HttpDownloaderTest, StalledServerFailsAfterTheIdleLimit)
{
    http_test_response r;
    r.kind = http_test_response::stall_mid_body;
    r.body = std::string(10000, 's');
    server.set("/stall", r);
    downloader.set_idle_limit_ms(300);
    log_watch log;
    EXPECT_EQ(0, fetch("/stall"));
    EXPECT_TRUE(log.contains("blocking read failed, unknown file state.  Deleting file."));
    EXPECT_FALSE(file_exists(target));
    EXPECT_EQ(5000, downloader.received());
}

TEST_F(HttpDownloaderTest, BodiesLargerThanTheLimitFail)
{
    http_test_response endless;
    endless.kind = http_test_response::endless;
    server.set("/endless", endless);
    server.set_file("/big", std::string(2000, 'x'));
    downloader.set_size_limit(1000000);
    log_watch log;
    EXPECT_EQ(0, fetch("/endless"));
    EXPECT_TRUE(log.contains("body larger than the 1000000 bytes allowed"));
    EXPECT_LE(downloader.received(), 1000000);
    EXPECT_FALSE(file_exists(target));

    downloader.set_size_limit(1999);
    EXPECT_EQ(0, fetch("/big"));
    EXPECT_TRUE(log.contains("announced length 2000 is above the 1999 bytes allowed"));
    EXPECT_FALSE(file_exists(target));
    downloader.set_size_limit(2000);
    EXPECT_EQ(1, fetch("/big"));
}

TEST_F(HttpDownloaderTest, OutputThatCannotBeWrittenOrClosedFails)
{
    server.set_file("/a", std::string(3000, 'a'));
    target = test_home() + "/no/such/dir/file";
    log_watch log;
    EXPECT_EQ(0, fetch("/a"));
    EXPECT_TRUE(log.contains("unable to open output file '" + target + "'.  Aborting download."));
    // Written data that cannot be flushed at the close fails the download.
    target = test_path("full");
    ASSERT_EQ(0, symlink("/dev/full", target.c_str()));
    EXPECT_EQ(0, fetch("/a"));
    EXPECT_TRUE(log.contains("Aborting download."));
}

TEST_F(HttpDownloaderTest, CallbackModeReportsProgressAndPassesEveryPiece)
{
    struct seen {
        std::string data;
        std::vector<std::pair<long long, long long>> progress;
    } got;
    server.set_file("/cb", std::string(30000, 'c'));
    downloader.set_data_callback(
        [](void *user, const char *data, int n) {
            static_cast<seen *>(user)->data.append(data, static_cast<size_t>(n));
            return 1;
        },
        &got);
    downloader.set_progress_callback(
        [](void *user, long long received, long long expected) {
            static_cast<seen *>(user)->progress.push_back({received, expected});
        },
        &got);
    EXPECT_EQ(1, downloader.download("h", "/cb"));
    EXPECT_EQ(std::string(30000, 'c'), got.data);
    ASSERT_GE(got.progress.size(), 2u);
    EXPECT_EQ(std::make_pair(0LL, 30000LL), got.progress.front());
    EXPECT_EQ(std::make_pair(30000LL, 30000LL), got.progress.back());
    for (size_t i = 1; i < got.progress.size(); i++)
        EXPECT_GT(got.progress[i].first, got.progress[i - 1].first);
    // File mode is refused once a data callback is set.
    EXPECT_EQ(0, downloader.download("h", "/cb", target.c_str()));
    EXPECT_EQ(0, downloader.download("h", "/missing"));
}

TEST_F(HttpDownloaderTest, ConnectFailureIsReported)
{
    http_test_server gone;
    ASSERT_TRUE(gone.start());
    int port = gone.port();
    gone.stop();
    ASSERT_EQ(1, downloader.set_connection("127.0.0.1", port, 0));
    log_watch log;
    EXPECT_EQ(0, fetch("/x"));
    // A refused connect may show only at the first write.
    EXPECT_TRUE(log.contains("Error in xirr_http_downloader::download(), connect failed.") ||
                log.contains("Error in xirr_http_downloader::download(), blocking write failed."))
        << log.text();
}

TEST(HttpDownloaderPython, FetchesFromPythonHttpServerWithSpacesInThePath)
{
    std::string root = test_path("web");
    ASSERT_EQ(0, mkdir(root.c_str(), 0700));
    ASSERT_EQ(0, mkdir((root + "/sub dir").c_str(), 0700));
    std::string body;
    for (int i = 0; i < 70000; i++)
        body += static_cast<char>(i % 251);
    ASSERT_TRUE(write_file(root + "/sub dir/a b.ogg", body));
    python_http_server python;
    ASSERT_TRUE(python.start(root));
    xirr_http_downloader d;
    ASSERT_EQ(1, d.set_connection("127.0.0.1", python.port(), 0));
    std::string target = test_path("got");
    EXPECT_EQ(1, d.download("127.0.0.1", "/sub dir/a b.ogg", target.c_str()));
    EXPECT_EQ(body, read_file(target));
    EXPECT_EQ(0, d.download("127.0.0.1", "/sub dir/missing.ogg", target.c_str()));
    EXPECT_EQ(body, read_file(target));
}

}  // namespace

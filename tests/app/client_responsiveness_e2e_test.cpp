// The real client against servers that misbehave: a flood that never ends,
// a flood of colour codes the protocol reads as stray ';', and a server that
// accepts the connection and never answers the TLS handshake.  The window
// must keep painting and obey //quit, and logging must stay small.
#include <wx/defs.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "tests/common/client_session.h"

namespace {

const int wait_ms = 10000;
const int output_width = 984 - 101;
const int output_height = 728 - 48;

// Pixels (on a 4-pixel grid) of the main output that differ between shots.
int changed_pixels(const screenshot &a, const screenshot &b)
{
    int changed = 0;
    for (int y = 0; y < output_height; y += 4)
        for (int x = 0; x < output_width; x += 4)
            changed += a.pixel(x, y) != b.pixel(x, y);
    return changed;
}

// Keeps the server sending, paced by how fast the client takes it, until
// stopped.  Every line differs, so every repaint changes the picture.
class flood {
public:
    explicit flood(fake_server &server) : server_(server), thread_([this] { run(); }) {}
    ~flood()
    {
        stop_ = true;
        thread_.join();
    }

private:
    fake_server &server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;

    void run()
    {
        long line = 0;
        while (!stop_) {
            std::string chunk;
            while (chunk.size() < 256 * 1024)
                chunk += "Flood line " + std::to_string(line++) + " \033[1m\033[32mgreen\033[0m and plain\n";
            server_.send(chunk);
            server_.wait_until_idle(1000);
        }
    }
};

// Types //quit and returns how long the client took to end after Return
// (milliseconds), or -1 when it did not end within `limit_ms`.
long quit_and_time(client_session &s, int limit_ms, int *status)
{
    s.type("//quit");
    auto pressed = std::chrono::steady_clock::now();
    s.key("Return");
    *status = s.wait_exit(limit_ms);
    if (*status < 0)
        return -1;
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - pressed)
                                 .count());
}

}  // namespace

TEST(client_responsiveness, window_paints_and_quits_during_an_endless_flood)
{
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    flood f(s.server);
    screenshot first;
    ASSERT_TRUE(first.take());
    // The picture keeps changing while the flood goes on.
    for (int i = 0; i < 3; i++) {
        screenshot next;
        EXPECT_TRUE(wait_for_screen(&next, [&](const screenshot &shot) { return changed_pixels(first, shot) > 100; },
                                    wait_ms))
            << "no repaint during the flood (round " << i << ")";
        first = next;
    }
    int status = -1;
    long took = quit_and_time(s, wait_ms, &status);
    EXPECT_EQ(0, status);
    // The countdown itself takes ten ticks (200 ms); a starved event loop
    // would take as long as the flood.
    EXPECT_GE(took, 0);
    EXPECT_LT(took, 2000);
}

TEST(client_responsiveness, colour_code_flood_writes_little_log)
{
    // "ESC [ 1 ; 3 1 m": each such code holds a lone ';' for this protocol.
    std::string burst;
    for (long i = 0; burst.size() < 16 * 1024 * 1024; i++)
        burst += "\033[1;31mRed " + std::to_string(i) + "\033[0;37m and \033[1;32mgreen\033[0m text\n";
    burst += ";slogin;Flooded;elogin;";
    client_session s;
    ASSERT_TRUE(s.start()) << s.failure();
    s.server.send(burst);
    EXPECT_TRUE(s.wait_for_title("Veymoor - Player Flooded", 120000)) << s.title();
    std::string out = s.output();
    // Every chunk of 10000 bytes has some 250 lone ';'.  A few warnings a
    // second, each chunk shown at most once, then a count.
    EXPECT_LT(out.size(), burst.size() / 10) << "log of " << out.size() << " bytes";
    EXPECT_NE(out.find("Warning in xirr_mw::process_socket_data(), semicolon found?\n"), std::string::npos);
    int status = -1;
    EXPECT_GE(quit_and_time(s, wait_ms, &status), 0);
    EXPECT_EQ(0, status);
    RecordProperty("log_bytes", static_cast<int>(out.size()));
}

TEST(client_responsiveness, silent_handshake_shows_connecting_and_quits_at_once)
{
    fake_server_options options;
    options.handshake = false;
    client_session s(options);
    ASSERT_TRUE(s.start({}, false)) << s.failure();
    ASSERT_TRUE(s.server.wait_for_accepted(1, wait_ms));
    // "Connecting to server..." is the only text in the main output; the
    // failure message would add the hint with its bold yellow words.
    screenshot shot;
    EXPECT_TRUE(wait_for_screen(
        &shot,
        [](const screenshot &sh) {
            return sh.count_not_black(0, 0, output_width, output_height) > 50 &&
                   sh.count_ink(0xFFFF55, 0, 0, output_width, output_height) == 0;
        },
        3000))
        << s.output();
    int status = -1;
    long took = quit_and_time(s, wait_ms, &status);
    EXPECT_EQ(0, status);
    // Well inside the 5 s connect limit: //quit did not wait for it.
    EXPECT_GE(took, 0);
    EXPECT_LT(took, 2000);
}

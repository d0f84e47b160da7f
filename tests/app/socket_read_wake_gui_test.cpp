// The wake on the game socket, in this process's event loop: it fires once
// when bytes arrive and is gone after, until armed again.
#include <wx/app.h>
#include <wx/evtloop.h>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include "app/socket_read_wake.h"
#include "tests/common/poll_until.h"

namespace {

struct socket_pair {
    int fd[2] = {-1, -1};
    socket_pair() { socketpair(AF_UNIX, SOCK_STREAM, 0, fd); }
    ~socket_pair()
    {
        close(fd[0]);
        close(fd[1]);
    }
};

// Runs the toolkit's loop until done() holds or ms pass.
template <class F>
bool loop_until(F done, int ms)
{
    return poll_until(
        [&] {
            wxTheApp->Yield(true);
            return done();
        },
        ms, 5);
}

}  // namespace

TEST(socket_read_wake, fires_once_when_bytes_arrive_and_again_only_when_armed)
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    socket_pair sockets;
    int fd = sockets.fd[0];
    int wakes = 0;
    socket_read_wake wake([&] { return fd; }, [&] { wakes++; });

    wake.arm();
    ASSERT_TRUE(wake.armed());
    EXPECT_FALSE(loop_until([&] { return wakes > 0; }, 100)) << "nothing to read yet";
    ASSERT_EQ(write(sockets.fd[1], "a", 1), 1);
    ASSERT_TRUE(loop_until([&] { return wakes > 0; }, 5000));
    EXPECT_FALSE(wake.armed());
    // The byte is still unread: a watch left in place would fire again.
    EXPECT_FALSE(loop_until([&] { return wakes > 1; }, 100));
    EXPECT_EQ(wakes, 1);

    wake.arm();
    ASSERT_TRUE(loop_until([&] { return wakes == 2; }, 5000)) << "armed on unread bytes: fires at once";

    // No socket (closed or not connected yet): nothing is watched.
    fd = -1;
    wake.arm();
    EXPECT_FALSE(wake.armed());
}

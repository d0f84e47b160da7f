#ifndef SKIFF_APP_SOCKET_READ_WAKE_H
#define SKIFF_APP_SOCKET_READ_WAKE_H

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

#include <functional>

// Wakes the reading as soon as the game socket has bytes again, instead of
// at the next tick: a flood that the client has caught up with goes on
// within the same turn of the event loop, not up to a tick later.  Armed
// after a read slice that left nothing waiting, it fires once and is then
// removed: a watch left in place would keep the loop busy at a priority
// above the idle event that does the reading.  GUI thread only.
class socket_read_wake : public wxEventLoopSourceHandler {
public:
    // descriptor() answers the socket to watch (-1: none); wake() is called
    // when it turns readable or fails.
    socket_read_wake(std::function<int()> descriptor, std::function<void()> wake);
    ~socket_read_wake() override;
    socket_read_wake(const socket_read_wake &) = delete;
    socket_read_wake &operator=(const socket_read_wake &) = delete;

    // Watches the socket descriptor() answers now; without an event loop
    // running or a socket, nothing is watched (the tick still reads).
    void arm();
    void disarm();
    bool armed() const { return source_ != nullptr; }

    void OnReadWaiting() override;
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override;

private:
    void fire();

    std::function<int()> descriptor_;
    std::function<void()> wake_;
    wxEventLoopSource *source_ = nullptr;
    int fd_ = -1;
};

#endif

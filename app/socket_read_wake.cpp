/*
 * Keeps at most one event loop watch on the socket that descriptor_ answers, and drops it as soon
 * as it fires, then calls wake_.
 */
#include <wx/evtloop.h>

#include "app/socket_read_wake.h"

socket_read_wake::socket_read_wake(std::function<int()> descriptor, std::function<void()> wake)
    : descriptor_(std::move(descriptor)), wake_(std::move(wake))
{
}

socket_read_wake::~socket_read_wake()
{
    disarm();
}

void socket_read_wake::arm()
{
    int fd = descriptor_();
    // Re-arming on the same socket keeps the existing watch, while a different socket replaces it.
    if (source_ && fd == fd_)
        return;
    disarm();
    if (fd < 0 || !wxEventLoopBase::GetActive())
        return;
    source_ = wxEventLoopBase::AddSourceForFD(fd, this, wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION);
    fd_ = source_ ? fd : -1;
}

void socket_read_wake::disarm()
{
    delete source_;
    source_ = nullptr;
    fd_ = -1;
}

void socket_read_wake::fire()
{
    // The toolkit may report more than one condition in one call.
    if (!source_)
        return;
    // The watch is removed before wake_ runs, so wake_ may call arm() and get a fresh watch.
    disarm();
    wake_();
}

void socket_read_wake::OnReadWaiting()
{
    fire();
}

void socket_read_wake::OnExceptionWaiting()
{
    fire();
}

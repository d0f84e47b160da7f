#ifndef SKIFF_PORTS_PING_SENDER_H
#define SKIFF_PORTS_PING_SENDER_H

// Sends the game server a ping now (the tick's 15 s ping and //ping); the
// round trip is shown when the answer comes.  Main thread only.
class ping_sender {
public:
    virtual ~ping_sender() = default;

    virtual void send_ping() = 0;
};

#endif

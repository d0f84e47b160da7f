#ifndef SKIFF_PORTS_ABORT_SENDER_H
#define SKIFF_PORTS_ABORT_SENDER_H

// Sends the game server the abort byte (the input line's abort key).  Main
// thread only.
class abort_sender {
public:
    virtual ~abort_sender() = default;

    virtual void send_abort() = 0;
};

#endif

#ifndef SKIFF_PORTS_BREAK_SENDER_H
#define SKIFF_PORTS_BREAK_SENDER_H

// Sends the game server the break byte (the Break key and //break).  Main
// thread only.
class break_sender {
public:
    virtual ~break_sender() = default;

    virtual void send_break() = 0;
};

#endif

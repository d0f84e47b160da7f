#ifndef SKIFF_PORTS_PING_CLOCK_H
#define SKIFF_PORTS_PING_CLOCK_H

// How long the latest ping has been out, read when its answer comes.  The
// session core implements it.  Main thread only.
class ping_clock {
public:
    virtual ~ping_clock() = default;

    // Milliseconds since the latest ping went out.
    virtual long long ping_elapsed_ms() const = 0;
};

#endif

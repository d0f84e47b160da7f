#ifndef SKIFF_PORTS_MAIN_OUTPUT_PORT_H
#define SKIFF_PORTS_MAIN_OUTPUT_PORT_H

// The main output as every part of the client writes to it: the
// connection's messages, the command processor's echo and help texts, the
// input line's history listing, the button bars and the tag dispatch.  One
// adapter over the main window implements it; tests record it.  Main
// thread only.
class main_output_port {
public:
    virtual ~main_output_port() = default;

    // Starts a message from the client itself: the newest text in view,
    // plain attributes, a fresh line, and the stream parser back in its
    // text state.
    virtual void begin_message() = 0;
    // Text (ANSI sequences interpreted); null prints nothing.
    virtual void print(const char *text) = 0;
    // ANSI attribute (1 bold, 0 normal) and colour code (0x30 + colour).
    virtual void apply_sgr(int attribute, int color) = 0;
    virtual void reset_attributes() = 0;
    // Shows what was printed since the last refresh.
    virtual void refresh() = 0;
    // Unlocks the scrollback so the newest text is in view.
    virtual void unlock() = 0;
};

#endif

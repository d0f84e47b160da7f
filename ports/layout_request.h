#ifndef SKIFF_PORTS_LAYOUT_REQUEST_H
#define SKIFF_PORTS_LAYOUT_REQUEST_H

// A request to lay the frame out again: every panel placed for the current
// size and settings (after a panel's height changed: the connection's hint
// and direction buttons, the input line's bars, an option, a resize).  The
// main frame implements it.  Main thread only.
class layout_request {
public:
    virtual ~layout_request() = default;

    // repaint asks for a repaint of the frame as well.
    virtual void relayout_frame(bool repaint) = 0;
};

#endif

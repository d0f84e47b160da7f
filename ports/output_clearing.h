#ifndef SKIFF_PORTS_OUTPUT_CLEARING_H
#define SKIFF_PORTS_OUTPUT_CLEARING_H

// Clears the text the session wrote: the main output and the channel
// window (//clear, //cclear and the scrollback menu entry).  The main frame
// implements it; the command and menu hosts share it.  Main thread only.
class output_clearing {
public:
    virtual ~output_clearing() = default;

    virtual void clear_main_output() = 0;
    virtual void clear_channels() = 0;
};

#endif

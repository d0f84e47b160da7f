#ifndef SKIFF_TEXT_XIRR_DISPLAY_FRAME_H
#define SKIFF_TEXT_XIRR_DISPLAY_FRAME_H

#include "draw/xirr_flash_ticker.h"

class xirr_bitmap;

// The two-pixel frame around a text output: grey and white while the
// scrollback follows, red while it is locked, blinking white and black for
// 3.2 seconds when asked to.  Main thread only.
class xirr_display_frame {
public:
    void set_border(bool on) { border_ = on; }
    bool border() const { return border_; }

    // Starts the blink; true when the frame must be redrawn at once.
    bool start_blink();
    // Advances the blink by elapsed time; *changed tells whether the frame
    // must be redrawn.  True while blink steps are left.
    bool advance(int elapsed_ms, bool *changed);
    // Draws the frame on the edges of a width x height area; locked: the
    // scrollback does not follow new text.
    void paint(xirr_bitmap &surface, int width, int height, bool locked);

private:
    bool border_ = true;
    xirr_flash_ticker ticker_;
};

#endif

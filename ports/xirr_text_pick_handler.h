#ifndef SKIFF_PORTS_XIRR_TEXT_PICK_HANDLER_H
#define SKIFF_PORTS_XIRR_TEXT_PICK_HANDLER_H

// Where a scrollback view sends what the player picks out of it: the text
// of each selection made or changed (for the X11 primary selection) and a
// link the player clicked.  Whoever builds the view hands it one; a view
// without one keeps its selection to itself.  Main thread only.
class xirr_text_pick_handler {
public:
    virtual ~xirr_text_pick_handler() = default;
    // The selected text, zero-terminated.
    virtual void set_clipboard_data(const char *text) = 0;
    // A URL the player clicked, to open in the browser.
    virtual void open_url(const char *url) = 0;
};

#endif

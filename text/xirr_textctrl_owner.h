#ifndef SKIFF_TEXT_XIRR_TEXTCTRL_OWNER_H
#define SKIFF_TEXT_XIRR_TEXTCTRL_OWNER_H

// What a scrollback view asks of the display that embeds it: the scroll
// lock and scrolling by rows (the wheel and drag scrolling).  Main thread
// only.
class xirr_textctrl_owner {
public:
    virtual ~xirr_textctrl_owner() = default;
    virtual void lock_scrollback() = 0;
    virtual void unlock_scrollback() = 0;
    virtual void scroll_up(int rows) = 0;
    virtual void scroll_down(int rows) = 0;
    // The view dropped its `rows` oldest rows to stay within its limit:
    // every row number the owner keeps moves down by that many.
    virtual void rows_trimmed(int rows) {}
};

#endif

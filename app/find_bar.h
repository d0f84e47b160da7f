#ifndef SKIFF_APP_FIND_BAR_H
#define SKIFF_APP_FIND_BAR_H

#include <wx/panel.h>

#include <functional>

#include "text/scrollback_find.h"

class wxStaticText;
class wxTextCtrl;
class xirr_ansi_display;

// The one-line find bar above the input line: searches the output it is
// opened on as the player types, shows "N of M" or "not found", and scrolls
// the output (scroll-locked) to the current match.  Enter goes to the next
// older match, Shift+Enter to the next newer, Escape closes the bar, unlocks
// the output and gives the focus back.  GUI thread only.
class find_bar : public wxPanel {
public:
    // relayout: lay the frame out again (the bar takes its place);
    // focus_back: give the keyboard focus to the input line.
    find_bar(wxWindow *parent, std::function<void()> relayout, std::function<void()> focus_back);
    ~find_bar() override;

    // Opens the bar on a display (the main output or a channel display); a
    // display that is destroyed while searched closes the bar.
    void open(xirr_ansi_display *target);
    void close();
    bool is_open() const { return target_ != nullptr; }
    // Every tick: when text came to the searched display the count follows,
    // and the status shows the count as it is (a trim changes it at once).
    void text_changed();

    static const int bar_height = 28;
    const scrollback_find &find() const { return find_; }
    wxTextCtrl *text_field() const { return text_; }

private:
    void on_text(wxCommandEvent &event);
    void on_key(wxKeyEvent &event);
    void on_target_destroyed(wxWindowDestroyEvent &event);
    void show_current();
    void show_status();

    wxTextCtrl *text_;
    wxStaticText *status_;
    std::function<void()> relayout_;
    std::function<void()> focus_back_;
    xirr_ansi_display *target_ = nullptr;
    scrollback_find find_;
    int last_rows_ = -1;  // the searched display's last row at the last count
};

#endif

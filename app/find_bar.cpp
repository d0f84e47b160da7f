/*
 * Implements a panel with a text field and a status label that searches one xirr_ansi_display's
 * scrollback through a scrollback_find. open attaches the finder to the display's text view and
 * binds the display's destroy event; close undoes both, unlocks the scrollback and returns the
 * focus. Typing sets the needle and searches from the newest text, and Enter or Shift+Enter steps
 * through the matches. show_current locks the scrollback and scrolls the match about a third of
 * the way down. text_changed, called every tick, recounts only when the display's last row moves.
 */
#include "app/find_bar.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "support/debug_log.h"
#include "text/xirr_ansi_display.h"
#include "text/xirr_textctrl.h"

find_bar::find_bar(wxWindow *parent, std::function<void()> relayout, std::function<void()> focus_back)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(200, bar_height)),
      relayout_(std::move(relayout)),
      focus_back_(std::move(focus_back))
{
    SetName("find bar");
    SetBackgroundColour(*wxBLACK);
    auto *label = new wxStaticText(this, wxID_ANY, "Find:");
    label->SetForegroundColour(*wxWHITE);
    text_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    text_->SetName("find text");
    status_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(120, -1));
    status_->SetName("find status");
    status_->SetForegroundColour(*wxWHITE);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    row->Add(text_, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(status_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    SetSizer(row);
    text_->Bind(wxEVT_TEXT, &find_bar::on_text, this);
    text_->Bind(wxEVT_KEY_DOWN, &find_bar::on_key, this);
    Hide();
}

find_bar::~find_bar()
{
    // Without this, a display that outlives the bar would still deliver its destroy event to this
    // destroyed handler.
    if (target_)
        target_->Unbind(wxEVT_DESTROY, &find_bar::on_target_destroyed, this);
}

void find_bar::open(xirr_ansi_display *target)
{
    if (!target)
        return;
    target_ = target;
    // A channel display goes when its channels are cleared.
    target_->Bind(wxEVT_DESTROY, &find_bar::on_target_destroyed, this);
    target_->get_text_view()->set_find(&find_);
    Show();
    relayout_();
    Layout();
    text_->SetFocus();
    text_->SelectAll();
    if (!find_.needle().empty()) {
        // A needle kept from an earlier opening is searched again from the same far position that
        // on_text uses, so the newly opened display jumps to its newest match.
        find_.search(target_->get_text_view()->layout(), {1 << 30, 0});
        show_current();
    }
    show_status();
}

void find_bar::close()
{
    if (!target_)
        return;
    xirr_ansi_display *target = target_;
    // Cleared before the callbacks, so relayout_ and focus_back_ already see the bar as closed.
    target_ = nullptr;
    target->Unbind(wxEVT_DESTROY, &find_bar::on_target_destroyed, this);
    target->get_text_view()->set_find(nullptr);
    Hide();
    relayout_();
    target->unlock_scrollback();
    target->refresh_all();
    focus_back_();
}

// The destroy event of a child passes through its parent too.
void find_bar::on_target_destroyed(wxWindowDestroyEvent &event)
{
    event.Skip();
    // A child's destroy event also reaches here through the display; Skip passes it on, and only
    // the display's own event clears the target.
    if (event.GetEventObject() != target_)
        return;
    target_ = nullptr;
    // The view is not detached and the event is not unbound, because the display is already being
    // destroyed.
    Hide();
    // The frame is in the middle of changing its children: lay out later.
    CallAfter([this] {
        relayout_();
        focus_back_();
    });
}

void find_bar::text_changed()
{
    if (!target_ || find_.needle().empty())
        return;
    int rows = target_->get_text_view()->get_last_line();
    // The last row is a cheap sign that new text arrived, so count_new_text runs only then, not
    // every tick.
    if (rows != last_rows_) {
        last_rows_ = rows;
        find_.count_new_text(target_->get_text_view()->layout());
    }
    // The label is set only when its text differs, which keeps a per-tick call from relabelling
    // the status every time.
    if (wxString(find_.status_text().c_str(), wxConvISO8859_1) != status_->GetLabel())
        show_status();
}

void find_bar::on_text(wxCommandEvent &)
{
    if (!target_)
        return;
    // The needle is converted as ISO-8859-1, the same conversion the status label uses.
    find_.set_needle(std::string(text_->GetValue().mb_str(wxConvISO8859_1)));
    // Typing searches from the newest text back.
    find_.search(target_->get_text_view()->layout(), {1 << 30, 0});
    show_current();
    show_status();
}

void find_bar::on_key(wxKeyEvent &event)
{
    int code = event.GetKeyCode();
    if (code == WXK_ESCAPE) {
        close();
        return;
    }
    if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) {
        if (target_) {
            const xirr_scrollback_layout &layout = target_->get_text_view()->layout();
            if (event.ShiftDown())
                find_.next_newer(layout);
            else
                find_.next_older(layout);
            show_current();
            show_status();
        }
        return;
    }
    // Other keys are skipped so they still reach the text field for typing.
    event.Skip();
}

// The current match goes about a third down the view, with the output
// locked (and framed as locked) so new text does not move it away.
void find_bar::show_current()
{
    if (!target_)
        return;
    xirr_textctrl_core *view = target_->get_text_view();
    if (find_.has_current()) {
        target_->lock_scrollback();
        split_view_layout split = view->current_split();
        // The visible rows are the upper pane's height in lines when the view is split, otherwise
        // the whole view's line count.
        int rows = split.split && view->line_height() > 0 ? split.upper_height / view->line_height()
                                                           : view->get_visible_line_count();
        // The view is bottom-anchored: place its (upper part's) bottom row.
        int bottom = find_.current().start.row + rows - rows / 3 - 1;
        // Continuing the example, with 30 visible lines the display is scrolled to 89.
        target_->scroll_display_to_line(bottom - view->get_visible_line_count());
    }
    target_->refresh_all();
}

void find_bar::show_status()
{
    std::string status = find_.status_text();
    status_->SetLabel(wxString(status.c_str(), wxConvISO8859_1));
    if (debug_level >= log_warnings && !find_.needle().empty())
        debug_log("find: \"%s\" %s\n", find_.needle().c_str(), status.c_str());
}

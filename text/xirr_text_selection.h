#ifndef SKIFF_TEXT_XIRR_TEXT_SELECTION_H
#define SKIFF_TEXT_XIRR_TEXT_SELECTION_H

#include <string>

#include "text/xirr_text_position.h"

class xirr_scrollback_layout;

// What the player has selected in a scrollback view.  A press sets the
// anchor, the pointer moves the drag point, and the selection runs from
// whichever of the two comes first to the other, both ends inclusive.  It
// hands out its text; where the text goes is the view's business.  Main
// thread only.
class xirr_text_selection {
public:
    int shown() const { return shown_; }
    bool selecting() const { return selecting_; }
    xirr_text_position start() const { return start_; }
    xirr_text_position end() const { return end_; }
    xirr_text_position anchor() const { return anchor_; }
    xirr_text_position drag_point() const { return drag_point_; }

    // Hides the selection and forgets every position.
    void clear();
    // A press at place: selecting starts there, nothing is shown yet.
    void begin(const xirr_text_position &place);
    void move_drag_point(const xirr_text_position &place) { drag_point_ = place; }
    // The button was released at place.
    void finish(const xirr_text_position &place);
    // Shows the selection once the drag point has left the anchor and takes
    // its ends from them; true while it is shown.
    bool update_from_drag();
    // Takes the ends from the anchor and the drag point.
    void take_from_drag();
    // Hides the selection and stops selecting, keeping the positions.
    void hide();
    // The oldest `rows` rows were dropped: every position moves up by that
    // many; a selection wholly in them is cleared, one reaching into them
    // starts at row 0.
    void shift_rows(int rows);
    // Selects and shows bytes first..last of a row (a clicked link).
    void select(int row, int first, int last);

    // The selected bytes of a row of the given length as [from, to]
    // (to < from when none).
    void span(int row, int length, int *from, int *to) const
    {
        *from = 0;
        *to = -1;
        if (!shown_ || row < start_.row || row > end_.row)
            return;
        *from = row == start_.row ? start_.offset : 0;
        *to = row == end_.row ? end_.offset : length - 1;
    }

    // The selected text: rows joined, a newline where a row ended at one.
    // False (and the reason logged) when a selected row does not exist.
    bool text(const xirr_scrollback_layout &layout, std::string *out) const;

private:
    bool selecting_ = false;
    int shown_ = 0;
    xirr_text_position start_{0, 0}, end_{0, 0};
    xirr_text_position anchor_{0, 0}, drag_point_{0, 0};
};

#endif

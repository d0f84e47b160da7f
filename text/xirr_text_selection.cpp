/*
 * Tracks a scrollback selection as an anchor, a drag point and the ordered ends taken from them,
 * and reads the selected bytes back out of a layout. The expected sequence is begin at a press,
 * move_drag_point while dragging, update_from_drag after each event, and finish at the release.
 */
#include "text/xirr_text_selection.h"

#include "support/debug_log.h"
#include "text/xirr_scrollback_layout.h"

void xirr_text_selection::clear()
{
    shown_ = 0;
    selecting_ = false;
    start_ = end_ = anchor_ = drag_point_ = {0, 0};
}

void xirr_text_selection::begin(const xirr_text_position &place)
{
    selecting_ = true;
    shown_ = 0;
    anchor_ = drag_point_ = place;
}

void xirr_text_selection::finish(const xirr_text_position &place)
{
    if (!selecting_)
        return;
    selecting_ = false;
    drag_point_ = place;
}

bool xirr_text_selection::update_from_drag()
{
    // shown_ stays 1 until clear, begin or hide, so dragging back onto the anchor keeps a one-byte
    // selection shown.
    if (drag_point_ != anchor_)
        shown_ = 1;
    if (shown_)
        take_from_drag();
    return shown_ != 0;
}

void xirr_text_selection::take_from_drag()
{
    // When both points are equal, either branch gives the same ends.
    if (drag_point_.after(anchor_)) {
        start_ = anchor_;
        end_ = drag_point_;
    } else {
        start_ = drag_point_;
        end_ = anchor_;
    }
}

void xirr_text_selection::hide()
{
    shown_ = 0;
    selecting_ = false;
}

void xirr_text_selection::select(int row, int first, int last)
{
    start_ = anchor_ = {row, first};
    end_ = drag_point_ = {row, last};
    shown_ = 1;
}

bool xirr_text_selection::text(const xirr_scrollback_layout &layout, std::string *out) const
{
    out->clear();
    std::string row;
    for (int r = start_.row; r <= end_.row; r++) {
        if (!layout.row_text(r, &row)) {
            if (debug_level >= log_warnings)
                debug_log("Error in copy_selection_to_clipboard(), line %d NULL.\n", r);
            return false;
        }
        int from = r == start_.row ? start_.offset : 0;
        // Rows after the first start at byte 0, and rows before the last run to their final byte.
        int to = r == end_.row ? end_.offset : static_cast<int>(row.size()) - 1;
        // The drag point may lie one past the end of its row.
        if (to >= static_cast<int>(row.size()))
            to = static_cast<int>(row.size()) - 1;
        if (from < 0)
            from = 0;
        if (to >= from)
            out->append(row, from, to - from + 1);
        // A newline is only added between rows, so the copied text never ends with one.
        if (r < end_.row && layout.row_hard_break(r))
            *out += '\n';
    }
    return true;
}

void xirr_text_selection::shift_rows(int rows)
{
    auto shift = [rows](xirr_text_position &p) {
        p.row -= rows;
        if (p.row < 0)
            p = {0, 0};
    };
    // This is tested before shifting, because shift clamps negative rows to {0, 0}. For example,
    // with rows 5, end row 3, anchor 2 and drag point 4, all fall below zero and the selection is
    // cleared.
    bool gone = end_.row - rows < 0 && anchor_.row - rows < 0 && drag_point_.row - rows < 0;
    shift(start_);
    shift(end_);
    shift(anchor_);
    shift(drag_point_);
    if (gone)
        clear();
}

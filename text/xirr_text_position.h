#ifndef SKIFF_TEXT_XIRR_TEXT_POSITION_H
#define SKIFF_TEXT_XIRR_TEXT_POSITION_H

// A place in the text: display row and byte offset within it.
struct xirr_text_position {
    int row;
    int offset;
    bool operator==(const xirr_text_position &o) const { return row == o.row && offset == o.offset; }
    bool operator!=(const xirr_text_position &o) const { return !(*this == o); }
    bool after(const xirr_text_position &o) const
    {
        return row > o.row || (row == o.row && offset > o.offset);
    }
};

#endif

#ifndef SKIFF_TEXT_SPLIT_VIEW_LAYOUT_H
#define SKIFF_TEXT_SPLIT_VIEW_LAYOUT_H

// The split of a scroll-locked output: the upper part shows the rows the
// player scrolled back to, a divider, and the lower part the newest rows,
// live.  The lower part takes whole rows, about `percent` of the height.
struct split_view_layout {
    bool split = false;    // false: the view is too low to split, no parts
    int upper_height = 0;  // the upper part runs from y = 0
    int divider_y = 0;
    int divider_height = 0;
    int lower_y = 0;       // the lower part runs to the bottom
    int lower_height = 0;
    int lower_rows = 0;
};

// The divider's height in pixels.
const int split_divider_height = 3;

// The split of a view `height` pixels high with rows `line_height` high.
// The view splits only when each part gets at least two rows.  Any thread.
split_view_layout compute_split_view(int height, int line_height, int percent = 33);

#endif

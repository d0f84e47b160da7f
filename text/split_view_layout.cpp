/*
 * Turns a view's height, row height and percent into the pixel spans of the upper part, divider
 * and lower part, or leaves split false.
 */
#include "text/split_view_layout.h"

split_view_layout compute_split_view(int height, int line_height, int percent)
{
    split_view_layout s;
    if (line_height < 1 || height < 1 || percent < 1 || percent > 90)
        return s;
    // For example, 600 px with 20 px rows at 33%: 198 px gives 9 rows, lower 180, upper 417,
    // lower_y 420.
    int rows = static_cast<int>(static_cast<long long>(height) * percent / 100 / line_height);
    if (rows < 2)
        rows = 2;
    int lower = rows * line_height;
    int upper = height - lower - split_divider_height;
    if (upper < 2 * line_height)
        return s;
    s.split = true;
    s.upper_height = upper;
    s.divider_y = upper;
    s.divider_height = split_divider_height;
    s.lower_y = upper + split_divider_height;
    s.lower_height = height - s.lower_y;
    s.lower_rows = rows;
    return s;
}

/*
 * Writes rows of random words in random colours straight into a text view through set_colors and
 * add_text, then writes a count line and prints record sizes and the two given figures to standard
 * output.
 */
#include "text/xirr_debug_fill.h"

#include <cstdio>

#include "support/random.h"
#include "text/xirr_render_list_recorder.h"
#include "text/xirr_textctrl_core.h"

void debug_fill(xirr_textctrl_core &view, int string_size, int render_entries)
{
    // Each word is written from the start of the buffer, so one word of at most ten letters plus a
    // space and a terminator is all it holds at a time.
    char row[50 * 11 + 2];
    long count = 0;
    for (int r = 0; r < 100000; r++) {
        int words = random_below(50);
        for (int w = 0; w < words; w++) {
            int n = 1 + random_below(10);
            for (int i = 0; i < n; i++)
                row[i] = static_cast<char>('a' + n - i);
            row[n] = ' ';
            row[n + 1] = 0;
            // The count includes the trailing space of each word.
            count += n + 1;
            // Every word gets its own foreground and background colours before it is added.
            view.set_colors(rgb_color(random_below(255), random_below(255), random_below(255)),
                            rgb_color(random_below(255), random_below(255), random_below(255)));
            view.add_text(row);
        }
        view.add_text("\n");
    }
    char message[100];
    // The kb figure is count / 1000, and both values are narrowed to int for the format.
    snprintf(message, sizeof message, "%d characters written (%d kb).\n", static_cast<int>(count),
             static_cast<int>(count / 1000));
    view.add_text(message);
    printf("size of xirr_textctrl_chunk %5d\n", static_cast<int>(sizeof(xirr_textctrl_chunk)));
    printf("size of xirr_textctrl_line  %5d\n", static_cast<int>(sizeof(xirr_textctrl_line)));
    printf("size of wxString            %5d\n", string_size);
    printf("size of xirr_render_list    %5d\n", static_cast<int>(sizeof(xirr_render_list)));
    printf("entries in render list   %8d\n", render_entries);
    fflush(stdout);
}

// A bounded scrollback with a find running, driven by a script the input
// spells: server text through the ANSI parser into a display that keeps only
// a few lines, searches and steps between matches, selections, scrolling
// and the scroll lock, the split view, painting with highlights, re-layout
// and wrap changes.  After every step: every row is readable, every match
// holds the needle, the current match and the selection lie on rows that
// exist, and nothing freed by a trim is touched (AddressSanitizer).
#include <cstdint>
#include <string>
#include <vector>

#include "draw/xirr_bitmap.h"
#include "fuzz/fuzz_support.h"
#include "tests/common/test_font.h"
#include "text/scrollback_find.h"
#include "text/xirr_ansi_display_core.h"
#include "text/xirr_textctrl_core.h"

namespace {

// Pick handler whose callbacks only check that the clipboard text or URL is non-null, so a copy or
// link click raised by a mouse step goes nowhere.
class null_picks : public xirr_text_pick_handler {
public:
    void set_clipboard_data(const char *text) override { FUZZ_CHECK(text != nullptr); }
    void open_url(const char *url) override { FUZZ_CHECK(url != nullptr); }
};

// Lowercases ASCII letters only (adding 32 moves 'A'..'Z' onto 'a'..'z'), so bytes outside that
// range must match exactly when check compares a match with the needle.
std::string lower(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c += 32;
    return s;
}

// The bytes of a match, read row by row from its start.
std::string match_text(const xirr_textctrl_core &view, const scrollback_match &m)
{
    // A match may run over several rows. Example: start row 2, offset 5, length 6, with row 2
    // "abcdefgh", gives "fgh" plus three bytes from row 3.
    std::string out, row;
    int r = m.start.row, offset = m.start.offset;
    // Stops once length bytes are gathered or row_text reports a row that does not exist. A row
    // shorter than offset adds nothing.
    while (static_cast<int>(out.size()) < m.length && view.row_text(r, &row)) {
        if (offset < static_cast<int>(row.size()))
            out += row.substr(offset, m.length - out.size());
        offset = 0;
        r++;
    }
    return out;
}

void check(const xirr_textctrl_core &view, const scrollback_find &find)
{
    // Runs after every step, so a broken invariant is caught at the step that caused it.
    const int last = view.get_last_line();
    // Before the first text no row exists yet.
    FUZZ_CHECK(last >= 0 && (last < view.row_count() || view.row_count() == 0));
    std::string text;
    // Reading each row is what lets AddressSanitizer catch a row whose storage a trim freed.
    for (int r = 0; r < view.row_count() && r <= last; r++)
        FUZZ_CHECK(view.row_text(r, &text));
    if (view.has_selection()) {
        // The selection end may sit one row past the last line.
        FUZZ_CHECK(view.selection_start().row >= 0 && view.selection_end().row <= last + 1);
        std::string selected;
        // The result is thrown away; the call is made so every selected byte is read.
        view.selected_text(&selected);
    }
    if (find.has_current()) {
        FUZZ_CHECK(find.current().start.row >= 0 && find.current().start.row <= last);
        FUZZ_CHECK(find.current_number() >= 1 && find.current_number() <= find.total());
    }
    std::vector<scrollback_match> shown;
    // Collects the matches over rows 0 to last, and each must spell the needle ignoring ASCII
    // case.
    find.matches_in_rows(view.layout(), 0, last, &shown);
    for (const scrollback_match &m : shown)
        FUZZ_CHECK(lower(match_text(view, m)) == lower(find.needle()));
}

void step(xirr_ansi_display_core &display, xirr_textctrl_core &view, scrollback_find &find, FuzzedDataProvider &fdp)
{
    // Selectors 0 to 3 all write text, a third of the draws, so the scrollback keeps filling and
    // trimming.
    switch (fdp.ConsumeIntegralInRange<int>(0, 11)) {
    case 0: case 1: case 2: case 3: {
        std::string text = fdp.ConsumeRandomLengthString(400);
        display.write_ansi_data(text.data(), static_cast<int>(text.size()));
        break;
    }
    case 4:
        find.set_needle(fdp.ConsumeRandomLengthString(6), fdp.ConsumeBool());
        // The start row ranges from -2 to 300, so starts before the first row and past the last
        // are also tried.
        find.search(view.layout(), {fdp.ConsumeIntegralInRange<int>(-2, 300), fdp.ConsumeIntegralInRange<int>(0, 50)});
        break;
    case 5: fdp.ConsumeBool() ? find.next_older(view.layout()) : find.next_newer(view.layout()); break;
    case 6: find.recount(view.layout()); break;
    case 7: {
        xirr_mouse_event e;
        e.kind = static_cast<xirr_mouse_event::kind_t>(fdp.ConsumeIntegralInRange<int>(0, 4));
        e.x = fdp.ConsumeIntegralInRange<int>(-20, 300);
        e.y = fdp.ConsumeIntegralInRange<int>(-50, 300);
        e.left_held = fdp.ConsumeBool();
        view.handle_mouse(e);
        break;
    }
    case 8:
        switch (fdp.ConsumeIntegralInRange<int>(0, 4)) {
        case 0: display.lock_scrollback(); break;
        case 1: display.unlock_scrollback(); break;
        case 2: display.scroll_by(fdp.ConsumeIntegralInRange<int>(-100, 100)); break;
        case 3: display.scroll_display_to_line(fdp.ConsumeIntegralInRange<int>(-10, 300)); break;
        case 4: view.set_split_view(fdp.ConsumeBool()); break;
        }
        break;
    case 9: {
        // The surface is capped at 300 by 200 to bound the cost of painting.
        xirr_bitmap surface(view.view_width() > 300 ? 300 : view.view_width(),
                            view.view_height() > 200 ? 200 : view.view_height());
        view.paint(surface);
        int row = 0, offset = 0;
        view.translate_xy_to_line_and_offset(fdp.ConsumeIntegralInRange<int>(0, 300),
                                             fdp.ConsumeIntegralInRange<int>(0, 200), &row, &offset);
        // Even a point below the text must map to an existing row.
        FUZZ_CHECK(row >= 0 && row <= view.get_last_line());
        break;
    }
    case 10:
        switch (fdp.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: display.change_word_wrap(fdp.ConsumeBool()); break;
        case 1: view.set_view_size(fdp.ConsumeIntegralInRange<int>(1, 300), fdp.ConsumeIntegralInRange<int>(1, 200)); break;
        case 2: display.clear_display(); break;
        case 3: view.relayout_text(); break;
        }
        break;
    // A limit of 0 is allowed here, though the starting limit is at least 1.
    case 11: display.set_line_limit(fdp.ConsumeIntegralInRange<int>(0, 64)); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static, so the font is built once and shared by every input.
    static const test_font font(6, 10);
    FuzzedDataProvider fdp(data, size);
    null_picks picks;
    xirr_textctrl_core view;
    view.set_pick_handler(&picks);
    view.set_font(&font);
    view.set_view_size(fdp.ConsumeIntegralInRange<int>(1, 200), fdp.ConsumeIntegralInRange<int>(1, 120));
    xirr_ansi_display_core display(&view);
    // A limit of at most 32 lines means a few writes are enough to start trimming.
    display.set_line_limit(fdp.ConsumeIntegralInRange<int>(1, 32));
    scrollback_find find;
    // The find is attached before any text arrives, so every trim happens with a search in place.
    view.set_find(&find);
    // At most 200 steps, so one input cannot run without end.
    for (int steps = 0; steps < 200 && fdp.remaining_bytes() > 0; steps++) {
        step(display, view, find, fdp);
        check(view, find);
    }
    return 0;
}

// Which clipboard each key uses.
#include <gtest/gtest.h>

#include "input/clipboard_keys.h"
#include "input/xirr_key_map.h"

namespace {

const int insert = key_insert;

struct key_case {
    int key;
    bool control, shift, output_selection, line_selection;
    clipboard_key_action action;
};

TEST(ClipboardKeys, CopyAndPasteAsLinuxProgramsDo)
{
    using a = clipboard_key_action;
    const key_case cases[] = {
        {'C', true, false, true, false, a::copy_output},   // Ctrl+C with an output selection
        {'C', true, true, true, false, a::copy_output},    // Ctrl+Shift+C
        {'C', true, false, false, false, a::none},         // nothing selected: clear / break stay
        {'C', true, true, false, false, a::none},
        {'C', true, false, true, true, a::none},           // the line's own selection comes first
        {'C', false, false, true, false, a::none},         // a plain c is typing
        {insert, true, false, true, false, a::copy_output},  // Ctrl+Insert
        {insert, true, false, false, false, a::none},
        {insert, false, true, false, false, a::paste_primary},  // Shift+Insert
        {insert, false, false, true, false, a::none},
        {'V', true, false, false, false, a::none},  // Ctrl+V stays the line's paste
    };
    for (const key_case &c : cases)
        EXPECT_EQ(clipboard_key(c.key, c.control, c.shift, c.output_selection, c.line_selection), c.action)
            << c.key << " ctrl " << c.control << " shift " << c.shift << " out " << c.output_selection;
}

TEST(ClipboardKeys, APasteReadsTheClipboardWhenItHoldsText)
{
    EXPECT_EQ(choose_paste_source(true), paste_source::clipboard);
    EXPECT_EQ(choose_paste_source(false), paste_source::primary);
}

} // namespace

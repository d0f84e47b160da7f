/*
 * Maps a key, its modifiers and the selection state to a clipboard action, and picks the paste
 * source. Insert depends on its modifiers alone; other keys need Control, and only C copies, when
 * the output has a selection and the line has none.
 */
#include "input/clipboard_keys.h"

#include "input/xirr_key_map.h"

clipboard_key_action clipboard_key(int key, bool control, bool shift, bool output_selection, bool line_selection)
{
    if (key == key_insert) {
        if (control && !shift)
            return output_selection ? clipboard_key_action::copy_output : clipboard_key_action::none;
        if (shift && !control)
            return clipboard_key_action::paste_primary;
        return clipboard_key_action::none;
    }
    if (!control)
        return clipboard_key_action::none;
    if (key == 'C' && output_selection && !line_selection)
        return clipboard_key_action::copy_output;
    return clipboard_key_action::none;
}

paste_source choose_paste_source(bool clipboard_has_text)
{
    return clipboard_has_text ? paste_source::clipboard : paste_source::primary;
}

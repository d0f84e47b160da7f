#ifndef SKIFF_INPUT_CLIPBOARD_KEYS_H
#define SKIFF_INPUT_CLIPBOARD_KEYS_H

// What a clipboard key does, as Linux programs do it: the CLIPBOARD for
// Ctrl+C / Ctrl+Shift+C / Ctrl+Insert and Ctrl+V, the primary selection for
// Shift+Insert and the middle button.
enum class clipboard_key_action {
    none,               // not a clipboard key here: the key table decides
    copy_output,        // the main output's selection to the CLIPBOARD
    paste_clipboard,    // the CLIPBOARD's text, else the primary selection
    paste_primary,      // the primary selection
};

// Key codes as the key map has them (xirr_key_code).  copy_output comes before the key's own work:
// Ctrl+C and Ctrl+Shift+C go on to clear the line and the selection as
// they always did.  Ctrl+C copies only when the output has a selection and
// the line has none (the line's own Ctrl+C copy comes first), so the
// clear and break of Ctrl+C stay where nothing is selected.  Any thread.
clipboard_key_action clipboard_key(int key, bool control, bool shift, bool output_selection, bool line_selection);

// Which selection a paste reads: the CLIPBOARD when it holds text.
enum class paste_source { clipboard, primary };
paste_source choose_paste_source(bool clipboard_has_text);

#endif

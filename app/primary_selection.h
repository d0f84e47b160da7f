#ifndef SKIFF_APP_PRIMARY_SELECTION_H
#define SKIFF_APP_PRIMARY_SELECTION_H

// The X11 primary selection, which the client uses as its clipboard.
// Main thread only (the toolkit's clipboard).

// Makes the text (8-bit bytes, ISO-8859-1) the primary selection.  A
// clipboard that cannot be opened is logged and leaves the selection alone.
void set_primary_selection(const char *text);

// Copies the primary selection's text into buffer (at most size - 1 bytes
// and a NUL) as the client's bytes: UTF-8 text (UTF8_STRING, preferred) is
// converted like typed input, STRING is read as ISO-8859-1.  False, with an
// empty buffer, when the clipboard cannot be opened or holds no text.
bool get_primary_selection(char *buffer, int size);

// The same for the CLIPBOARD selection (Ctrl+C / Ctrl+V in other
// programs); the get is false also when the CLIPBOARD's text is empty.
void set_clipboard_selection(const char *text);
bool get_clipboard_selection(char *buffer, int size);

#endif

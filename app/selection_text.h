#ifndef SKIFF_APP_SELECTION_TEXT_H
#define SKIFF_APP_SELECTION_TEXT_H

#include <cstddef>
#include <string>

// How an X selection's text is encoded: UTF8_STRING (and
// text/plain;charset=utf-8) hold UTF-8, STRING holds ISO-8859-1.
enum class selection_encoding { utf8, latin1 };

// The client's 8-bit bytes for pasted selection text, converted as typed
// input is: characters up to U+00FF become that byte, any other character
// (and each byte of a malformed UTF-8 sequence) becomes '?'.  The text ends
// at the first NUL.  Any thread.
std::string selection_to_bytes(const char *data, size_t length, selection_encoding encoding);

#endif

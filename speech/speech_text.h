#ifndef SKIFF_SPEECH_SPEECH_TEXT_H
#define SKIFF_SPEECH_SPEECH_TEXT_H

#include <string>

// Text as it is handed to speech.  Pure functions; any thread.

// A line of the main output as it is spoken: control bytes become spaces,
// runs of blanks become one, leading and trailing blanks go.  The result is
// empty for a line with no letter or digit (blank lines, the separator lines
// of "=-=-" or "-----"), which is then not spoken.
std::string speakable_line(const char *line);

// True exactly when speakable_line of these n bytes is not empty (they hold
// a letter or digit); stops at the first one.
bool has_speakable_word(const char *text, size_t n);

// ISO-8859-1 bytes as UTF-8, which is what the speech service reads.
std::string latin1_to_utf8(const std::string &text);

#endif

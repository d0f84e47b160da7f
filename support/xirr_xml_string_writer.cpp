/*
 * Appends each text to the held document and returns its length in bytes.
 */
#include "support/xirr_xml_string_writer.h"

#include <cstring>

int xirr_xml_string_writer::write_text(const char *text)
{
    size_t n = strlen(text);
    text_.append(text, n);
    return static_cast<int>(n);
}

/*
 * Builds a character's configuration file name by writing each risky byte of the name as %XX and
 * adding ".cfg".
 */
#include "config/char_file_name.h"

static bool needs_escape(unsigned char c, bool first)
{
    return c < 33 || c > 126 || c == '/' || c == '\\' || c == '%' || (first && c == '.');
}

std::string char_config_file_name(const char *name)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string file;
    for (const char *p = name ? name : ""; *p; p++) {
        unsigned char c = static_cast<unsigned char>(*p);
        // The leading-dot test looks only at the first byte, so "a.b" keeps its dot.
        if (needs_escape(c, p == name)) {
            file += '%';
            file += hex[c >> 4];
            file += hex[c & 15];
        } else {
            file += static_cast<char>(c);
        }
    }
    return file + ".cfg";
}

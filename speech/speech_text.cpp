#include "speech/speech_text.h"

std::string speakable_line(const char *line)
{
    std::string out;
    bool any_word = false;
    bool blank = false;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(line ? line : ""); *p; ++p) {
        unsigned char c = *p;
        if (c < 32 || c == 127 || c == ' ' || c == 0xA0) {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        out += static_cast<char>(c);
        // Latin-1 letters count as words too.
        if ((c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7))
            any_word = true;
    }
    return any_word ? out : std::string();
}

std::string latin1_to_utf8(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

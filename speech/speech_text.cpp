#include "speech/speech_text.h"

#include <cstring>

namespace {

// What each byte is to speech: a blank (controls, space, DEL, no-break
// space), a word byte (digits, letters, Latin-1 letters), or other.
enum : unsigned char { spoken_other = 0, spoken_blank = 1, spoken_word = 2 };

struct byte_classes {
    unsigned char of[256];
    byte_classes()
    {
        for (int c = 0; c < 256; c++) {
            if (c < 32 || c == 127 || c == ' ' || c == 0xA0)
                of[c] = spoken_blank;
            else if ((c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ||
                     (c >= 0xC0 && c != 0xD7 && c != 0xF7))
                of[c] = spoken_word;
            else
                of[c] = spoken_other;
        }
    }
};

const byte_classes classes;

} // namespace

// Every line of the main output comes here, so the result is written into
// one allocation of the line's length (it is never longer).
std::string speakable_line(const char *line)
{
    std::string out;
    if (!line || !*line)
        return out;
    size_t n = strlen(line);
    out.resize(n);
    char *o = &out[0];
    size_t length = 0;
    bool any_word = false, blank = false;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(line); *p; ++p) {
        unsigned char kind = classes.of[*p];
        if (kind == spoken_blank) {
            blank = true;
            continue;
        }
        if (blank && length > 0)
            o[length++] = ' ';
        blank = false;
        o[length++] = static_cast<char>(*p);
        any_word = any_word || kind == spoken_word;
    }
    if (!any_word)
        return std::string();
    out.resize(length);
    return out;
}

bool has_speakable_word(const char *text, size_t n)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    for (size_t i = 0; i < n; i++)
        if (classes.of[p[i]] == spoken_word)
            return true;
    return false;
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

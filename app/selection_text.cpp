#include "app/selection_text.h"

// Length of the UTF-8 sequence starting with lead, 0 for a byte that cannot
// start one (a continuation byte, or 0xF8 and above).
static int sequence_length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead < 0xC2)
        return 0;  // continuation bytes and overlong two-byte leads
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return lead < 0xF5 ? 4 : 0;
}

// Decodes one character at p (n bytes left); *used gets the bytes taken.
// -1 for a malformed sequence (one byte is then taken).
static long decode_one(const unsigned char *p, size_t n, size_t *used)
{
    *used = 1;
    int length = sequence_length(p[0]);
    if (length == 0 || static_cast<size_t>(length) > n)
        return -1;
    if (length == 1)
        return p[0];
    long c = p[0] & (0x7F >> length);
    for (int i = 1; i < length; i++) {
        if ((p[i] & 0xC0) != 0x80)
            return -1;
        c = (c << 6) | (p[i] & 0x3F);
    }
    static const long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return -1;
    *used = static_cast<size_t>(length);
    return c;
}

std::string selection_to_bytes(const char *data, size_t length, selection_encoding encoding)
{
    std::string bytes;
    if (!data)
        return bytes;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(data);
    for (size_t i = 0; i < length && p[i] != 0;) {
        if (encoding == selection_encoding::latin1) {
            bytes += static_cast<char>(p[i++]);
            continue;
        }
        size_t used = 1;
        long c = decode_one(p + i, length - i, &used);
        bytes += c >= 0 && c < 256 ? static_cast<char>(c) : '?';
        i += used;
    }
    return bytes;
}

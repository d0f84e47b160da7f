#include "text/xirr_ansi_parser.h"

#include <cstring>

#include "text/xirr_byte_scan.h"

namespace {

const unsigned char esc = 0x1B;

// Printable ASCII, 0x20-0x7E.
inline bool is_plain_byte(unsigned char b)
{
    return static_cast<unsigned char>(b - 0x20) < 0x5F;
}

// Control bytes that are shown all the same: tab, 0x1C-0x1F; and the high
// bytes, shown as ".".
bool is_shown_byte(unsigned char b)
{
    return b == '\t' || (b >= 0x1C && b <= 0x7E && b != esc) || b >= 0x80;
}

} // namespace

void xirr_ansi_parser::flush_text(char *buffer, int *length)
{
    if (*length == 0)
        return;
    int n = *length;
    *length = 0;
    sink_.ansi_text(buffer, n);
}

void xirr_ansi_parser::feed(const char *data, int length)
{
    if (!data || length <= 0)
        return;
    char buffer[text_buffer_size + 2];
    int n = 0;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(data);
    const unsigned char *end = p + length;
    while (p < end) {
        switch (state_) {
        case state::text:
            if (is_plain_byte(*p)) {
                // Plain text, the common case: copy the whole run at once.
                size_t room = static_cast<size_t>(text_buffer_size - n);
                size_t left = static_cast<size_t>(end - p);
                size_t run = first_non_printable(p, left < room ? left : room);
                memcpy(buffer + n, p, run);
                n += static_cast<int>(run);
                p += run;
                if (n >= text_buffer_size)
                    flush_text(buffer, &n);
            } else {
                text_control_byte(*p++, buffer, &n);
            }
            break;
        case state::escape:
            escape_byte(*p++);
            break;
        case state::control_sequence:
            control_sequence_byte(*p++);
            break;
        }
    }
    flush_text(buffer, &n);
}

// A byte of the text state that is not plain text.
void xirr_ansi_parser::text_control_byte(unsigned char b, char *buffer, int *n)
{
    if (b == esc) {  // start of a sequence: the text before it goes first
        flush_text(buffer, n);
        state_ = state::escape;
        escape_value_ = 0;
    } else if (b == '\n') {  // end of line
        buffer[(*n)++] = '\n';
        flush_text(buffer, n);
        sink_.ansi_line_end();
    } else if (is_shown_byte(b)) {
        buffer[(*n)++] = b >= 0x80 ? '.' : static_cast<char>(b);
        if (*n >= text_buffer_size)
            flush_text(buffer, n);
    }
    // Every other control byte (CR and BEL among them) is dropped.
}

void xirr_ansi_parser::escape_byte(unsigned char b)
{
    if (b == '[') {
        state_ = state::control_sequence;
        return;
    }
    state_ = state::text;
    sink_.ansi_single_escape(b);
}

void xirr_ansi_parser::control_sequence_byte(unsigned char b)
{
    if (b >= '0' && b <= '9') {  // parameter digit, read as hex
        escape_value_ = escape_value_ * 16 + (b - '0');
        return;
    }
    state_ = state::text;
    sink_.ansi_control_sequence(static_cast<int>(escape_value_), b);
}

/*
 * Cuts the parser's plain text into lines at each newline; an unfinished tail waits in partial_
 * until a later newline or flush() completes it.
 */
#include "speech/channel_line_reader.h"

#include <cstring>

void channel_line_reader::ansi_text(const char *text, size_t n)
{
    while (n > 0) {
        const char *nl = static_cast<const char *>(memchr(text, '\n', n));
        if (!nl) {
            partial_.append(text, n);
            return;
        }
        partial_.append(text, nl - text);
        std::string line;
        // The swap leaves partial_ empty before the callback runs.
        line.swap(partial_);
        on_line_(line.c_str());
        n -= nl + 1 - text;
        text = nl + 1;
    }
}

void channel_line_reader::flush()
{
    if (partial_.empty())
        return;
    std::string line;
    line.swap(partial_);
    on_line_(line.c_str());
}

#ifndef SKIFF_TEXT_XIRR_LINE_SPLITTER_H
#define SKIFF_TEXT_XIRR_LINE_SPLITTER_H

#include <cstddef>
#include <cstring>
#include <string>

// Cuts a display's text into lines for its per-line hook, keeping the
// partial line between calls.  One guard for the whole program: text
// written while any display's hook runs reaches no splitter, so a hook that
// writes cannot feed itself.  Main thread only.
class xirr_line_splitter {
public:
    // Appends text; calls on_line(line) with each line it completes
    // (without the newline).  Does nothing while a hook runs.
    template <typename F> void feed(const char *text, size_t n, F on_line);
    // Hands a non-empty partial line to on_line and empties it, unless a
    // hook runs.
    template <typename F> void flush(F on_line);

    bool empty() const { return partial_.empty(); }
    const std::string &partial_line() const { return partial_; }

private:
    // Set while any splitter's hook runs.
    static bool guard_;

    std::string partial_;
};

template <typename F> void xirr_line_splitter::feed(const char *text, size_t n, F on_line)
{
    if (guard_)
        return;
    guard_ = true;
    while (n > 0) {
        const char *nl = static_cast<const char *>(memchr(text, '\n', n));
        if (!nl) {
            partial_.append(text, n);
            break;
        }
        partial_.append(text, nl - text);
        on_line(partial_.c_str());
        partial_.clear();
        n -= nl + 1 - text;
        text = nl + 1;
    }
    guard_ = false;
}

template <typename F> void xirr_line_splitter::flush(F on_line)
{
    if (partial_.empty() || guard_)
        return;
    guard_ = true;
    on_line(partial_.c_str());
    partial_.clear();
    guard_ = false;
}

#endif

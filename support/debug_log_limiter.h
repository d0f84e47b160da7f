#ifndef SKIFF_SUPPORT_DEBUG_LOG_LIMITER_H
#define SKIFF_SUPPORT_DEBUG_LOG_LIMITER_H

// Keeps one noisy call site from flooding the debug log: each site (keyed by
// its format text's address) may write at most `burst` messages per window;
// later ones in the same window are only counted.  The count is handed back
// once, when that site's window has ended, so the log can say how many were
// left out.  The caller supplies the time, so tests step it.
// Not thread-safe: the debug log serialises calls.
class debug_log_limiter {
public:
    static const int default_burst = 10;
    static const long long default_window_ms = 1000;
    static const int slots = 32;

    constexpr explicit debug_log_limiter(int burst = default_burst, long long window_ms = default_window_ms)
        : burst_(burst), window_ms_(window_ms)
    {
    }

    static const int label_size = 81;

    // Whether a message from `site` at now_ms is to be written.  label names
    // the site in the summary (its first line, up to 80 bytes, is copied:
    // the text may live in a caller's buffer).
    bool admit(const void *site, const char *label, long long now_ms);

    // A site whose window has ended with messages held back: returns how
    // many (0 when no site has any) and the site's label (valid until the
    // next admit), and forgets the count.  The debug log calls it until 0
    // after every admit, before writing the message.
    int take_suppressed(long long now_ms, const char **label);

private:
    struct slot {
        const void *site = nullptr;
        long long window_start = 0;
        int written = 0;
        int suppressed = 0;
        long long last_use = 0;
        bool used = false;
        char label[label_size] = {};
    };
    slot slots_[slots];
    int burst_;
    long long window_ms_;

    slot &slot_for(const void *site, const char *label, long long now_ms);
};

#endif

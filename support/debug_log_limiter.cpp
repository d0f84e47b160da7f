#include "support/debug_log_limiter.h"

// The site's slot, or the least recently used one handed over to it.  A slot
// still holding a count is taken only when every slot holds one: the count is
// then lost, which costs one summary line, never a message.
debug_log_limiter::slot &debug_log_limiter::slot_for(const void *site, const char *label, long long now_ms)
{
    slot *victim = nullptr;
    for (slot &s : slots_) {
        if (s.used && s.site == site)
            return s;
        if (!victim || (!s.used && victim->used) ||
            (s.used == victim->used && (s.suppressed == 0) > (victim->suppressed == 0)) ||
            (s.used == victim->used && (s.suppressed == 0) == (victim->suppressed == 0) &&
             s.last_use < victim->last_use))
            victim = &s;
    }
    *victim = slot();
    victim->used = true;
    victim->site = site;
    victim->window_start = now_ms;
    int n = 0;
    for (; label && label[n] && label[n] != '\n' && n < label_size - 1; n++)
        victim->label[n] = label[n];
    victim->label[n] = 0;
    return *victim;
}

bool debug_log_limiter::admit(const void *site, const char *label, long long now_ms)
{
    slot &s = slot_for(site, label, now_ms);
    s.last_use = now_ms;
    // A window with a held-back count stays open until take_suppressed
    // reports it, so the summary comes before the next message of the site.
    if (now_ms - s.window_start >= window_ms_ && s.suppressed == 0) {
        s.window_start = now_ms;
        s.written = 0;
    }
    if (s.written < burst_ || now_ms - s.window_start >= window_ms_) {
        s.written++;
        return true;
    }
    s.suppressed++;
    return false;
}

int debug_log_limiter::take_suppressed(long long now_ms, const char **label)
{
    for (slot &s : slots_) {
        if (!s.used || s.suppressed == 0 || now_ms - s.window_start < window_ms_)
            continue;
        int n = s.suppressed;
        *label = s.label;
        s.suppressed = 0;
        // The message just admitted (if it was this site's) opens the new window.
        s.written = s.last_use == now_ms ? 1 : 0;
        s.window_start = now_ms;
        return n;
    }
    return 0;
}

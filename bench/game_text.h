#ifndef SKIFF_BENCH_GAME_TEXT_H
#define SKIFF_BENCH_GAME_TEXT_H

// The 10 MB burst of coloured game text the whole-client benchmarks send:
// room descriptions, combat and chat in 40-110 byte lines, ending in the
// line that makes the client answer "aset remap".
#include <string>

namespace bench_game_text {

const size_t stream_size = 10 * 1024 * 1024;

struct game_text {
    std::string bytes;
    long lines = 0;
};

// One parameter per escape sequence as the server writes them, a status
// record every status_every lines (none for 0).  A logged-in stream starts
// with a login record, so the status panels are shown and every changed
// "hp" record redraws the bars.
inline game_text make_game_text(int status_every = 25, bool logged_in = false)
{
    static const char *colours[] = {"\x1b[1m\x1b[32m", "\x1b[0m\x1b[37m", "\x1b[1m\x1b[33m",
                                    "\x1b[0m\x1b[36m", "\x1b[1m\x1b[31m", "\x1b[0m"};
    static const char *words[] = {"the", "goblin", "swings", "at", "you", "and", "misses", "north",
                                  "a", "torch", "flickers", "on", "wall", "shadows", "dance",
                                  "Vudedu", "says,", "'hello", "there'", "gold", "coins", "lie", "here."};
    game_text t;
    t.bytes.reserve(stream_size + 4096);
    if (logged_in)
        t.bytes += ";slogin;Vudedu;elogin;";
    unsigned seed = 4711;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    while (t.bytes.size() < stream_size) {
        size_t start = t.bytes.size();
        size_t target = 40 + next(71);
        t.bytes += colours[next(6)];
        while (t.bytes.size() - start < target) {
            t.bytes += words[next(23)];
            t.bytes += ' ';
        }
        t.bytes += "\x1b[0m\r\n";
        ++t.lines;
        if (status_every > 0 && t.lines % status_every == 0) {
            if (logged_in)
                t.bytes += ";shp;" + std::to_string(100 + t.lines % 300) + " 400 120 150 80 80;ehp;";
            else
                t.bytes += ";shp;312 400 120 150 80 80;ehp;";
        }
    }
    t.bytes += "Vudedu imms: rebuild please\r\n";
    t.lines++;
    return t;
}

}  // namespace bench_game_text

#endif

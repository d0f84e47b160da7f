// Manifest lines as a web server could send them: each accepted entry must
// save as a line of at most 1023 bytes that reads back the same; the line
// splitter of the remote manifest takes the bytes as inflated text and, in a
// second pass, as a compressed stream; and a path judged safe can never
// leave the managed directory.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "support/http_fetch_remote_manifest_data.h"
#include "support/mzu_file_manifest.h"

namespace {

void check_round_trip(const mzu_manifest_entry *e)
{
    char saved[4096];
    int n = std::snprintf(saved, sizeof saved, "%s %10d %s", e->hash, e->size, e->path);
    FUZZ_CHECK(n > 0 && n <= mzu_file_manifest::max_line);
    mzu_manifest_entry *back = nullptr;
    FUZZ_CHECK(mzu_file_manifest::parse_line(saved, "fuzz", &back) == 1);
    FUZZ_CHECK(std::strcmp(back->hash, e->hash) == 0);
    FUZZ_CHECK(std::strcmp(back->path, e->path) == 0);
    FUZZ_CHECK(back->size == e->size && e->size >= 0);
    mzu_file_manifest::free_entry(back);
}

void check_path(const char *path)
{
    if (!mzu_path_is_safe(path))
        return;
    FUZZ_CHECK(path[0] != '/' && !std::strchr(path, '\\'));
    std::string p = std::string("/") + path + "/";
    FUZZ_CHECK(p.find("/../") == std::string::npos && p.find("/./") == std::string::npos);
    FUZZ_CHECK(p.find("//") == std::string::npos);
    for (const char *c = path; *c; c++)
        FUZZ_CHECK(static_cast<unsigned char>(*c) >= 32 && *c != 127);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string bytes(reinterpret_cast<const char *>(data), size);
    std::string line = bytes.substr(0, bytes.find_first_of(std::string("\n\0", 2)));
    mzu_manifest_entry *e = nullptr;
    int r = mzu_file_manifest::parse_line(line.c_str(), "fuzz", &e);
    FUZZ_CHECK(r >= -1 && r <= 1);
    FUZZ_CHECK((r == 1) == (e != nullptr));
    if (e) {
        check_round_trip(e);
        check_path(e->path);
        mzu_file_manifest::free_entry(e);
    }
    check_path(line.c_str());

    http_fetch_remote_manifest_data text;
    if (text.take_inflated(bytes.data(), static_cast<int>(bytes.size())))
        text.end_of_text();
    FUZZ_CHECK(text.entries().count() <= http_fetch_remote_manifest_data::max_entries);
    for (const mzu_manifest_entry *m = text.entries().first(); m; m = m->next) {
        FUZZ_CHECK(!std::strchr(m->path, '\n'));
        size_t n = std::strlen(m->path);
        FUZZ_CHECK(n > 0 && m->path[n - 1] != '\r');
        check_round_trip(m);
    }
    if (text.failed())
        FUZZ_CHECK(text.entries().count() == 0);

    http_fetch_remote_manifest_data stream;
    stream.feed(bytes.data(), static_cast<int>(bytes.size()));
    if (stream.failed())
        FUZZ_CHECK(stream.entries().count() == 0);
    return 0;
}

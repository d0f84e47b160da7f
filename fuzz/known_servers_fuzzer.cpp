// The known_servers file as anything on disk could hold it: every entry the
// reader keeps is in its form, saves as one line and reads back the same,
// and the counts stay within the reader's limits.
#include <cstdint>
#include <string>

#include "config/known_servers.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    known_servers store("");
    bool clean = store.parse(reinterpret_cast<const char *>(data), size);
    FUZZ_CHECK(clean == store.problem().empty());
    FUZZ_CHECK(clean == (store.skipped_lines() == 0));
    FUZZ_CHECK(store.entries().size() <= known_servers::max_entries);
    for (const known_server &e : store.entries()) {
        FUZZ_CHECK(known_servers::valid_address(e.address));
        FUZZ_CHECK(known_servers::valid_fingerprint(e.fingerprint));
        FUZZ_CHECK(e.subject.find('\n') == std::string::npos);
        FUZZ_CHECK(store.find(e.address) == &e);
    }

    std::string text = store.text();
    known_servers again("");
    FUZZ_CHECK(again.parse(text.data(), text.size()));
    FUZZ_CHECK(again.entries().size() == store.entries().size());
    for (size_t i = 0; i < store.entries().size(); i++) {
        const known_server &a = store.entries()[i], &b = again.entries()[i];
        FUZZ_CHECK(a.address == b.address && a.fingerprint == b.fingerprint && a.expiry == b.expiry &&
                   a.subject == b.subject);
    }
    // An entry that is already there can always be remembered again.
    if (!store.entries().empty())
        FUZZ_CHECK(store.remember(store.entries().front()));
    return 0;
}

// The automap's "map" payload from the server: parsed whole and split at a
// point the input picks (both must give the same grid and codes), and
// queued as a pending map (cut to 4079 characters, the queue capped).
// Painting the grid has its own target (automap_image_fuzzer.cpp).
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "panels/automap_payload_parser.h"
#include "panels/automap_pending_maps.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    int cut = fdp.ConsumeIntegral<uint16_t>();
    int copies = fdp.ConsumeIntegralInRange<int>(1, 40);
    std::string payload = fdp.ConsumeRemainingBytesAsString();
    int length = static_cast<int>(payload.size());
    // An exact-size heap copy, so a read past the payload's end is caught.
    char *exact = new char[length > 0 ? length : 1];
    std::memcpy(exact, payload.data(), payload.size());

    xirr_automap_grid whole, split;
    int slide = 0, zoom = 0;
    parse_automap_payload(exact, length, whole, &slide, &zoom);
    automap_payload_parser parser(split);
    parser.begin();
    cut = length ? cut % (length + 1) : 0;
    parser.feed(exact, cut);
    parser.feed(exact + cut, length - cut);
    parser.finish();
    FUZZ_CHECK(std::memcmp(whole.cells, split.cells, sizeof(whole.cells)) == 0);
    FUZZ_CHECK(slide == parser.slide_code() && zoom == parser.zoom_code());

    automap_pending_maps pending;
    for (int i = 0; i < copies; i++)
        pending.push(exact, length);
    FUZZ_CHECK(pending.size() == (copies < automap_pending_maps::max_maps ? copies : automap_pending_maps::max_maps));
    std::string first;
    FUZZ_CHECK(pending.pop(&first));
    FUZZ_CHECK(static_cast<int>(first.size()) ==
               (length < automap_pending_maps::max_payload ? length : automap_pending_maps::max_payload));
    FUZZ_CHECK(std::memcmp(first.data(), exact, first.size()) == 0);
    delete[] exact;
    return 0;
}

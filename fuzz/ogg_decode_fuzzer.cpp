// Random bytes as an Ogg Vorbis file through the decoder wrapper: whatever the
// stream claims, the wrapper stays inside its buffer and releases everything.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "sound/xirr_ogg_decode.h"
#include "sound/xirr_soundpack.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    FILE *file = fmemopen(const_cast<uint8_t *>(data), size, "rb");
    if (!file)
        return 0;
    xirr_ogg_decode_result result;
    int code = xirr_ogg_decode_from_stream_to_memory(file, xirr_soundpack::decode_limit, &result);
    FUZZ_CHECK(code >= 0 && code <= 3);
    if (code == 0) {
        FUZZ_CHECK(result.size >= 0 && result.size <= xirr_soundpack::decode_limit);
        FUZZ_CHECK(result.channels >= 1);
        // Every byte handed back must be readable.
        volatile unsigned sum = 0;
        for (long i = 0; i < result.size; ++i)
            sum += static_cast<unsigned char *>(result.data)[i];
    } else {
        FUZZ_CHECK(result.data == nullptr);
    }
    free(result.data);
    return 0;
}

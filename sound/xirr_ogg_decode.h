#ifndef SKIFF_SOUND_XIRR_OGG_DECODE_H
#define SKIFF_SOUND_XIRR_OGG_DECODE_H

#include <cstddef>
#include <cstdio>

// What the Ogg Vorbis decoder wrapper fills in on success: the decoded
// native-endian signed 16-bit samples (malloc'd; the caller frees them), their
// size in bytes, the sample rate and the channel count.
struct xirr_ogg_decode_result {
    void *data = nullptr;
    long size = 0;
    long rate = 0;
    int channels = 0;
};

enum {
    ogg_decode_ok = 0,
    ogg_decode_cannot_open = 1,
    ogg_decode_bad_stream = 2,
    ogg_decode_too_large = 3,
};

// Decodes a whole Ogg Vorbis file into memory, never more than max_bytes.
// Returns 0 on success, 1 when the file cannot be opened, 2 for a bad or
// broken stream, 3 when the data would not fit (or max_bytes is below 1024).
// On failure result holds no data.  Failures go through xirr_report.  Any
// thread.
int xirr_ogg_decode_from_file_to_memory(const char *path, long max_bytes, xirr_ogg_decode_result *result);

// The same for a file already open for reading; the file is always closed.
int xirr_ogg_decode_from_stream_to_memory(FILE *file, long max_bytes, xirr_ogg_decode_result *result);

#endif

/*
 * Decodes a whole Ogg Vorbis stream into one malloc'd buffer of 16-bit samples through Tremor's
 * vorbisfile calls, never past the caller's byte limit. The public functions check the limit and
 * open the stream; decode_open_stream then rewinds, sizes the output with expected_size, allocates
 * exactly that and fills it with read_samples. Each failure is reported through xirr_report and
 * mapped to an ogg_decode_ code.
 */
#include "sound/xirr_ogg_decode.h"

#include <climits>
#include <cstdlib>
#include <tremor/ivorbiscodec.h>
#include <tremor/ivorbisfile.h>

#include "support/debug_log.h"
#include "support/fixed_text.h"

namespace {

// Categories handed to xirr_report with each message; the out-of-memory report passes 1 directly.
const int report_misuse = 2;
const int report_decode = 64;
const int report_size = 128;
// Largest request given to one ov_read call; read_samples loops until the expected bytes are in or
// the stream ends.
const int piece_bytes = 4096;

// Callers pass 0 for the values their format does not use.
void report(int category, const char *format, long a, long b)
{
    fixed_text text;
    text.appendf(format, a, b);
    xirr_report(text.c_str(), category);
}

// The byte size of the whole stream, or -1 (reported) when the stream's
// figures are unusable or the size would pass max_bytes.  Checked before
// multiplying, so a huge total cannot wrap into an acceptable size.
long expected_size(OggVorbis_File *vf, int channels, long max_bytes, int *failure)
{
    ogg_int64_t total = ov_pcm_total(vf, -1);
    if (total <= 0 || channels < 1) {
        report(report_decode, "Warning in xirr_ogg_decode_from_file_to_memory() - unable to fetch vfile info.", 0, 0);
        *failure = ogg_decode_bad_stream;
        return -1;
    }
    // Two bytes per sample per channel: for stereo a frame is 4 bytes, so with max_bytes 1764000
    // at most 441000 frames pass, and 441001 frames are refused.
    long frame_bytes = static_cast<long>(channels) * 2;
    if (total > max_bytes / frame_bytes) {
        long estimate = total > LONG_MAX / frame_bytes ? LONG_MAX : static_cast<long>(total) * frame_bytes;
        report(report_decode,
               "Warning in xirr_ogg_decode_from_file_to_memory() - file is too large for constraint, estimated size %ld.",
               estimate, 0);
        *failure = ogg_decode_too_large;
        return -1;
    }
    return static_cast<long>(total) * frame_bytes;
}

// Reads at most `expected` bytes of samples into data.  Returns the count
// read, or -1 (reported) on a stream error.
long read_samples(OggVorbis_File *vf, char *data, long expected)
{
    long done = 0;
    while (done < expected) {
        long want = expected - done < piece_bytes ? expected - done : piece_bytes;
        int bitstream = 0;
        long got = ov_read(vf, data + done, static_cast<int>(want), &bitstream);
        // ov_read returns 0 at the end of the stream; a stream shorter than its reported length
        // leaves done below expected.
        if (got == 0)
            break;
        if (got < 0) {
            report(report_decode, "Warning in xirr_ogg_decode_from_file_to_memory() - error in ogg bitstream.", 0, 0);
            return -1;
        }
        if (got > want) {
            report(report_size,
                   "Warning in xirr_ogg_decode_from_file_to_memory() - read data past end of buffer?  Got %ld, "
                   "expected %ld.",
                   done + got, expected);
            // Clamping keeps done from passing expected, so the buffer is never counted past its
            // end.
            got = want;
        }
        done += got;
    }
    return done;
}

// Decodes an open stream; the caller clears it whatever the outcome.
int decode_open_stream(OggVorbis_File *vf, long max_bytes, xirr_ogg_decode_result *result)
{
    // Rewinds to the first sample so the read starts at the beginning of the stream.
    ov_pcm_seek(vf, 0);
    vorbis_info *info = ov_info(vf, -1);
    if (!info) {
        report(report_decode, "Warning in xirr_ogg_decode_from_file_to_memory() - unable to fetch vfile info.", 0, 0);
        return ogg_decode_bad_stream;
    }
    int failure = ogg_decode_ok;
    long expected = expected_size(vf, info->channels, max_bytes, &failure);
    if (expected < 0)
        return failure;
    // expected is at least 2 here, since total and channels were both positive, so malloc never
    // gets a size of zero.
    char *data = static_cast<char *>(malloc(static_cast<size_t>(expected)));
    if (!data) {
        xirr_report("xirr_ogg_decode_from_file_to_memory() - out of memory.", 1);
        return ogg_decode_too_large;
    }
    long total = read_samples(vf, data, expected);
    if (total < 0) {
        free(data);
        return ogg_decode_bad_stream;
    }
    if (total != expected)
        report(report_size,
               "Warning in xirr_ogg_decode_from_file_to_memory() - done reading, total size %ld, expected %ld.",
               total, expected);
    result->data = data;
    result->size = total;
    result->rate = info->rate;
    result->channels = info->channels;
    return ogg_decode_ok;
}

}  // namespace

int xirr_ogg_decode_from_stream_to_memory(FILE *file, long max_bytes, xirr_ogg_decode_result *result)
{
    *result = xirr_ogg_decode_result();
    // Every path below leaves result empty unless decode_open_stream succeeds; a refused limit
    // still closes the file, since the caller has handed it over.
    if (max_bytes < 1024) {
        xirr_report("xirr_ogg_decode_from_file_to_memory() - max size smaller than 1024 bytes.", report_misuse);
        fclose(file);
        return ogg_decode_too_large;
    }
    OggVorbis_File vf;
    // ov_open does not keep the file when it fails, so it is closed here.
    if (ov_open(file, &vf, nullptr, 0) < 0) {
        xirr_report("Warning in xirr_ogg_decode_from_file_to_memory() - not an Ogg bitstream?", report_decode);
        fclose(file);
        return ogg_decode_bad_stream;
    }
    // From here the decoder owns the file; ov_clear closes it on every path.
    int outcome = decode_open_stream(&vf, max_bytes, result);
    ov_clear(&vf);
    return outcome;
}

int xirr_ogg_decode_from_file_to_memory(const char *path, long max_bytes, xirr_ogg_decode_result *result)
{
    *result = xirr_ogg_decode_result();
    // Checked before fopen so a refused call opens nothing; the stream function repeats the check.
    if (max_bytes < 1024) {
        xirr_report("xirr_ogg_decode_from_file_to_memory() - max size smaller than 1024 bytes.", report_misuse);
        return ogg_decode_too_large;
    }
    FILE *file = fopen(path, "rb");
    if (!file) {
        fixed_text text;
        text.appendf("Warning in xirr_ogg_decode_from_file_to_memory() - unable to open file '%s'.", path);
        xirr_report(text.c_str(), report_decode);
        return ogg_decode_cannot_open;
    }
    return xirr_ogg_decode_from_stream_to_memory(file, max_bytes, result);
}

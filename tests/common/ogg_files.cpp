/*
 * Makes and inspects Ogg Vorbis test material. make_ogg has sox synthesise a 16-bit WAV next to
 * the target and oggenc encode it, decoded_samples runs the client's decoder into memory, find_run
 * locates mono samples in stereo output, and open_descriptors counts descriptors for leak checks.
 */
#include "tests/common/ogg_files.h"

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "sound/xirr_ogg_decode.h"

namespace {

bool make_parent(const std::string &path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return true;
    // mkdir -p creates every missing level; a path with no slash needs no directory.
    std::string command = "mkdir -p '" + path.substr(0, slash) + "'";
    return system(command.c_str()) == 0;
}

}  // namespace

bool make_ogg(const std::string &path, int rate, int channels, const std::string &length, const std::string &synth,
              double volume)
{
    if (!make_parent(path))
        return false;
    std::string wav = path + ".wav";
    std::ostringstream command;
    // The rate and channels go on the null input too, or sox synthesises at
    // 48000 Hz and resamples, and a length in samples comes out wrong.
    command << "sox -q -r " << rate << " -c " << channels << " -n -b 16 '" << wav << "' synth " << length << " "
            << synth << " vol " << volume << " && oggenc -Q -o '" << path << "' '" << wav << "'";
    int rc = system(command.str().c_str());
    // The intermediate WAV is removed whether or not encoding succeeded.
    remove(wav.c_str());
    return rc == 0;
}

std::vector<int16_t> decoded_samples(const std::string &path, int *channels)
{
    xirr_ogg_decode_result result;
    std::vector<int16_t> samples;
    // A nonzero result leaves the returned vector empty and *channels untouched.
    if (xirr_ogg_decode_from_file_to_memory(path.c_str(), 1 << 30, &result) != 0)
        return samples;
    // The decoded size is in bytes, two per 16-bit sample: 882 bytes give 441 samples.
    samples.resize(static_cast<size_t>(result.size) / 2);
    memcpy(samples.data(), result.data, samples.size() * 2);
    free(result.data);
    if (channels)
        *channels = result.channels;
    return samples;
}

bool write_bytes(const std::string &path, const std::string &bytes)
{
    if (!make_parent(path))
        return false;
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

long find_run(const std::vector<int16_t> &out, const std::vector<int16_t> &mono)
{
    // Frame f needs mono.size() stereo frames after it: with 10 output samples and 3 mono samples,
    // f runs 0 to 2, since 2*(2+3) = 10.
    for (size_t f = 0; 2 * (f + mono.size()) <= out.size(); ++f) {
        size_t i = 0;
        while (i < mono.size() && out[2 * (f + i)] == mono[i] && out[2 * (f + i) + 1] == mono[i])
            ++i;
        if (i == mono.size())
            return static_cast<long>(f);
    }
    return -1;
}

int open_descriptors()
{
    int n = 0;
    DIR *d = opendir("/proc/self/fd");
    // The count includes "." and ".." and the descriptor opendir itself holds, so compare counts
    // between calls rather than reading them as absolute.
    while (d && readdir(d))
        ++n;
    if (d)
        closedir(d);
    return n;
}

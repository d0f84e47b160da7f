#ifndef SKIFF_TESTS_COMMON_OGG_FILES_H
#define SKIFF_TESTS_COMMON_OGG_FILES_H

#include <cstdint>
#include <string>
#include <vector>

// Real Ogg Vorbis files for the sound tests, made with sox and oggenc.
// length is a sox time ("0.5" seconds, "441000s" samples); synth the sox
// synth arguments after it ("sine 440").  Missing directories are created.
// False when the tools fail.
bool make_ogg(const std::string &path, int rate, int channels, const std::string &length,
              const std::string &synth = "sine 440", double volume = 0.3);

// The samples of an Ogg file as the client decodes them (interleaved when
// stereo); empty when it does not decode.
std::vector<int16_t> decoded_samples(const std::string &path, int *channels = nullptr);

// Writes bytes to path, creating missing directories.
bool write_bytes(const std::string &path, const std::string &bytes);

// The first frame from which interleaved stereo output carries the mono
// samples on both channels, or -1.
long find_run(const std::vector<int16_t> &out, const std::vector<int16_t> &mono);

// How many file descriptors the process has open (to catch leaks).
int open_descriptors();

#endif

// Cost of mixing one PortAudio buffer (1024 frames, 23.2 ms at 44100 Hz)
// with 16 active memory playouts, half mono and half stereo.  The counter
// percent_of_buffer is the time spent as a share of the buffer's duration:
// it must stay below 1.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "sound/xirr_audio_playout_mono_memory.h"
#include "sound/xirr_audio_playout_stereo_memory.h"
#include "sound/xirr_mixer.h"

namespace {

const int frames_per_buffer = 1024;
const int sources = 16;
const double buffer_seconds = frames_per_buffer / 44100.0;

void start_sources(xirr_mixer &mixer, const std::vector<int16_t> &data)
{
    for (int i = 0; i < sources; ++i) {
        size_t bytes = data.size() * 2;
        if (i % 2)
            mixer.register_audio_object(new xirr_audio_playout_stereo_memory(data.data(), bytes, nullptr));
        else
            mixer.register_audio_object(new xirr_audio_playout_mono_memory(data.data(), bytes, nullptr));
    }
}

void mix_one_buffer(benchmark::State &state)
{
    // Ten seconds of stereo: loud enough that the sum goes through every
    // part of the compression curve.
    std::vector<int16_t> data(2 * 441000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<int16_t>((i * 7919) % 24000 - 12000);
    xirr_mixer mixer;
    mixer.enabled = 1;
    start_sources(mixer, data);
    std::vector<int16_t> out(2 * frames_per_buffer);
    long mixed = 0;
    for (auto _ : state) {
        // Mono sources last twice as long: renew all before the stereo ones end.
        if (mixed + frames_per_buffer > 441000) {
            state.PauseTiming();
            mixer.enabled = 0;
            mixer.reap_audio_objects();
            mixer.enabled = 1;
            start_sources(mixer, data);
            mixed = 0;
            state.ResumeTiming();
        }
        mixer.mix_frames(out.data(), frames_per_buffer);
        benchmark::DoNotOptimize(out.data());
        mixed += frames_per_buffer;
    }
    // CPU time over audio time, in percent (the benchmark's rates use CPU time).
    state.counters["percent_of_buffer"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * buffer_seconds / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    mixer.enabled = 0;
    mixer.reap_audio_objects();
}

}  // namespace

BENCHMARK(mix_one_buffer)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

#include "sound/audio_output.h"

#include <portaudio.h>

#include <atomic>
#include <thread>

#include "sound/audio_library_messages.h"
#include "sound/xirr_mixer.h"
#include "support/debug_log.h"

namespace {

const int frames_per_buffer = 1024;

PaStream *stream = nullptr;

// A start running on a worker, and the result it left (-1: none).
std::thread starter;
std::atomic<int> started_result{-1};

void wait_for_starter()
{
    if (starter.joinable())
        starter.join();
}

void report_failure(const char *function, const char *text, PaError code)
{
    if (debug_level >= log_warnings)
        debug_log("Error in %s(), '%s' - err code %d '%s'.\n", function, text, code, Pa_GetErrorText(code));
    Pa_Terminate();
}

void report_failure(const char *function, const char *text)
{
    if (debug_level >= log_warnings)
        debug_log("Error in %s() - %s.\n", function, text);
    Pa_Terminate();
}

// PortAudio's callback thread: nothing here allocates, frees, logs or
// touches a file.
int audio_callback(const void *input, void *output, unsigned long frames, const PaStreamCallbackTimeInfo *time,
                   PaStreamCallbackFlags flags, void *user)
{
    xirr_mixer &mixer = xirr_mixer::instance();
    mixer.mix_frames(static_cast<int16_t *>(output), frames);
    mixer.starting.store(0);
    return mixer.enabled.load() ? paContinue : paComplete;
}

}  // namespace

int start_audio_internal()
{
    route_audio_library_messages();
    PaError err = Pa_Initialize();
    if (err != paNoError) {
        report_failure("start_audio_internal", "unable to initialize", err);
        return 0;
    }
    PaStreamParameters out = {};
    out.device = Pa_GetDefaultOutputDevice();
    if (out.device == paNoDevice) {
        report_failure("start_audio_internal", "no device available");
        return 0;
    }
    const PaDeviceInfo *info = Pa_GetDeviceInfo(out.device);
    if (!info) {
        report_failure("start_audio_internal", "bad device index");
        return 0;
    }
    out.channelCount = 2;
    out.sampleFormat = paInt16;
    out.suggestedLatency = info->defaultLowOutputLatency;
    out.hostApiSpecificStreamInfo = nullptr;
    if (debug_level >= log_warnings) {
        debug_log("Requested output latency = %.4f seconds.\n", out.suggestedLatency);
        debug_log("%d frames per buffer.\n.", frames_per_buffer);
    }
    err = Pa_OpenStream(&stream, nullptr, &out, 44100, frames_per_buffer, paClipOff | paDitherOff, audio_callback,
                        nullptr);
    if (err != paNoError) {
        stream = nullptr;
        report_failure("start_audio_internal", "unable to open stream", err);
        return 0;
    }
    err = Pa_StartStream(stream);
    if (err != paNoError) {
        report_failure("start_audio_internal", "unable to start stream", err);
        return 0;
    }
    return 1;
}

// The checks and flags of a start, before the device is opened: false when
// the start is refused.
static bool begin_start()
{
    xirr_mixer &mixer = xirr_mixer::instance();
    if (mixer.starting.load()) {
        if (debug_level >= log_warnings)
            debug_log("Error in start_audio(), startup already in progress.\n");
        return 0;
    }
    if (mixer.enabled.load()) {
        if (debug_level >= log_warnings)
            debug_log("Error in start_audio(), audio already enabled.\n");
        return 0;
    }
    mixer.reap_audio_objects();
    mixer.enabled.store(1);
    // Raised before the stream starts so that its first callback clears it.
    mixer.starting.store(1);
    return true;
}

// Opens the device for a begun start: 1 when output runs, else 0 with the
// mixer's flags lowered again.
static int open_for_start()
{
    if (start_audio_internal())
        return 1;
    xirr_mixer &mixer = xirr_mixer::instance();
    mixer.starting.store(0);
    mixer.enabled.store(0);
    // PortAudio is terminated by now, which closed any stream it opened.
    stream = nullptr;
    return 0;
}

int start_audio()
{
    wait_for_starter();
    if (!begin_start())
        return 0;
    return open_for_start();
}

void start_audio_in_background(std::function<void(int)> done)
{
    wait_for_starter();
    if (!begin_start()) {
        started_result.store(0);
        done(0);
        return;
    }
    // The library's messages are routed here: it sets the environment,
    // which no other thread may read meanwhile.
    route_audio_library_messages();
    starter = std::thread([done = std::move(done)] {
        int result = open_for_start();
        started_result.store(result);
        done(result);
    });
}

int finish_audio_start()
{
    wait_for_starter();
    int result = started_result.exchange(-1);
    // Sources played while the device was being opened are never heard.
    if (result == 0)
        xirr_mixer::instance().reap_audio_objects();
    return result;
}

void stop_audio()
{
    wait_for_starter();
    xirr_mixer &mixer = xirr_mixer::instance();
    if (!mixer.enabled.load()) {
        if (debug_level >= log_warnings)
            debug_log("Error in stop_audio(), audio not enabled.\n");
        return;
    }
    mixer.enabled.store(0);
    release_audio();
    mixer.reap_audio_objects();
}

void release_audio()
{
    wait_for_starter();
    if (!stream)
        return;
    PaError err = Pa_StopStream(stream);
    if (err != paNoError) {
        report_failure("release_audio", "unable to stop stream", err);
        return;
    }
    err = Pa_CloseStream(stream);
    if (err != paNoError) {
        report_failure("release_audio", "unable to close stream", err);
        return;
    }
    stream = nullptr;
    // Pairs the Pa_Initialize of the start, so that a later start begins afresh.
    Pa_Terminate();
    xirr_mixer::instance().starting.store(0);
}

void release_audio_for_exit()
{
    wait_for_starter();
    xirr_mixer::instance().enabled.store(0);
    if (!stream)
        return;
    PaError err = Pa_AbortStream(stream);
    if (err != paNoError && debug_level >= log_warnings)
        debug_log("Error in release_audio_for_exit(), 'unable to abort stream' - err code %d '%s'.\n", err,
                  Pa_GetErrorText(err));
    stream = nullptr;
}

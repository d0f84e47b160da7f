#include "sound/audio_output.h"

#include <portaudio.h>

#include "sound/audio_library_messages.h"
#include "sound/xirr_mixer.h"
#include "support/debug_log.h"

namespace {

const int frames_per_buffer = 1024;

PaStream *stream = nullptr;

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

int start_audio()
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
    if (!start_audio_internal()) {
        mixer.starting.store(0);
        mixer.enabled.store(0);
        // PortAudio is terminated by now, which closed any stream it opened.
        stream = nullptr;
        return 0;
    }
    return 1;
}

void stop_audio()
{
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
    xirr_mixer::instance().enabled.store(0);
    if (!stream)
        return;
    PaError err = Pa_AbortStream(stream);
    if (err != paNoError && debug_level >= log_warnings)
        debug_log("Error in release_audio_for_exit(), 'unable to abort stream' - err code %d '%s'.\n", err,
                  Pa_GetErrorText(err));
    stream = nullptr;
}

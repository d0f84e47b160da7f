#ifndef SKIFF_SOUND_AUDIO_OUTPUT_H
#define SKIFF_SOUND_AUDIO_OUTPUT_H

#include <functional>

// The PortAudio output stream that the process-wide mixer feeds: the default
// output device, 44100 frames per second, two channels of 16-bit samples,
// 1024 frames per buffer.  Every function here is for the user-interface
// thread only.

// Returns 1 when output runs, 0 otherwise (startup in progress, already
// enabled, or the device would not open; each logged from level 2).  Sources
// left over from before are freed first.
int start_audio();

// start_audio with the device opened on a worker thread: probing every sound
// card can hold the caller for a good part of a second.  done(result) is
// called once with start_audio's result: on the worker, or before this
// returns when the start is refused at once.  Meanwhile the mixer is enabled
// and takes sources as when output runs; every other function here first
// waits for the worker.
void start_audio_in_background(std::function<void(int)> done);

// Waits for a start made by start_audio_in_background to end and answers
// its result (1 output runs, 0 it did not start), or -1 when there was none
// since the last call.  A failed start's sources are freed here.
int finish_audio_start();

// Stops output and drops every source.  Logged and ignored when audio is not
// enabled.
void stop_audio();

// Stops and closes the stream, if any; a failure is logged and keeps it.
void release_audio();

// For the end of the program: stops the stream at once, dropping the
// sound still queued (Pa_StopStream would play it out first), and leaves
// the device open for the process's end to close.  Closing it here would
// wait for the device to take everything it was given: for a piped ALSA
// device, until the reading program has drained the pipe, seconds later.
// No callback runs after it returns.  Main thread only.
void release_audio_for_exit();

// The PortAudio part of start_audio: 1 when the stream runs, else 0 after
// logging the failure and terminating PortAudio.
int start_audio_internal();

#endif

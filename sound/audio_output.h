#ifndef SKIFF_SOUND_AUDIO_OUTPUT_H
#define SKIFF_SOUND_AUDIO_OUTPUT_H

// The PortAudio output stream that the process-wide mixer feeds: the default
// output device, 44100 frames per second, two channels of 16-bit samples,
// 1024 frames per buffer.  Every function here is for the user-interface
// thread only.

// Returns 1 when output runs, 0 otherwise (startup in progress, already
// enabled, or the device would not open; each logged from level 2).  Sources
// left over from before are freed first.
int start_audio();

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

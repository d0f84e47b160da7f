#ifndef SKIFF_SOUND_AUDIO_LIBRARY_MESSAGES_H
#define SKIFF_SOUND_AUDIO_LIBRARY_MESSAGES_H

// The sound libraries below PortAudio (ALSA, and JACK when PortAudio was
// built with it) print their probe messages to standard error by default;
// a player who starts the client from a terminal would see dozens of lines
// on every start.  This routes them to the debug log at level 2 instead, and
// asks JACK not to start a server of its own.  Call on the main thread
// before the first Pa_Initialize; later calls do nothing.
void route_audio_library_messages();

#endif

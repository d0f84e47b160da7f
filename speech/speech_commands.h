#ifndef SKIFF_SPEECH_SPEECH_COMMANDS_H
#define SKIFF_SPEECH_SPEECH_COMMANDS_H

#include <string>

#include "config/speech_options.h"

// The //speech client command.  args is the line after "//speech":
//   (nothing)                 what is on, and how to change it
//   on | off                  "Speak Game Text"
//   channel NAME on | off     speak that channel's text or not
//   enter on | off            whether Enter stops what is being said
//   alarm on | off            whether a fall below a quarter of the health is said
// Words ignore letter case; NAME is every word between "channel" and the
// last one, as the channel tab shows it.  Changes *options and returns the
// message for the main output (each line starting with "\n").  Pure; any
// thread.
std::string run_speech_command(const char *args, speech_options *options);

#endif

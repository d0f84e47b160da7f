#ifndef SKIFF_INPUT_SPEECH_KEY_MAP_H
#define SKIFF_INPUT_SPEECH_KEY_MAP_H

#include "input/xirr_key_map.h"

// The speech keys of the input line.  They hold only while speech is on,
// and only with Alt alone (no Control, Meta or Shift), a combination the
// rest of the key map leaves to the toolkit; the menu bar's mnemonics (Alt
// with F, P, T, M, I, H, V) are not among them.  A lone Control (pressed
// and released with no other key between) stops speech.

enum class speech_key {
    none,
    review_back,     // Alt+Up: the line before the review cursor
    review_forward,  // Alt+Down
    review_oldest,   // Alt+Home: the oldest line kept
    review_newest,   // Alt+End
    channel_line,    // Alt+1 .. Alt+9: number = the n-th newest line of the channel
    status,          // Alt+S: the status display in words
    group,           // Alt+G: the group
    time,            // Alt+C: the game time and ping
    stop,            // a lone Control
};

struct speech_key_decision {
    speech_key key = speech_key::none;
    int number = 0;
};

// The speech key of a press, or none.  Pure; any thread.
speech_key_decision decide_speech_key(const xirr_key_press &key);

// What the speech keys reach.  The speech feature implements it; the input
// line holds a pointer that may be null.  Main thread only.
class speech_key_target {
public:
    virtual ~speech_key_target() = default;
    // True while speech is on (the keys are then the speech's).
    virtual bool speech_keys_active() = 0;
    virtual void speech_key_pressed(const speech_key_decision &key) = 0;
    // The player pressed Enter on a command.
    virtual void speech_command_entered() = 0;
};

#endif

/*
 * Turns a key press into a speech key decision by a fixed table over the key code, accepted only
 * when Alt is the sole modifier.
 */
#include "input/speech_key_map.h"

speech_key_decision decide_speech_key(const xirr_key_press &key)
{
    speech_key_decision d;
    if (!key.alt || key.control || key.meta || key.shift)
        return d;
    switch (key.code) {
    case key_up: d.key = speech_key::review_back; break;
    case key_down: d.key = speech_key::review_forward; break;
    case key_home: d.key = speech_key::review_oldest; break;
    case key_end: d.key = speech_key::review_newest; break;
    case 'S': d.key = speech_key::status; break;
    case 'G': d.key = speech_key::group; break;
    case 'C': d.key = speech_key::time; break;
    default:
        if (key.code >= '1' && key.code <= '9') {
            d.key = speech_key::channel_line;
            // Alt+7 gives channel_line with number 7; Alt+0 and unlisted codes stay none.
            d.number = key.code - '0';
        }
        break;
    }
    return d;
}

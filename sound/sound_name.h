#ifndef SKIFF_SOUND_SOUND_NAME_H
#define SKIFF_SOUND_SOUND_NAME_H

#include "support/fixed_text.h"

// The sound name of a "sound" record and the soundpack paths made from it.
// Any thread.

// The longest soundpack key kept ("soundpack/" name ".ogg"); longer ones are cut.
const int sound_key_max = 999;

// Copies the payload's first word (up to a space, tab, line break, zero byte
// or `length` bytes) into name.  Returns 1 when the name may be used, 0 when
// it is refused because it could leave the soundpack (an absolute name, a
// ".." component, a backslash or a control byte) or because its key would
// be longer than sound_key_max.
int sound_name_from_payload(const char *payload, int length, fixed_text *name);

// 1 when a name stays inside the soundpack (see above), else 0.
int sound_name_is_safe(const char *name);

// key = "soundpack/" name ".ogg", cut at sound_key_max characters.
void sound_key(const char *name, fixed_text *key);

// The user's replacement file: directory "/soundpack/custom/", the name
// without everything up to its first '/', ".ogg".
void custom_sound_path(const char *directory, const char *name, fixed_text *path);

// The soundpack's own file: directory "/" key.
void soundpack_sound_path(const char *directory, const char *key, fixed_text *path);

#endif

/*
 * Turns a sound record's payload into a soundpack name and builds the paths for it.
 * sound_name_from_payload takes the first word, refuses one whose key would be cut, and checks the
 * rest with sound_name_is_safe. sound_key and the two path builders then work from an accepted
 * name.
 */
#include "sound/sound_name.h"

#include <cstring>

namespace {

bool ends_word(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0;
}

bool is_control(unsigned char c)
{
    return c < 32 || c == 127;
}

}  // namespace

int sound_name_from_payload(const char *payload, int length, fixed_text *name)
{
    name->clear();
    if (!payload)
        return 0;
    // The word ends at whitespace, a zero byte or length. The 14 is "soundpack/" plus ".ogg", so
    // with sound_key_max 999 names of up to 985 bytes pass and sound_key never cuts them.
    int n = 0;
    while (n < length && !ends_word(payload[n]))
        ++n;
    // A name whose key would be cut would no longer be the sound asked for.
    if (n > sound_key_max - 14)
        return 0;
    name->append(payload, static_cast<size_t>(n));
    return sound_name_is_safe(name->c_str());
}

int sound_name_is_safe(const char *name)
{
    if (name[0] == '/')
        return 0;
    const char *component = name;
    // Each component is checked when its slash or the end is reached. "a/../b" fails at the second
    // slash, but "a/.../b" passes, since only an exact two-dot component is refused.
    for (const char *p = name;; ++p) {
        if (*p == '/' || *p == 0) {
            if (p - component == 2 && component[0] == '.' && component[1] == '.')
                return 0;
            if (*p == 0)
                return 1;
            component = p + 1;
        } else if (*p == '\\' || is_control(static_cast<unsigned char>(*p))) {
            return 0;
        }
    }
}

void sound_key(const char *name, fixed_text *key)
{
    key->set("soundpack/");
    key->append(name);
    key->append(".ogg");
    // The cut copy keeps the first sound_key_max characters.
    if (key->length() > sound_key_max) {
        fixed_text cut;
        cut.append(key->c_str(), sound_key_max);
        *key = cut;
    }
}

void custom_sound_path(const char *directory, const char *name, fixed_text *path)
{
    // Only the part after the first slash is used: "a/b/c" becomes directory +
    // "/soundpack/custom/b/c.ogg".
    const char *slash = strchr(name, '/');
    path->set(directory);
    path->append("/soundpack/custom/");
    path->append(slash ? slash + 1 : name);
    path->append(".ogg");
}

void soundpack_sound_path(const char *directory, const char *key, fixed_text *path)
{
    path->set(directory);
    path->append("/");
    path->append(key);
}

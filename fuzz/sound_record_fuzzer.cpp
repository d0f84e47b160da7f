// The payload of a "sound" record: the name taken from it must never lead
// outside the soundpack, and the whole handler runs against a real directory.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "fuzz/fuzz_support.h"
#include "sound/sound_name.h"
#include "sound/xirr_mixer.h"
#include "sound/xirr_soundpack.h"

namespace {

std::string directory;
xirr_mixer *mixer;
xirr_soundpack *pack;

void check_name(const char *name)
{
    FUZZ_CHECK(name[0] != '/');
    FUZZ_CHECK(std::strchr(name, '\\') == nullptr);
    for (const char *p = name; *p; ++p)
        FUZZ_CHECK(static_cast<unsigned char>(*p) >= 32 && *p != 127 && *p != ' ');
    std::string slashed = "/" + std::string(name) + "/";
    FUZZ_CHECK(slashed.find("/../") == std::string::npos);
    fixed_text key;
    sound_key(name, &key);
    FUZZ_CHECK(key.length() <= sound_key_max);
    FUZZ_CHECK(std::strcmp(key.c_str() + key.length() - 4, ".ogg") == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_log();
    char tmpl[] = "/tmp/skiff-fuzz-sound.XXXXXX";
    if (!mkdtemp(tmpl))
        abort();
    directory = tmpl;
    mixer = new xirr_mixer;
    pack = new xirr_soundpack(*mixer);
    pack->set_directory(directory.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An exact-size copy, so a read past the payload is caught.
    char *payload = static_cast<char *>(malloc(size + 1));
    memcpy(payload, data, size);
    payload[size] = 0;
    fixed_text name;
    if (sound_name_from_payload(payload, static_cast<int>(size), &name))
        check_name(name.c_str());
    pack->parse_audio_tag(payload, static_cast<int>(size));
    FUZZ_CHECK(pack->entry_count() == 0);
    free(payload);
    return 0;
}

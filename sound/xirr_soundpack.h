#ifndef SKIFF_SOUND_XIRR_SOUNDPACK_H
#define SKIFF_SOUND_XIRR_SOUNDPACK_H

#include <cstddef>
#include <mutex>

#include "sound/xirr_soundpack_updater.h"
#include "sound/xirr_playout_counter.h"
#include "support/fixed_text.h"

class xirr_mixer;

// Where a sample entry stands.
enum class sound_state {
    not_loaded = 0,         // nothing usable found yet; both files are looked for again
    loaded_soundpack = 3,   // decoded from the soundpack's own file
    loaded_custom = 5,      // decoded from the user's replacement file
    unusable = 99,          // a file exists but cannot be played; never tried again
};

// The store of decoded soundpack samples, and the handler of the server's
// "sound" record.  A name is looked up first in the user's directory
// "soundpack/custom/", then in the soundpack that the updater keeps, decoded
// once from Ogg Vorbis (44100 Hz, one or two channels, at most 1764000 bytes)
// and kept for the rest of the run; each request starts a memory playout on
// the mixer, at most three at a time for one sound.  Entries exist only for
// names whose file was found, so a server cannot grow the store with names.
// User-interface thread, except where a function says otherwise.
class xirr_soundpack {
public:
    static const long decode_limit = 1764000;
    static const int max_playouts = 3;

    struct entry {
        void *data = nullptr;  // owned; kept until the store goes
        size_t size = 0;
        int channels = 0;
        char key[1000] = {};   // "soundpack/" name ".ogg"
        sound_state state = sound_state::not_loaded;
        xirr_playout_counter playouts;
        entry *link = nullptr;
    };

    explicit xirr_soundpack(xirr_mixer &mixer);
    // Frees every entry and its samples: only when no playout of them is left
    // (the process-wide store is never destroyed).
    ~xirr_soundpack();
    xirr_soundpack(const xirr_soundpack &) = delete;
    xirr_soundpack &operator=(const xirr_soundpack &) = delete;

    // The process-wide store, created on first use, playing through the
    // process-wide mixer.
    static xirr_soundpack &instance();

    // The configuration directory that holds "soundpack/".
    void set_directory(const char *directory);

    // Starts the background thread that keeps the soundpack in step with
    // the web host's manifest (xirr_soundpack_updater).  Main thread, once.
    // 1 started, 0 when the thread could not be made (logged).
    static int start_updater(const xirr_soundpack_updater_settings &settings);

    // The "sound" record: plays the sound named by the payload's first word.
    // Refused names, missing or unusable files and a fourth simultaneous
    // playout are logged and play nothing.
    void parse_audio_tag(const char *payload, int length);

    // The loaded entry for a (safe) name, loading it on first use; null when
    // there is none.
    entry *get_sound_data(const char *name);

    // Decodes the file at path into e.  Returns 0 (e unchanged) when the
    // file cannot be opened for reading, else 1 with e's state 3 (loaded) or
    // 99 (unusable, logged from level 2).
    int load_from_file(entry *e, const char *path);

    // Entries held now.  Any thread.
    int entry_count();

private:
    entry *find(const char *key);
    void insert(entry *e);
    sound_state try_custom_file(entry *e, const char *name);
    entry *try_soundpack_file(entry *e, const char *name);
    void start_playout(entry *e);

    xirr_mixer &mixer_;
    fixed_text directory_;
    std::mutex mutex_;  // guards the walk and insertion of the list
    entry *entries_ = nullptr;
};

#endif

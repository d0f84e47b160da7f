/*
 * Keeps a list of decoded sample entries keyed by sound_key and turns each "sound" record into a
 * memory playout on the mixer. parse_audio_tag checks the name, and get_sound_data finds or builds
 * the entry, trying the custom file and then the soundpack file through load_from_file, which
 * decodes and checks rate and channels. An entry's sound_state decides whether files are looked at
 * again, and its playout counter, shared with the playouts it starts, caps how many play at once.
 */
#include "sound/xirr_soundpack.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sound/sound_name.h"
#include "sound/xirr_audio_playout_mono_memory.h"
#include "sound/xirr_audio_playout_stereo_memory.h"
#include "sound/xirr_mixer.h"
#include "sound/xirr_ogg_decode.h"
#include "support/debug_log.h"
#include "support/strings.h"

xirr_soundpack::xirr_soundpack(xirr_mixer &mixer) : mixer_(mixer) {}

xirr_soundpack::~xirr_soundpack()
{
    // Each entry's samples are freed before the entry itself; link is read first because delete
    // ends the entry.
    while (entries_) {
        entry *next = entries_->link;
        free(entries_->data);
        delete entries_;
        entries_ = next;
    }
}

xirr_soundpack &xirr_soundpack::instance()
{
    // Allocated and never deleted, so the destructor never runs at exit while playouts may still
    // hold pointers into entries.
    static xirr_soundpack *store = new xirr_soundpack(xirr_mixer::instance());
    return *store;
}

void xirr_soundpack::set_directory(const char *directory)
{
    directory_.set(directory ? directory : ".");
}

void xirr_soundpack::parse_audio_tag(const char *payload, int length)
{
    fixed_text whole;
    // The raw payload is copied only for log messages; a negative length copies nothing.
    whole.append(payload ? payload : "", length < 0 ? 0 : static_cast<size_t>(length));
    fixed_text name;
    if (!sound_name_from_payload(payload, length, &name)) {
        if (debug_level >= log_warnings)
            debug_log("Warning in xirr_soundpack::parse_audio_tag(), refused sound name in '%s'.\n", whole.c_str());
        return;
    }
    entry *e = get_sound_data(name.c_str());
    if (!e) {
        if (debug_level >= log_errors)
            debug_log("xirr_soundpack::parse_audio_tag - no sound available for '%s'\n", whole.c_str());
        return;
    }
    // Reaping first destroys finished playouts, whose destruction lowers the counter, so sounds
    // that have ended no longer count toward the limit.
    mixer_.reap_audio_objects();
    // With max_playouts 3, a fourth request while three playouts are alive is dropped.
    if (e->playouts.value() >= max_playouts) {
        if (debug_level >= log_verbose)
            debug_log("xirr_soundpack::parse_audio_tag() - too many simultaneous playouts of '%s'\n",
                      e->key);
        return;
    }
    start_playout(e);
}

void xirr_soundpack::start_playout(entry *e)
{
    // The playout is given the entry's sample pointer and counter while the entry keeps ownership
    // of the samples; the mixer owns the playout from here.
    if (e->channels == 1) {
        mixer_.register_audio_object(new xirr_audio_playout_mono_memory(e->data, e->size, &e->playouts));
    } else if (e->channels == 2) {
        mixer_.register_audio_object(new xirr_audio_playout_stereo_memory(e->data, e->size, &e->playouts));
    } else if (debug_level >= log_errors) {
        debug_log("xirr_soundpack::parse_audio_tag() - data for '%s' has %d channel format?\n", e->key,
                  e->channels);
    }
}

xirr_soundpack::entry *xirr_soundpack::get_sound_data(const char *name)
{
    fixed_text key;
    sound_key(name, &key);
    entry *e = find(key.c_str());
    bool fresh = e == nullptr;
    if (fresh) {
        e = new entry;
        safe_strcpy(e->key, key.c_str(), sizeof e->key);
    }
    // Only fresh entries can be not_loaded, since an entry left in that state is never inserted;
    // existing entries skip the file lookups.
    if (e->state == sound_state::not_loaded)
        e->state = try_custom_file(e, name);
    entry *found = nullptr;
    switch (e->state) {
    case sound_state::loaded_custom:
        if (debug_level >= log_verbose)
            debug_log("xirr_soundpack::get_sound_data() - got custom sound '%s'.\n", name);
        found = e;
        break;
    case sound_state::loaded_soundpack:
        found = e;
        break;
    case sound_state::unusable:
        break;
    case sound_state::not_loaded:
        found = try_soundpack_file(e, name);
        break;
    }
    // Only a name whose file exists earns an entry.
    if (fresh && e->state == sound_state::not_loaded)
        delete e;
    else if (fresh)
        insert(e);
    return found;
}

// The state the entry is left in: 5 when the custom file loaded, 0 when it
// is missing or unusable (the soundpack's file is tried next).
sound_state xirr_soundpack::try_custom_file(entry *e, const char *name)
{
    fixed_text path;
    custom_sound_path(directory_.c_str(), name, &path);
    if (!load_from_file(e, path.c_str())) {
        if (debug_level >= log_verbose)
            debug_log("xirr_soundpack::get_sound_data() - unable to open custom soundpack file '%s'.  Falling back "
                      "to normal locations.\n",
                      e->key);
        return sound_state::not_loaded;
    }
    // load_from_file marks every good decode loaded_soundpack, which is relabelled here; its
    // unusable state is discarded so that the soundpack fallback can run.
    return e->state == sound_state::loaded_soundpack ? sound_state::loaded_custom : sound_state::not_loaded;
}

xirr_soundpack::entry *xirr_soundpack::try_soundpack_file(entry *e, const char *name)
{
    fixed_text path;
    soundpack_sound_path(directory_.c_str(), e->key, &path);
    if (!load_from_file(e, path.c_str())) {
        if (debug_level >= log_verbose)
            debug_log("xirr_soundpack::get_sound_data() - file '%s' not found.\n", e->key);
        return nullptr;
    }
    // The file opened but load_from_file marked it unusable; the state stays 99 so later requests
    // return null without touching the disk.
    if (e->state != sound_state::loaded_soundpack) {
        if (debug_level >= log_verbose)
            debug_log("xirr_soundpack::get_sound_data() - file '%s' failed decode.\n", e->key);
        return nullptr;
    }
    if (debug_level >= log_verbose)
        debug_log("xirr_soundpack::get_sound_data() - loaded sound '%s'.\n", e->key);
    return e;
}

int xirr_soundpack::load_from_file(entry *e, const char *path)
{
    // Opening here lets a missing file return 0 with e untouched, while the decoder takes the
    // handle and closes it on every outcome.
    FILE *file = fopen(path, "rb");
    if (!file)
        return 0;
    xirr_ogg_decode_result result;
    int outcome = xirr_ogg_decode_from_stream_to_memory(file, decode_limit, &result);
    const char *failure = nullptr;
    switch (outcome) {
    case ogg_decode_ok:
        break;
    case ogg_decode_cannot_open:
        if (debug_level >= log_warnings)
            debug_log("Error in xirr_soundpack::load_from_file() - cannot open '%s'.\n", path);
        return 0;
    case ogg_decode_bad_stream:
        failure = "Error in xirr_soundpack::load_from_file() - bad file format for '%s'.\n";
        break;
    case ogg_decode_too_large:
        failure = "Error in xirr_soundpack::load_from_file() - file '%s' exceeds available decode space.\n";
        break;
    default:
        failure = "Error in xirr_soundpack::load_from_file() - decode failed for file '%s'.\n";
        break;
    }
    if (failure) {
        if (debug_level >= log_warnings)
            debug_log(failure, path);
        e->state = sound_state::unusable;
        return 1;
    }
    // Only 44100 Hz mono or stereo is kept; other decoded data is freed before the entry is marked
    // unusable.
    if (result.rate != 44100 || (result.channels != 1 && result.channels != 2)) {
        if (debug_level >= log_warnings) {
            if (result.rate != 44100)
                debug_log("Error in xirr_soundpack::load_from_file() - file '%s' had unusable sample rate %d.\n",
                          path, static_cast<int>(result.rate));
            else
                debug_log("Error in xirr_soundpack::load_from_file() - file '%s' had unusable channel count %d.\n",
                          path, result.channels);
        }
        free(result.data);
        e->state = sound_state::unusable;
        return 1;
    }
    // The entry takes ownership of the malloc'd samples, freed only by the store's destructor.
    e->data = result.data;
    e->size = static_cast<size_t>(result.size);
    e->channels = result.channels;
    e->state = sound_state::loaded_soundpack;
    return 1;
}

xirr_soundpack::entry *xirr_soundpack::find(const char *key)
{
    // Linear search by exact key; the lock covers only the walk, not the loading done between find
    // and insert.
    std::lock_guard<std::mutex> hold(mutex_);
    for (entry *e = entries_; e; e = e->link)
        if (strcmp(e->key, key) == 0)
            return e;
    return nullptr;
}

void xirr_soundpack::insert(entry *e)
{
    std::lock_guard<std::mutex> hold(mutex_);
    e->link = entries_;
    entries_ = e;
}

int xirr_soundpack::entry_count()
{
    std::lock_guard<std::mutex> hold(mutex_);
    int n = 0;
    for (entry *e = entries_; e; e = e->link)
        ++n;
    return n;
}

int xirr_soundpack::start_updater(const xirr_soundpack_updater_settings &settings)
{
    return xirr_soundpack_updater::start_updater(settings);
}

// The system configuration file: directory + "/veymoor.cfg".
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "config/skiff_config.h"
#include "support/atomic_file.h"
#include "support/debug_log.h"
#include "support/files.h"
#include "support/words.h"
#include "support/xirr_xml_file_reader.h"
#include "support/xirr_xml_file_writer.h"

namespace {

// The same file name as in the character file code, where it keeps a character from taking the
// system file's place.
const char *const system_file_name = "veymoor.cfg";
const int tag_capacity = 10000;
// The size of each text value read from system_config_list.
const int value_capacity = 1000;

}  // namespace

void SkiffConfig::delete_config_file(const char *name) const
{
    // Without a directory there is no path to delete.
    if (directory_.empty())
        return;
    // unlink's result is not checked, so a file that is already gone is no error.
    unlink((directory_ + "/" + name).c_str());
}

void SkiffConfig::load_system_config(const char *directory)
{
    directory_ = directory ? directory : "";
    load_system_config_file();
    if (debug_level >= log_verbose) {
        debug_log("load_system_config() - finished\n");
        debug_log("\n");
    }
    // Runs after loading, and after the current record's fonts have been applied.
    delete_config_file("bootname.txt");
}

// Without a directory nothing can be read, but the client still needs a
// uuid and a current record to run with.
void SkiffConfig::load_system_config_file()
{
    // Stays empty unless a curr_config element is read, in which case setup_default_config gets an
    // empty name.
    std::string curr_config;
    if (directory_.empty()) {
        if (debug_level >= log_errors)
            debug_log("Unable to load system config - no config file directory.\n");
    } else {
        delete_config_file("sound_version.cfg");
        std::string path = directory_ + "/" + system_file_name;
        if (debug_level >= log_verbose)
            debug_log("load_system_config_file() - using core config file name '%s'.\n", path.c_str());
        FILE *file = fopen(path.c_str(), "r");
        if (!file) {
            if (debug_level >= log_errors)
                debug_log("Unable to load system config - cannot open config file '%s'.\n", path.c_str());
        } else {
            // The header check's result is not used here; a bad or missing file still leads on to
            // a uuid and a current record.
            read_system_config(file, &curr_config);
            fclose(file);
        }
    }
    // A default uuid is made only when no uuid was loaded.
    if (!uuid_[0]) {
        create_default_uuid();
        if (debug_level >= log_verbose)
            debug_log("load_system_config_file() - created default uuid '%s'.\n", uuid_);
    }
    setup_default_config(curr_config.c_str());
    apply_font();
}

int SkiffConfig::read_system_config(FILE *file, std::string *curr_config)
{
    char *line = new char[tag_capacity];
    line[0] = 0;
    // The declaration line is read on its own, before the XML reader takes over the same FILE.
    fget_line(file, line, tag_capacity);
    int header_ok = xirr_xml_reader::check_xml_header_string(line);
    if (!header_ok) {
        if (debug_level >= log_errors)
            debug_log("Warning in load_system_config_file() - bad XML header, bailing.\n");
    } else {
        xirr_xml_file_reader reader(file);
        while (reader.read_tag(line, tag_capacity)) {
            // Only system_config_list is read; every other top-level element is logged and
            // skipped.
            if (word_equals(line, "system_config_list")) {
                read_system_children(reader, curr_config);
                continue;
            }
            if (debug_level >= log_errors)
                debug_log("SkiffConfig::load_system_config_file() got unknown tag '%s'\n", line);
            reader.skip_data();
        }
        if (debug_level >= log_verbose)
            debug_log("load_xml_system_config() - loaded uuid '%s'.\n", uuid_);
    }
    delete[] line;
    return header_ok;
}

void SkiffConfig::read_system_children(xirr_xml_reader &reader, std::string *curr_config)
{
    char *tag = new char[tag_capacity];
    while (reader.read_tag(tag, tag_capacity)) {
        // With a null expected name, any named single_config block in the system file is kept.
        if (word_equals(tag, "single_config"))
            load_xml_single_system_config(reader, nullptr);
        else if (!read_system_leaf(reader, tag, curr_config))
            reader.skip_data();
    }
    delete[] tag;
}

// The "vote_menuN_name" / "vote_menuN_url" element of entry N: the text it
// belongs in, or null.
static std::string *vote_menu_text(SkiffConfig::vote_menu_entry *menu, const char *tag)
{
    char name[32];
    // Tries both names of each of the 16 entries; the tag vote_menu3_url, for example, gives
    // &menu[3].url.
    for (int i = 0; i < SkiffConfig::vote_menu_entries; i++) {
        snprintf(name, sizeof name, "vote_menu%d_name", i);
        if (word_equals(tag, name))
            return &menu[i].name;
        snprintf(name, sizeof name, "vote_menu%d_url", i);
        if (word_equals(tag, name))
            return &menu[i].url;
    }
    return nullptr;
}

// One leaf of system_config_list; false when the element is not one of them.
bool SkiffConfig::read_system_leaf(xirr_xml_reader &reader, const char *tag, std::string *curr_config)
{
    char text[value_capacity];
    int value = 0;
    const struct {
        const char *name;
        int32_t *field;
    } times[] = {{"uuid_create_time", &uuid_create_time},
                 {"last_voting_time", &last_voting_time},
                 {"last_voting_reminder_time", &last_voting_reminder_time}};
    for (const auto &t : times) {
        if (word_equals(tag, t.name)) {
            if (reader.read_data(&value))
                *t.field = value;
            // True even when the number fails to read, so the caller does not skip the element
            // again.
            return true;
        }
    }
    if (word_equals(tag, "curr_config")) {
        // A character's name is kept as the server sent it.
        if (reader.read_raw_data(text, sizeof text))
            *curr_config = text;
    } else if (word_equals(tag, "uuid")) {
        // load_uuid cuts the text where set_uuid would, so a stored identifier reads back
        // unchanged.
        if (reader.read_data(text, sizeof text))
            load_uuid(text);
    } else if (word_equals(tag, "system_audio_enable")) {
        // Any nonzero value is stored as 1.
        if (reader.read_data(&value))
            system_audio_enable_ = value != 0;
    } else if (word_equals(tag, "voting_reminders")) {
        if (reader.read_data(&value))
            voting_reminders = value;
    } else if (word_equals(tag, "bootloader_version")) {
        // Read and discarded, so these keys are consumed rather than skipped as unknown.
        reader.read_data(text, sizeof text);
    } else if (word_equals(tag, "autoupdate_executable1_state") ||
               word_equals(tag, "autoupdate_executable2_state")) {
        reader.read_data(&value);
    } else if (std::string *entry = vote_menu_text(vote_menu, tag)) {
        if (reader.read_data(text, sizeof text))
            *entry = text;
    } else {
        // False makes read_system_children skip the element's data.
        return false;
    }
    return true;
}

bool SkiffConfig::write_system_config(xirr_xml_writer &writer) const
{
    // A header that could not be written leaves the rest unwritten and the save fails.
    if (writer.write_header() <= 0)
        return false;
    writer.write_tag("system_config_list", 1, nullptr);
    writer.write_string_element("uuid", uuid_, nullptr);
    writer.write_int_element("uuid_create_time", uuid_create_time, nullptr);
    // A current record without a name writes no curr_config, so the next start reads an empty
    // name.
    if (current_char_cfg && !current_char_cfg->name.empty())
        writer.write_string_element("curr_config", current_char_cfg->name.c_str(), nullptr);
    // While sound is suspended the player's own choice is saved: a player with sound on whose
    // device failed has the switch at 0, and the file still gets 1.
    writer.write_int_element("system_audio_enable",
                             saved_system_audio_ >= 0 ? saved_system_audio_ : system_audio_enable_, nullptr);
    writer.write_int_element("last_voting_time", last_voting_time, nullptr);
    writer.write_int_element("last_voting_reminder_time", last_voting_reminder_time, nullptr);
    writer.write_int_element("voting_reminders", voting_reminders, nullptr);
    for (int i = 0; i < vote_menu_entries; i++) {
        const vote_menu_entry &e = vote_menu[i];
        // Unset entries are left out, but the slot number stays in the tag names, so entries read
        // back into the same slots.
        if (e.name.empty())
            continue;
        char name[32];
        snprintf(name, sizeof name, "vote_menu%d_name", i);
        writer.write_string_element(name, e.name.c_str(), nullptr);
        snprintf(name, sizeof name, "vote_menu%d_url", i);
        // An entry without a URL is written with an empty one (the writer
        // reports the missing text).
        writer.write_string_element(name, e.url.empty() ? nullptr : e.url.c_str(), nullptr);
    }
    writer.end_tag("system_config_list", 1);
    writer.write_newline();
    return true;
}

bool SkiffConfig::save_system_config_file()
{
    if (directory_.empty()) {
        if (debug_level >= log_errors)
            debug_log("Unable to save system config - no config file directory.\n");
        return false;
    }
    atomic_file file(directory_ + "/" + system_file_name);
    FILE *out = file.open();
    if (!out) {
        if (debug_level >= log_errors)
            debug_log("Unable to save system config - cannot open config file '%s'.\n", file.path().c_str());
        return false;
    }
    xirr_xml_file_writer writer(out);
    bool written = write_system_config(writer);
    if (written) {
        // Character files are saved while the system file is still uncommitted, and only after the
        // system document was written; their own results do not change this method's result.
        for (const auto &record : configs_)
            if (!record->name.empty())
                save_char_config(*record);
    }
    bool saved = written && file.commit(!writer.write_failed());
    if (!saved) {
        // Leaves the existing system file as it was.
        file.abandon();
        if (debug_level >= log_errors)
            debug_log("Error in SkiffConfig::save_system_config_file(), unable to write to system config file "
                      "'%s'.\n",
                      file.path().c_str());
    }
    fflush(nullptr);
    return saved;
}

bool SkiffConfig::autosave()
{
    // Popup windows record their geometry first, so the character files saved next hold it.
    if (listener)
        listener->record_popup_positions();
    return save_system_config_file();
}

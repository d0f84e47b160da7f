#ifndef SKIFF_CONFIG_SKIFF_CONFIG_H
#define SKIFF_CONFIG_SKIFF_CONFIG_H

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "config/char_config.h"
#include "config/config_font_target.h"
#include "config/config_listener.h"

class xirr_xml_reader;
class xirr_xml_writer;

// The configuration manager: the system values (uuid, audio switch, voting
// state and menu) and the list of character configurations with the one in
// use, and their files: directory + "/veymoor.cfg" and one file per named
// character under directory + "/char_configs/".  Every save replaces a file
// as a whole or leaves it as it was.  One process-wide instance (instance());
// tests may build their own.  Main thread only.
class SkiffConfig {
public:
    static const int uuid_capacity = 34;    // at most 33 characters
    static const int vote_menu_entries = 16;

    struct vote_menu_entry {
        std::string name;  // empty: the entry is not set
        std::string url;
    };

    SkiffConfig() = default;
    SkiffConfig(const SkiffConfig &) = delete;
    SkiffConfig &operator=(const SkiffConfig &) = delete;

    // Created on first use, never destroyed.
    static SkiffConfig &instance();

    // Null until start-up has set one up.
    config_listener *listener = nullptr;
    config_font_target *font_target = nullptr;

    // --- files ----------------------------------------------------------
    // Start-up: takes the configuration directory (no trailing slash; null
    // or empty: none), deletes the files older clients left, reads the
    // system file, makes a uuid when none was read, chooses the current
    // record and applies its fonts.  Call once, after the fonts exist.
    void load_system_config(const char *directory);
    // The part of load_system_config that reads the file and chooses the
    // current record.
    void load_system_config_file();
    // Reads a system configuration document (declaration line first) from
    // file; *curr_config gets the name of the configuration to make current.
    // 1 when the declaration was acceptable and the rest was read.
    int read_system_config(FILE *file, std::string *curr_config);
    // Writes the system file and each named character's file.  True when the
    // system file was replaced (each character file reports its own failure).
    bool save_system_config_file();
    // The system document; false (nothing more written) when even the
    // declaration could not be written.
    bool write_system_config(xirr_xml_writer &writer) const;
    // The periodic save: popup windows record their geometry, then the
    // system file and the character files are saved.  True as
    // save_system_config_file.
    bool autosave();
    const std::string &directory() const { return directory_; }

    // Writes the record's file; true only when it was replaced completely.
    bool save_char_config(const char_config &record);
    static void write_char_config(xirr_xml_writer &writer, const char_config &record);
    // Reads the children of a single_config block whose opening tag was just
    // read; a record with a name (equal to expected, when given) is added.
    // Returns the stored record, or null when the record was dropped.
    char_config *load_xml_single_system_config(xirr_xml_reader &reader, const char *expected);
    // Reads a character file (its top-level single_config blocks).
    void read_char_config_file(xirr_xml_reader &reader, const char *expected);

    // --- status report -------------------------------------------------
    // Raised by setters of reported settings and by the login; the game
    // connection sends the status line on its next tick and clears it.
    void request_status_report() { status_report_requested_ = true; }
    bool status_report_requested() const { return status_report_requested_; }
    // True (and cleared) when a report was requested.
    bool take_status_report_request();

    // --- system values ------------------------------------------------
    int system_audio_enable() const { return system_audio_enable_; }
    // Switches sound on (nonzero) or off; an output that cannot start
    // leaves the switch off.
    void SetSystemAudio(int enable);
    // Switches sound off for this run only (no audio device would open):
    // the system file keeps the player's own choice, so the next start
    // tries the device again.  A later SetSystemAudio is the player's
    // choice and is saved.
    void suspend_system_audio();

    const char *uuid() const { return uuid_; }
    // A fresh local uuid: "DFLT" and 28 random lower-case hex digits.
    void create_default_uuid();
    // The server's identifier, cut at 33 characters; stamps the uuid and
    // voting times with now and saves the system file at once.  An empty or
    // null text makes a default uuid (not saved).
    void set_uuid(const char *text);
    // The uuid as a loaded file holds it, cut where set_uuid cuts, so that
    // an identifier survives a restart unchanged.
    void load_uuid(const char *text);

    int32_t uuid_create_time = 0;
    int32_t last_voting_time = 0;
    int32_t last_voting_reminder_time = 0;
    int voting_reminders = 1;
    vote_menu_entry vote_menu[vote_menu_entries];

    // --- character configurations ---------------------------------------
    char_config *current_char_cfg = nullptr;
    const std::vector<std::unique_ptr<char_config>> &char_configs() const { return configs_; }

    // The fonts a default record starts with (the program's main and button
    // fonts); set by start-up once the fonts exist.
    void set_default_fonts(const char *font, int font_size, const char *button_font,
                           int button_font_size);
    // A record with every option at its default, null name, default fonts.
    char_config make_default_record() const;

    // Stores a copy; a record of the same name is replaced.  The copy holds
    // the popup window entries in reverse order (a reader collects them
    // newest first).  Returns the stored record.
    char_config *add(const char_config &config);
    // The record of that exact name (null counts as empty), or null.
    char_config *find(const char *name);
    // The record of that name from memory, else from its file (a file at
    // the old place, directory + "/" + file name, is moved to
    // char_configs/, the old one deleted only once the new one is saved).
    // Null when there is none.
    char_config *get_or_load(const char *name);
    // Makes a record for a new character from the current one.
    char_config *create_new_config(const char *name, char_config *current);
    // Start-up choice of the current record.
    void setup_default_config(const char *name);
    // A character logged in: its record becomes current (found, loaded or
    // made from the current one), menus, panels and fonts follow it.
    void switch_char_config(const char *name);
    // Makes the program's fonts follow the current record (font_target).
    void apply_font();
    // Every option of the current record back to its default.
    void reset_char_config();
    void record_main_font(const char *description, int size);
    void record_button_font(const char *description, int size);
    void sync_theme_views();
    void sync_option_views();

    popup_window_position get_popup_position(const char *name) const;
    void set_popup_position(const popup_window_position &position);

    // --- options of the current record ---------------------------------
    // 0 without a current record.
    int get_option(char_option option) const;
    // Ignored without a current record; effects as the option's setter kind.
    void set_option(char_option option, int value);

#define SKIFF_OPTION_ACCESSORS(key, def, load, lo, hi, fb, kind)            \
    int get_##key() const { return get_option(char_option::key); }          \
    void set_##key(int value) { set_option(char_option::key, value); }
    SKIFF_CHAR_OPTIONS(SKIFF_OPTION_ACCESSORS)
#undef SKIFF_OPTION_ACCESSORS

private:
    void copy_uuid(const char *text, int max_chars);
    void delete_config_file(const char *name) const;
    void read_system_children(xirr_xml_reader &reader, std::string *curr_config);
    bool read_system_leaf(xirr_xml_reader &reader, const char *tag, std::string *curr_config);
    char_config *load_char_file(const std::string &path, const char *name);

    std::string directory_;
    std::vector<std::unique_ptr<char_config>> configs_;
    int system_audio_enable_ = 1;
    // What the system file gets while sound is suspended; -1: the switch.
    int saved_system_audio_ = -1;
    bool status_report_requested_ = false;
    char uuid_[uuid_capacity] = {0};
    std::string default_font_;
    int default_font_size_ = 8;
    std::string default_button_font_;
    int default_button_font_size_ = 8;
};

#endif

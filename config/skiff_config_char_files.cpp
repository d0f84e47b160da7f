// The character configuration files: directory + "/char_configs/" + the
// name's file name (an older client kept them in the directory itself).
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <vector>

#include "config/char_file_name.h"
#include "config/skiff_config.h"
#include "support/atomic_file.h"
#include "support/debug_log.h"
#include "support/files.h"
#include "support/words.h"
#include "support/xirr_xml_file_reader.h"
#include "support/xirr_xml_file_writer.h"

namespace {

// The size of the shared tag buffer and of every text value read in this file; the same number is
// passed as the limit to each read call.
const int tag_capacity = 10000;
// A file cannot make the client keep more muted channels than this.
const size_t max_muted_channels = 256;
// Appended straight to the configuration directory, which has no trailing slash, so a record's
// path is directory_ + char_config_dir + "/" + its file name.
const char *const char_config_dir = "/char_configs";
// Compared with a character's file name in get_or_load, so the old-style path directory_ + "/" +
// file name is never the system file.
const char *const system_file_name = "veymoor.cfg";

// The first word of a tag: elements are told apart by it alone.
std::string tag_word(const char *tag)
{
    // Scans up to the first byte is_word_end accepts; whatever follows the first word of the tag
    // plays no part in telling elements apart.
    size_t n = 0;
    while (!is_word_end(tag[n]))
        n++;
    return std::string(tag, n);
}

bool is(const std::string &word, const char *name)
{
    // Case-insensitive, so a tag "Name" or "NAME" matches "name".
    return strcasecmp(word.c_str(), name) == 0;
}

// Reads the children of one single_config block into a record, with one
// text buffer for the whole block.
class char_block_reader {
public:
    // buffer_ is allocated once and reused for every tag, text value and nested popup tag of the
    // block.
    char_block_reader(xirr_xml_reader &reader, char_config &record)
        : reader_(reader), record_(record), buffer_(tag_capacity)
    {
    }

    void read_children()
    {
        // read_element gets a std::string copy of the word, so buffer_ can be reused for the
        // element's text or nested tags while the word is still compared.
        while (reader_.read_tag(buffer_.data(), tag_capacity))
            read_element(tag_word(buffer_.data()));
    }

private:
    void read_element(const std::string &word)
    {
        // Keys from the option table are tried before every named element below; a value is stored
        // only when read_data succeeds, so a malformed number leaves the default from
        // make_default_record.
        char_option option;
        int value = 0;
        if (find_option_info(word.c_str(), &option)) {
            if (reader_.read_data(&value))
                record_.put(option, value);
        } else if (is(word, "name")) {
            // The name stays byte for byte what the server sent.
            read_text_into(&record_.name, true);
        } else if (is(word, "font")) {
            // Fonts go through read_data, unlike the name, which is read raw.
            read_text_into(&record_.font, false);
        } else if (is(word, "button_font")) {
            read_text_into(&record_.button_font, false);
        } else if (is(word, "font_size")) {
            // The reader writes straight into the record's field; apply_load_checks then runs once
            // on the whole record in load_xml_single_system_config.
            reader_.read_data(&record_.font_size);
        } else if (is(word, "button_font_size")) {
            reader_.read_data(&record_.button_font_size);
        } else if (is(word, "popup_window_list")) {
            read_popup_window_list();
        } else if (!read_speech_key(word) && !read_older_key(word)) {
            // An unknown element's data is skipped so the reader is positioned at the next sibling
            // tag.
            reader_.skip_data();
        }
    }

    // raw selects read_raw_data over read_data; the target changes only when the read succeeds, so
    // a failed read keeps what the record had.
    void read_text_into(std::string *text, bool raw)
    {
        char *b = buffer_.data();
        if (raw ? reader_.read_raw_data(b, tag_capacity) : reader_.read_data(b, tag_capacity))
            *text = b;
    }

    bool read_speech_key(const std::string &word)
    {
        speech_options &speech = record_.speech;
        int value = 0;
        // The three switches share one read; any nonzero value means on.
        if (is(word, "speech_enable") || is(word, "speech_enter_cancels") || is(word, "speech_health_alarm")) {
            if (reader_.read_data(&value)) {
                bool on = value != 0;
                if (is(word, "speech_enable"))
                    speech.speak_game_text = on;
                else if (is(word, "speech_enter_cancels"))
                    speech.enter_cancels = on;
                else
                    speech.health_alarm = on;
            }
            // True even when the value fails to read, so the caller does not skip the element's
            // data a second time.
            return true;
        }
        if (is(word, "speech_muted_channel")) {
            std::string name;
            // The name is read before the limit is checked, so the element is consumed even when
            // it is dropped.
            read_text_into(&name, true);
            if (speech.muted_channels.size() < max_muted_channels)
                speech.set_channel_muted(name, true);
            return true;
        }
        return false;
    }

    // Keys older clients wrote in place of today's options.
    bool read_older_key(const std::string &word)
    {
        // Each older colour key maps to one font_colors_setting value; a key with value 0 changes
        // nothing, and with several nonzero keys the last one read wins.
        static const struct {
            const char *key;
            int colors;
        } color_keys[] = {{"bright_color_display", 1}, {"zmud_color_display", 2}, {"gmud_color_display", 3}};
        int value = 0;
        // Any nonzero value becomes layout 1, zero becomes 0.
        if (is(word, "use_new_layout")) {
            if (reader_.read_data(&value))
                record_.put(char_option::current_layout, value != 0 ? 1 : 0);
            return true;
        }
        for (const auto &k : color_keys) {
            if (is(word, k.key)) {
                if (reader_.read_data(&value) && value != 0)
                    record_.put(char_option::font_colors_setting, k.colors);
                return true;
            }
        }
        return false;
    }

    void read_popup_window_list()
    {
        // Only single_popup_window children make entries; any other child is skipped whole.
        while (reader_.read_tag(buffer_.data(), tag_capacity)) {
            if (is(tag_word(buffer_.data()), "single_popup_window"))
                read_popup_window();
            else
                reader_.skip_data();
        }
    }

    // One single_popup_window block; the entry goes to the front of the list.
    void read_popup_window()
    {
        // Fields missing from the block keep popup_window_position's own defaults.
        popup_window_position position;
        while (reader_.read_tag(buffer_.data(), tag_capacity)) {
            std::string word = tag_word(buffer_.data());
            int *field = is(word, "x") ? &position.x : is(word, "y") ? &position.y
                         : is(word, "width") ? &position.width : is(word, "height") ? &position.height : nullptr;
            if (field) {
                reader_.read_data(field);
            } else if (is(word, "name")) {
                // Room for the escaped form ("&amp;" is five bytes for
                // one), so a saved name reads back whole; set_name keeps
                // the stored length.
                char name[popup_window_position::name_capacity * 5];
                if (reader_.read_raw_data(name, sizeof name))
                    position.set_name(name);
            } else {
                reader_.skip_data();
            }
        }
        // Each entry goes to the front, so a file holding A, B, C gives the list C, B, A; entries
        // beyond max_popup_windows are read and then dropped, so the first ones in the file are
        // kept.
        if (record_.popup_windows.size() < size_t(char_config::max_popup_windows))
            record_.popup_windows.insert(record_.popup_windows.begin(), position);
    }

    xirr_xml_reader &reader_;
    char_config &record_;
    std::vector<char> buffer_;
};

}  // namespace

char_config *SkiffConfig::load_xml_single_system_config(xirr_xml_reader &reader, const char *expected)
{
    // Starting from the default record means options and fonts missing from the file keep their
    // defaults.
    char_config record = make_default_record();
    char_block_reader(reader, record).read_children();
    record.apply_load_checks();
    // The whole block has been read by now, so dropping the record still leaves the reader past
    // it.
    if (record.name.empty()) {
        if (debug_level >= log_errors)
            debug_log("Error in SkiffConfig::load_xml_single_system_config(), missing name for loaded config.  "
                      "Ignoring.\n");
        return nullptr;
    }
    // A character file may only fill in its own character; a block for another name is dropped.
    if (expected && record.name != expected) {
        if (debug_level >= log_errors)
            debug_log("Error in SkiffConfig::load_xml_single_system_config(), got bad name '%s' for loaded "
                      "config '%s'.\n",
                      record.name.c_str(), expected);
        return nullptr;
    }
    // add replaces a record of the same name, so when one file holds two blocks for a name the
    // later block wins; the stored copy is returned, not the local record.
    char_config *stored = add(record);
    if (debug_level >= log_verbose) {
        debug_log("SkiffConfig::load_xml_single_system_config() - Font size %d, '%s'.\n", stored->font_size,
                  stored->font.c_str());
        debug_log("SkiffConfig::load_xml_single_system_config() - Button font size %d, '%s'.\n",
                  stored->button_font_size, stored->button_font.c_str());
    }
    return stored;
}

void SkiffConfig::read_char_config_file(xirr_xml_reader &reader, const char *expected)
{
    char *tag = new char[tag_capacity];
    // Each top-level single_config block is loaded against expected; every other top-level element
    // is skipped.
    while (reader.read_tag(tag, tag_capacity)) {
        if (is(tag_word(tag), "single_config"))
            load_xml_single_system_config(reader, expected);
        else
            reader.skip_data();
    }
    delete[] tag;
}

// The record of that name after reading the file at path; null when the
// file cannot be opened or holds no such record.
char_config *SkiffConfig::load_char_file(const std::string &path, const char *name)
{
    FILE *file = fopen(path.c_str(), "r");
    // An unopenable file gives null at once.
    if (!file)
        return nullptr;
    {
        // The braces end the reader before fclose, so it never outlives the FILE it reads.
        xirr_xml_file_reader reader(file);
        read_char_config_file(reader, name);
    }
    fclose(file);
    // Looked up afresh, since add may have replaced a record while reading; a file without a
    // matching block gives null.
    return find(name);
}

char_config *SkiffConfig::get_or_load(const char *name)
{
    char_config *held = find(name);
    // A record in memory is returned as is; a null or empty name, or no directory, returns null
    // without touching any file.
    if (held || !name || !name[0] || directory_.empty())
        return held;
    if (debug_level >= log_warnings)
        debug_log("SkiffConfig::get_or_load() - trying load of config '%s'.\n", name);
    std::string file_name = char_config_file_name(name);
    // The old place shares the directory with the system file, which a
    // character of that name must never read or delete.
    if (file_name != system_file_name) {
        std::string old_path = directory_ + "/" + file_name;
        if (access(old_path.c_str(), F_OK) == 0) {
            if (debug_level >= log_errors)
                debug_log("SkiffConfig::get_or_load() - got old style per-char config file '%s'.\n",
                          old_path.c_str());
            held = load_char_file(old_path, name);
            // Only a copy that reached its new place completely lets the
            // old file go.
            if (held && save_char_config(*held))
                unlink(old_path.c_str());
        }
    }
    // A damaged old file without the record does not hide the one at the
    // new place.
    if (!held) {
        std::string path = directory_ + char_config_dir + "/" + file_name;
        held = load_char_file(path, name);
        // The no-file message and early return are only for a path that does not exist.
        if (!held && access(path.c_str(), F_OK) != 0) {
            if (debug_level >= log_warnings)
                debug_log("SkiffConfig::get_or_load() - no config file for '%s'.\n", name);
            return nullptr;
        }
    }
    if (debug_level >= log_warnings)
        debug_log("SkiffConfig::get_or_load() - load of config '%s' success.\n", name);
    return held;
}

// Only a player who changed a speech option gets the speech elements.
static void write_speech_options(xirr_xml_writer &writer, const speech_options &speech)
{
    // A record whose speech options are all default gets no speech elements, and reading it back
    // keeps the defaults.
    if (speech.is_default())
        return;
    writer.write_int_element("speech_enable", speech.speak_game_text ? 1 : 0, nullptr);
    writer.write_int_element("speech_enter_cancels", speech.enter_cancels ? 1 : 0, nullptr);
    writer.write_int_element("speech_health_alarm", speech.health_alarm ? 1 : 0, nullptr);
    size_t written = 0;
    for (const std::string &name : speech.muted_channels) {
        // Configuration values hold only the bytes 32 to 126.
        bool printable = name.size() <= 39;
        for (unsigned char c : name)
            printable = printable && c >= 32 && c <= 126;
        // written counts only printable names, so at most max_muted_channels are written, the same
        // cap the reader keeps.
        if (printable && written++ < max_muted_channels)
            writer.write_string_element("speech_muted_channel", name.c_str(), nullptr);
    }
}

void SkiffConfig::write_char_config(xirr_xml_writer &writer, const char_config &record)
{
    writer.write_tag("single_config", 1, nullptr);
    writer.write_string_element("name", record.name.c_str(), nullptr);
    writer.write_string_element("font", record.font.c_str(), nullptr);
    writer.write_int_element("font_size", record.font_size, nullptr);
    writer.write_string_element("button_font", record.button_font.c_str(), nullptr);
    writer.write_int_element("button_font_size", record.button_font_size, nullptr);
    for (int i = 0; i < char_option_count; i++) {
        char_option option = static_cast<char_option>(i);
        // An option at its default is left out unless option_written_when_default asks for it; the
        // reader's default record restores it, so the value survives a save and load.
        if (!option_written_when_default(option) && record.get(option) == option_info(option).default_value)
            continue;
        writer.write_int_element(option_info(option).key, record.get(option), nullptr);
    }
    write_speech_options(writer, record.speech);
    writer.write_tag("popup_window_list", 1, nullptr);
    // Entries are written in stored order; the reader's front insertion reverses them again.
    for (const popup_window_position &p : record.popup_windows) {
        writer.write_tag("single_popup_window", 1, nullptr);
        writer.write_string_element("name", p.name, nullptr);
        writer.write_int_element("x", p.x, nullptr);
        writer.write_int_element("y", p.y, nullptr);
        writer.write_int_element("width", p.width, nullptr);
        writer.write_int_element("height", p.height, nullptr);
        writer.end_tag("single_popup_window", 1);
    }
    writer.end_tag("popup_window_list", 1);
    writer.end_tag("single_config", 1);
}

bool SkiffConfig::save_char_config(const char_config &record)
{
    std::string dir = directory_ + char_config_dir;
    // Without a directory, or when char_configs cannot be created as a writeable directory (mode
    // 0700), nothing is written.
    if (directory_.empty() || !xirr_create_and_check_writeable_directory(dir.c_str(), 0700, nullptr)) {
        if (debug_level >= log_warnings)
            debug_log("Unable to create directory for config file '%s'.\n", dir.c_str());
        return false;
    }
    atomic_file file(dir + "/" + char_config_file_name(record.name.c_str()));
    FILE *out = file.open();
    bool saved = false;
    if (out) {
        xirr_xml_file_writer writer(out);
        write_char_config(writer, record);
        // commit is told whether every write succeeded; its result is what this method returns.
        saved = file.commit(!writer.write_failed());
    }
    if (!saved && debug_level >= log_errors)
        debug_log("Unable to save config file '%s'.\n", file.path().c_str());
    // Flushes every open output stream, as fflush(nullptr) does in standard C.
    fflush(nullptr);
    return saved;
}

void SkiffConfig::switch_char_config(const char *name)
{
    // A name found neither in memory nor on disk gets a new record made from the current one.
    char_config *chosen = get_or_load(name);
    if (!chosen)
        chosen = create_new_config(name, current_char_cfg);
    current_char_cfg = chosen;
    // The views and fonts follow only after current_char_cfg points at the chosen record.
    sync_theme_views();
    sync_option_views();
    apply_font();
}

void SkiffConfig::apply_font()
{
    if (!current_char_cfg) {
        if (debug_level >= log_errors)
            debug_log("Error in SkiffConfig::apply_font(), null current_char_cfg.\n");
        return;
    }
    // Without a font target the current record is still chosen; only the fonts are left as they
    // are.
    if (font_target)
        font_target->apply_char_fonts(current_char_cfg->font.c_str(), current_char_cfg->font_size,
                                      current_char_cfg->button_font.c_str(), current_char_cfg->button_font_size);
}

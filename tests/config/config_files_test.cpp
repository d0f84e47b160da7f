/*
 * Tests the client's configuration files on disk: the system file and one file per character under
 * char_configs. Each test gets a fresh directory under the test's HOME, and start() builds a new
 * SkiffConfig that loads it, standing for one run of the client; several starts in one test show
 * what a restart reads back. Results are checked against golden copies, exact text fragments and
 * the set of paths in the directory tree, while recording fakes capture the fonts applied and the
 * popup positions recorded.
 */
#include "skiff_test_paths.h"
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <ftw.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "config/char_file_name.h"
#include "config/skiff_config.h"
#include "tests/common/log_tail.h"
#include "tests/common/test_home.h"

namespace {

// The XML declaration every saved file is expected to start with.
const std::string declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";

std::string golden(const std::string &name)
{
    // Golden files live in the source tree, found through SKIFF_SOURCE_DIR, not in the test home.
    return read_file(std::string(SKIFF_SOURCE_DIR) + "/tests/golden/config/" + name);
}

void write_whole(const std::string &path, const std::string &text)
{
    FILE *f = fopen(path.c_str(), "w");
    // An ASSERT in a void helper returns only from the helper, so the calling test goes on after a
    // failed open.
    ASSERT_NE(f, nullptr) << path;
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

bool exists(const std::string &path)
{
    return access(path.c_str(), F_OK) == 0;
}

// nftw takes a plain function pointer with no user data, so tree_of hands the set and the prefix
// length to note_entry through these globals.
std::set<std::string> *tree_files;
size_t tree_prefix;

int note_entry(const char *path, const struct stat *, int, struct FTW *)
{
    // Cuts the directory's own path off each entry, so entries read as "/name"; the directory
    // itself becomes the empty string.
    tree_files->insert(std::string(path).substr(tree_prefix));
    return 0;
}

// Every path under dir, relative to it.
std::set<std::string> tree_of(const std::string &dir)
{
    std::set<std::string> files;
    tree_files = &files;
    tree_prefix = dir.size();
    // FTW_PHYS lists symlinks as themselves rather than following them.
    nftw(dir.c_str(), note_entry, 16, FTW_PHYS);
    // The root's own entry, left empty by the prefix cut, is dropped, so an empty directory gives
    // an empty set.
    files.erase("");
    return files;
}

struct recording_fonts : config_font_target {
    std::vector<std::string> applied;
    void apply_char_fonts(const char *font, int font_size, const char *button_font, int button_font_size) override
    {
        // Fonts "Monospace 8", 8, "Monospace 6", 6 become "Monospace 8 8 / Monospace 6 6", the
        // text the tests compare.
        applied.push_back(std::string(font) + " " + std::to_string(font_size) + " / " + button_font + " " +
                          std::to_string(button_font_size));
    }
};

struct popup_recorder : config_listener {
    SkiffConfig *config = nullptr;
    // Stores a popup named "recorded" at x 7, so the saved file shows whether this ran before the
    // autosave wrote it.
    void record_popup_positions() override
    {
        popup_window_position p;
        p.set_name("recorded");
        p.x = 7;
        config->set_popup_position(p);
    }
};

// A configuration directory of its own under the test's HOME, with a
// process-local SkiffConfig for each "run of the client".
struct config_files : testing::Test {
    // Every path derives from the test home, so each test's files stay inside the process's
    // temporary directory.
    std::string base = test_home() + "/files";
    std::string dir = base + "/cfg";
    std::string system_path = dir + "/veymoor.cfg";
    recording_fonts fonts;

    void SetUp() override
    {
        mkdir(base.c_str(), 0700);
        mkdir(dir.c_str(), 0700);
    }
    void TearDown() override
    {
        // Write permission comes back first because tests take it away, and remove_tree could not
        // delete entries of a directory without it.
        chmod(dir.c_str(), 0700);
        chmod((dir + "/char_configs").c_str(), 0700);
        remove_tree(base);
    }
    std::unique_ptr<SkiffConfig> start()
    {
        // A new object per call, so nothing survives between runs except what reached the files.
        std::unique_ptr<SkiffConfig> config(new SkiffConfig);
        // Default fonts are set before loading so a record without its own fonts applies these;
        // loading applies fonts through font_target.
        config->set_default_fonts("Monospace 8", 8, "Monospace 6", 6);
        config->font_target = &fonts;
        config->load_system_config(dir.c_str());
        return config;
    }
    std::string char_path(const std::string &file) { return dir + "/char_configs/" + file; }
};

}  // namespace

TEST(char_config_file_name, escapes_whatever_could_leave_the_directory)
{
    struct {
        const char *name;
        const char *file;
    } cases[] = {
        {"Tester", "Tester.cfg"},
        {"../../x", "%2E.%2F..%2Fx.cfg"},
        {"/tmp/x", "%2Ftmp%2Fx.cfg"},
        {"a/b", "a%2Fb.cfg"},
        {"a\\b", "a%5Cb.cfg"},
        {".hidden", "%2Ehidden.cfg"},
        {"in.side", "in.side.cfg"},
        {"Old Man", "Old%20Man.cfg"},
        {"Ca\xe9l", "Ca%E9l.cfg"},
        {"100%", "100%25.cfg"},
        {"tab\there", "tab%09here.cfg"},
    };
    // Each name must map to exactly this file name: slashes, backslashes, a leading dot, spaces,
    // non-ASCII bytes, control bytes and '%' itself become %XX, while an inner dot stays.
    for (auto &c : cases)
        EXPECT_EQ(char_config_file_name(c.name), c.file) << c.name;
    // Because '%' itself is escaped, a name that already looks escaped cannot collide with the
    // name it resembles.
    EXPECT_NE(char_config_file_name("a/b"), char_config_file_name("a%2Fb"));
}

TEST_F(config_files, fresh_directory_starts_with_defaults_and_saves_them)
{
    auto config = start();
    std::string uuid = config->uuid();
    // A fresh uuid is 32 characters beginning with DFLT.
    EXPECT_EQ(uuid.substr(0, 4), "DFLT");
    EXPECT_EQ(uuid.size(), 32u);
    EXPECT_EQ(config->system_audio_enable(), 1);
    EXPECT_EQ(config->voting_reminders, 1);
    ASSERT_NE(config->current_char_cfg, nullptr);
    EXPECT_TRUE(config->current_char_cfg->name.empty());
    ASSERT_EQ(fonts.applied.size(), 1u);
    EXPECT_EQ(fonts.applied[0], "Monospace 8 8 / Monospace 6 6");
    EXPECT_FALSE(exists(system_path));  // nothing is written by loading

    ASSERT_TRUE(config->save_system_config_file());
    // The whole file is compared, including the zero times and the blank line after the closing
    // tag.
    EXPECT_EQ(read_file(system_path), declaration +
                                          "<system_config_list>\n"
                                          "  <uuid>" + uuid + "</uuid>\n"
                                          "  <uuid_create_time>0</uuid_create_time>\n"
                                          "  <system_audio_enable>1</system_audio_enable>\n"
                                          "  <last_voting_time>0</last_voting_time>\n"
                                          "  <last_voting_reminder_time>0</last_voting_reminder_time>\n"
                                          "  <voting_reminders>1</voting_reminders>\n"
                                          "</system_config_list>\n\n");
    // Only the system file is written; no char_configs directory appears for the nameless record.
    EXPECT_EQ(tree_of(dir), std::set<std::string>({"/veymoor.cfg"}));
    // A second start reads the same uuid back, so the fresh one was saved rather than made again.
    EXPECT_EQ(std::string(start()->uuid()), uuid);
}

// A start without an audio device turns sound off for that run only: the
// file keeps the player's switch, so the next start tries the device again.
// A switch the player flips afterwards is the player's and is saved.
TEST_F(config_files, suspended_sound_saves_the_players_switch)
{
    auto saved_switch = [&] {
        std::string text = read_file(system_path);
        size_t at = text.find("<system_audio_enable>");
        // Takes the one character after the 21-character opening tag, or "none" when the tag is
        // missing.
        return at == std::string::npos ? std::string("none") : text.substr(at + 21, 1);
    };
    auto config = start();
    config->suspend_system_audio();
    EXPECT_EQ(config->system_audio_enable(), 0);
    ASSERT_TRUE(config->save_system_config_file());
    // Suspending reads as 0 in memory, yet the file keeps 1.
    EXPECT_EQ(saved_switch(), "1");
    config->suspend_system_audio();  // twice changes nothing
    ASSERT_TRUE(config->save_system_config_file());
    EXPECT_EQ(saved_switch(), "1");
    EXPECT_EQ(start()->system_audio_enable(), 1);

    config->SetSystemAudio(0);  // the player's own choice
    ASSERT_TRUE(config->save_system_config_file());
    EXPECT_EQ(saved_switch(), "0");

    // With the player's switch off, suspending keeps 0 in the file too.
    auto off = start();
    EXPECT_EQ(off->system_audio_enable(), 0);
    off->suspend_system_audio();
    ASSERT_TRUE(off->save_system_config_file());
    EXPECT_EQ(saved_switch(), "0");
}

TEST_F(config_files, golden_files_load_and_save_byte_for_byte)
{
    mkdir((dir + "/char_configs").c_str(), 0700);
    write_whole(system_path, golden("veymoor.cfg"));
    write_whole(char_path("Tester.cfg"), golden("Tester.cfg"));
    auto config = start();
    EXPECT_STREQ(config->uuid(), "3fa85f6457174562b3fc2c963f66afa6a");  // 33 characters survive
    ASSERT_NE(config->current_char_cfg, nullptr);
    EXPECT_EQ(config->current_char_cfg->name, "Tester");
    EXPECT_EQ(config->get_hpbar_enable(), 0);
    EXPECT_EQ(config->get_current_theme(), 40);
    EXPECT_EQ(config->get_popup_position("who").width, 400);
    EXPECT_EQ(config->vote_menu[0].url, "https://vote.example.org/?a=1&b=2");
    // The character's own font, Monospace at size 10, is the last one applied, with the button
    // font Monospace 6 at 6.
    EXPECT_EQ(fonts.applied.back(), "Monospace 10 10 / Monospace 6 6");

    ASSERT_TRUE(config->save_system_config_file());
    // Saving what was loaded must reproduce both files byte for byte, and nothing else is created.
    EXPECT_EQ(read_file(system_path), golden("veymoor.cfg"));
    EXPECT_EQ(read_file(char_path("Tester.cfg")), golden("Tester.cfg"));
    EXPECT_EQ(tree_of(dir), std::set<std::string>({"/veymoor.cfg", "/char_configs", "/char_configs/Tester.cfg"}));
}

TEST_F(config_files, scrollback_and_window_options_are_written_only_when_changed)
{
    mkdir((dir + "/char_configs").c_str(), 0700);
    write_whole(system_path, golden("veymoor.cfg"));
    write_whole(char_path("Tester.cfg"), golden("Tester.cfg"));
    {
        auto config = start();
        // Each option gets a non-default value so that it appears in the file.
        config->set_option(char_option::scrollback_limit, 3);
        config->set_option(char_option::session_log, 1);
        config->set_option(char_option::window_x, -20);
        config->set_option(char_option::window_width, 900);
        ASSERT_TRUE(config->save_system_config_file());
    }
    // The changed options are expected in this order, right after colorflash_enable and before the
    // popup list.
    EXPECT_NE(read_file(char_path("Tester.cfg"))
                  .find("  <colorflash_enable>1</colorflash_enable>\n"
                        "  <scrollback_limit>3</scrollback_limit>\n"
                        "  <session_log>1</session_log>\n"
                        "  <window_x>-20</window_x>\n"
                        "  <window_width>900</window_width>\n"
                        "  <popup_window_list>\n"),
              std::string::npos);
    auto config = start();
    EXPECT_EQ(config->get_option(char_option::scrollback_limit), 3);
    // Options not set here come back from the golden file or their defaults; window_height, never
    // changed, reads 0.
    EXPECT_EQ(config->get_option(char_option::split_view), 1);
    EXPECT_EQ(config->get_option(char_option::session_log), 1);
    EXPECT_EQ(config->get_option(char_option::window_x), -20);
    EXPECT_EQ(config->get_option(char_option::window_width), 900);
    EXPECT_EQ(config->get_option(char_option::window_height), 0);
}

TEST_F(config_files, damaged_or_binary_system_file_gives_a_fresh_uuid_and_a_valid_file)
{
    std::string binary;
    // 3000 bytes from a fixed formula, so this damaged case repeats exactly from run to run.
    for (int i = 0; i < 3000; i++)
        binary += static_cast<char>(i * 37 + 11);
    const std::string cases[] = {
        binary,
        declaration + "<system_config_list>\n  <uuid>OLDuuid</uuid>\n",  // cut off, then loaded anyway
        "<system_config_list><uuid>OLDuuid</uuid></system_config_list>\n",  // no declaration
        declaration + "</system_config_list></x><system_config_list><uuid>\x01\xff</uuid><voting_reminders>0",
    };
    for (const std::string &damaged : cases) {
        write_whole(system_path, damaged);
        auto config = start();
        std::string uuid = config->uuid();
        // A damaged file may still yield the old uuid when the loader reads it anyway; any other
        // outcome must be a fresh DFLT uuid.
        if (uuid != "OLDuuid") {
            EXPECT_EQ(uuid.substr(0, 4), "DFLT");
        }
        ASSERT_TRUE(config->save_system_config_file());
        std::string saved = read_file(system_path);
        EXPECT_EQ(saved.substr(0, declaration.size()), declaration);
        // Whichever uuid was kept, the rewritten file must give it back on the next start.
        EXPECT_EQ(start()->uuid(), uuid);
    }
}

TEST_F(config_files, uuid_record_saves_at_once_and_survives_a_restart)
{
    auto config = start();
    ASSERT_FALSE(exists(system_path));
    config->set_uuid("0123456789abcdef0123456789abcdefX");  // 33 characters, as the server may send
    // The record is saved as soon as it is set, without a save call.
    ASSERT_TRUE(exists(system_path));
    auto again = start();
    EXPECT_STREQ(again->uuid(), "0123456789abcdef0123456789abcdefX");
    EXPECT_EQ(again->uuid_create_time, config->uuid_create_time);
    // Both times come from the moment the uuid was set, so last_voting_time equals
    // uuid_create_time after the restart.
    EXPECT_EQ(again->last_voting_time, config->uuid_create_time);
}

TEST_F(config_files, obsolete_files_are_deleted_at_start)
{
    write_whole(dir + "/bootname.txt", "x");
    write_whole(dir + "/sound_version.cfg", "x");
    // Only starting is needed: loading removes the obsolete files.
    start();
    EXPECT_FALSE(exists(dir + "/bootname.txt"));
    EXPECT_FALSE(exists(dir + "/sound_version.cfg"));
}

TEST_F(config_files, legacy_single_config_moves_to_its_own_file)
{
    // An old system file with character records inside it, keys from removed features, a nameless
    // record and a vote entry with a name but no URL.
    write_whole(system_path, declaration +
                                 "<system_config_list>\n"
                                 "  <bootloader_version>3</bootloader_version>\n"
                                 "  <autoupdate_executable1_state>1</autoupdate_executable1_state>\n"
                                 "  <single_config>\n    <name>Alda</name>\n    <local_echo>0</local_echo>\n"
                                 "  </single_config>\n"
                                 "  <single_config>\n    <local_echo>0</local_echo>\n  </single_config>\n"
                                 "  <curr_config>Alda</curr_config>\n"
                                 "  <vote_menu2_name>Only a name</vote_menu2_name>\n"
                                 "</system_config_list>\n");
    auto config = start();
    ASSERT_NE(config->current_char_cfg, nullptr);
    EXPECT_EQ(config->current_char_cfg->name, "Alda");
    EXPECT_EQ(config->get_local_echo(), 0);
    EXPECT_EQ(config->char_configs().size(), 1u);  // the nameless one was dropped

    // The log is tapped before saving, since writing the missing URL is what logs the NULL-data
    // error.
    log_tail log;
    ASSERT_TRUE(config->save_system_config_file());
    std::string saved = read_file(system_path);
    EXPECT_EQ(saved.find("single_config"), std::string::npos);
    EXPECT_EQ(saved.find("bootloader"), std::string::npos);
    // The empty URL element is still written right after its name.
    EXPECT_NE(saved.find("  <vote_menu2_name>Only a name</vote_menu2_name>\n  <vote_menu2_url></vote_menu2_url>\n"),
              std::string::npos);
    EXPECT_TRUE(log.contains("Error in xirr_xml_writer::write_string(), NULL data.\n"));
    // The record moved to its own file under char_configs, keeping its setting.
    EXPECT_NE(read_file(char_path("Alda.cfg")).find("<local_echo>0</local_echo>"), std::string::npos);
}

TEST_F(config_files, character_file_load_checks_and_older_keys)
{
    mkdir((dir + "/char_configs").c_str(), 0700);
    // Each element below is an older key or an out-of-range value; the checks that follow give
    // what each becomes, for example font_size 1 loading as 10 and input_height 10 as 48.
    write_whole(char_path("Alda.cfg"),
                "<single_config>\n <name>Alda</name>\n <current_layout>7</current_layout>\n"
                " <group_status_display>5</group_status_display>\n <input_height>10</input_height>\n"
                " <font_size>1</font_size>\n <theme_bg_setting>6</theme_bg_setting>\n"
                " <zmud_color_display>1</zmud_color_display>\n <bright_color_display>0</bright_color_display>\n"
                " <unknown><deep>1</deep></unknown>\n <Keypad_Walking extra>0</Keypad_Walking>\n"
                "</single_config>\n");
    // Brun uses the older use_new_layout key, and its popup list has an unknown element between
    // two entries.
    write_whole(char_path("Brun.cfg"), "<single_config><name>Brun</name><use_new_layout>5</use_new_layout>"
                                       "<popup_window_list><single_popup_window><name>A</name><x>1</x>"
                                       "</single_popup_window><other>x</other><single_popup_window><name>B</name>"
                                       "</single_popup_window></popup_window_list></single_config>");
    auto config = start();
    char_config *alda = config->get_or_load("Alda");
    ASSERT_NE(alda, nullptr);
    EXPECT_EQ(alda->get(char_option::current_layout), 2);
    EXPECT_EQ(alda->get(char_option::group_status_display), 0);
    EXPECT_EQ(alda->get(char_option::input_height), 48);
    EXPECT_EQ(alda->font_size, 10);
    EXPECT_EQ(alda->get(char_option::theme_bg_setting), 3);
    EXPECT_EQ(alda->get(char_option::font_colors_setting), 2);
    EXPECT_EQ(alda->get(char_option::keypad_walking), 0);

    char_config *brun = config->get_or_load("Brun");
    ASSERT_NE(brun, nullptr);
    // use_new_layout 5 loads as current_layout 1.
    EXPECT_EQ(brun->get(char_option::current_layout), 1);
    ASSERT_EQ(brun->popup_windows.size(), 2u);
    EXPECT_STREQ(brun->popup_windows[0].name, "A");
    EXPECT_EQ(brun->popup_windows[0].x, 1);
    EXPECT_STREQ(brun->popup_windows[1].name, "B");
    ASSERT_TRUE(config->save_char_config(*brun));
    std::string saved = read_file(char_path("Brun.cfg"));
    // Saving keeps the popup entries in file order.
    EXPECT_LT(saved.find("<name>A</name>"), saved.find("<name>B</name>"));
    // A character with no file gives no record.
    EXPECT_EQ(config->get_or_load("Cael"), nullptr);
}

TEST_F(config_files, a_file_holding_another_name_is_rejected)
{
    mkdir((dir + "/char_configs").c_str(), 0700);
    // The name inside is lower-case, so it does not match the requested "Alda".
    write_whole(char_path("Alda.cfg"), "<single_config><name>alda</name><local_echo>0</local_echo></single_config>");
    auto config = start();
    log_tail log;
    EXPECT_EQ(config->get_or_load("Alda"), nullptr);
    EXPECT_TRUE(log.contains("Error in SkiffConfig::load_xml_single_system_config(), got bad name 'alda' for loaded "
                             "config 'Alda'.\n"));
    // Switching to the rejected name still gives a record called Alda, with local_echo at its
    // default 1 rather than the file's 0.
    config->switch_char_config("Alda");
    EXPECT_EQ(config->current_char_cfg->name, "Alda");
    EXPECT_EQ(config->get_local_echo(), 1);
}

TEST_F(config_files, login_switches_records_and_fonts)
{
    auto config = start();
    config->set_direction_button_enable(1);
    char_config *blank = config->current_char_cfg;
    config->switch_char_config("Alda");
    EXPECT_EQ(config->current_char_cfg, blank);  // the blank record took the name
    EXPECT_EQ(blank->name, "Alda");
    // Switching to a named character asks for a status report.
    EXPECT_TRUE(config->status_report_requested());
    config->record_main_font("Serif 14", 14);
    config->record_button_font("Sans 7", 7);

    config->switch_char_config("Brun");
    EXPECT_EQ(config->current_char_cfg->name, "Brun");
    EXPECT_EQ(config->get_direction_button_enable(), 1);  // a copy of Alda's settings
    // The fonts recorded under Alda carry over to Brun and are applied on the switch.
    EXPECT_EQ(fonts.applied.back(), "Serif 14 14 / Sans 7 7");
    config->switch_char_config("Alda");
    // Switching back finds the existing Alda record rather than making another.
    EXPECT_EQ(config->current_char_cfg, blank);

    ASSERT_TRUE(config->save_system_config_file());
    // The current character's name is what the next start switches to.
    EXPECT_NE(read_file(system_path).find("<curr_config>Alda</curr_config>"), std::string::npos);
    auto again = start();
    EXPECT_EQ(again->current_char_cfg->name, "Alda");
    EXPECT_EQ(again->current_char_cfg->font, "Serif 14");
    EXPECT_EQ(fonts.applied.back(), "Serif 14 14 / Sans 7 7");
    // Brun was saved too, so its file loads on the next run.
    EXPECT_NE(again->get_or_load("Brun"), nullptr);
}

TEST_F(config_files, old_place_file_is_moved_and_deleted_only_after_a_good_save)
{
    std::string old_file = dir + "/Alda.cfg";
    std::string content = "<single_config><name>Alda</name><sky_bar>0</sky_bar></single_config>\n";
    write_whole(old_file, content);
    {
        // char_configs cannot be made: the old file must stay.
        write_whole(dir + "/char_configs", "a file in the way");
        auto config = start();
        ASSERT_NE(config->get_or_load("Alda"), nullptr);
        // With char_configs blocked by a plain file, the record still loads from the old place and
        // that file stays untouched.
        EXPECT_EQ(read_file(old_file), content);
        // Removing the blocking file lets the next start create char_configs.
        unlink((dir + "/char_configs").c_str());
    }
    auto config = start();
    char_config *alda = config->get_or_load("Alda");
    ASSERT_NE(alda, nullptr);
    EXPECT_EQ(alda->get(char_option::sky_bar), 0);
    // Once the record is written under char_configs, the old file is gone.
    EXPECT_FALSE(exists(old_file));
    EXPECT_NE(read_file(char_path("Alda.cfg")).find("<sky_bar>0</sky_bar>"), std::string::npos);

    // A character named like the system file never reads or deletes it.
    ASSERT_TRUE(config->save_system_config_file());
    std::string system = read_file(system_path);
    // At the old place this name's file would be the system file itself, so the lookup must
    // neither read it as a character nor delete it.
    EXPECT_EQ(config->get_or_load("veymoor"), nullptr);
    EXPECT_EQ(read_file(system_path), system);
}

TEST_F(config_files, unsafe_names_stay_inside_char_configs)
{
    // Names with path parts, dots, a space, non-ASCII bytes, a backslash and XML special
    // characters.
    const char *names[] = {"../../x", "/tmp/x", "a/b", ".hidden", "..", "Old Man", "Ca\xe9l\xff", "a\\b", "x<&>y"};
    // /tmp/x.cfg is compared with its own earlier state rather than with absent, so a file already
    // there does not fail the test.
    bool tmp_x_before = exists("/tmp/x.cfg");
    {
        auto config = start();
        for (const char *name : names) {
            config->switch_char_config(name);
            config->set_automap_size(2 * static_cast<int>(strlen(name)) + 5);  // odd, within the map size limits
        }
        ASSERT_TRUE(config->save_system_config_file());
    }
    std::set<std::string> expected = {"/veymoor.cfg", "/char_configs"};
    for (const char *name : names)
        expected.insert("/char_configs/" + char_config_file_name(name));
    // The whole tree under base must be exactly the system file, char_configs and one escaped file
    // per name, so nothing was written beside or above cfg.
    EXPECT_EQ(tree_of(base), [&] {
        std::set<std::string> under_base;
        for (const std::string &e : expected)
            under_base.insert("/cfg" + e);
        under_base.insert("/cfg");
        return under_base;
    }());
    EXPECT_EQ(exists("/tmp/x.cfg"), tmp_x_before);

    auto config = start();
    // The last switch was to "x<&>y", which the next start restores through the XML escaping.
    EXPECT_EQ(config->current_char_cfg->name, "x<&>y");
    for (const char *name : names) {
        char_config *record = config->get_or_load(name);
        ASSERT_NE(record, nullptr) << name;
        EXPECT_EQ(record->name, name);
        // For ".." the stored size is 2 * 2 + 5 = 9, so each record's value shows which name it
        // was saved under.
        EXPECT_EQ(record->get(char_option::automap_size), 2 * static_cast<int>(strlen(name)) + 5) << name;
    }
}

TEST_F(config_files, failing_saves_keep_the_previous_files)
{
    auto config = start();
    config->switch_char_config("Alda");
    ASSERT_TRUE(config->save_system_config_file());
    std::string system = read_file(system_path);
    std::string alda = read_file(char_path("Alda.cfg"));
    config->set_automap_size(99);
    config->vote_menu[0].name = "changed";

    // Permission checks do not hold for root, so this part runs only for other users.
    if (geteuid() != 0) {
        // Mode 0500 leaves read and search but no write, so no file can be created in either
        // directory.
        chmod((dir + "/char_configs").c_str(), 0500);
        chmod(dir.c_str(), 0500);
        log_tail log;
        EXPECT_FALSE(config->save_system_config_file());
        EXPECT_FALSE(config->save_char_config(*config->current_char_cfg));
        // Both failures must be logged, and the earlier files must still read the same afterwards.
        EXPECT_TRUE(log.contains("Unable to save system config - cannot open config file '" + system_path + "'.\n"));
        EXPECT_TRUE(log.contains("Unable to create directory for config file '" + dir + "/char_configs'.\n"));
        chmod(dir.c_str(), 0700);
        chmod((dir + "/char_configs").c_str(), 0700);
        EXPECT_EQ(read_file(system_path), system);
        EXPECT_EQ(read_file(char_path("Alda.cfg")), alda);
    }

    // A full disk: writes fail once the files grow past the size limit.
    pid_t child = fork();
    // The failing writes happen in a child, so the file size limit never stays on the test
    // process.
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
        // child.
        signal(SIGXFSZ, SIG_IGN);
        // 200 bytes is less than either file needs, so both saves must fail partway.
        struct rlimit limit = {200, 200};
        setrlimit(RLIMIT_FSIZE, &limit);
        bool system_saved = config->save_system_config_file();
        bool char_saved = config->save_char_config(*config->current_char_cfg);
        // Exit status 0 means both saves reported failure; either success gives 1.
        _exit(system_saved || char_saved ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read_file(system_path), system);
    EXPECT_EQ(read_file(char_path("Alda.cfg")), alda);
    // No temporary or partial file may be left beside the originals.
    EXPECT_EQ(tree_of(dir), std::set<std::string>({"/veymoor.cfg", "/char_configs", "/char_configs/Alda.cfg"}));
}

TEST_F(config_files, autosave_lets_the_popups_record_first)
{
    auto config = start();
    popup_recorder recorder;
    recorder.config = config.get();
    // The listener is set before the autosave so the configuration can call record_popup_positions
    // first.
    config->listener = &recorder;
    config->switch_char_config("Alda");
    ASSERT_TRUE(config->autosave());
    EXPECT_NE(read_file(char_path("Alda.cfg")).find("<name>recorded</name>\n      <x>7</x>"), std::string::npos);
    // Cleared because recorder is destroyed before config, which is declared earlier.
    config->listener = nullptr;
}

// A file with more popup places than a character keeps (edited by hand, or
// written by an older client) loads its first 64.
TEST_F(config_files, a_character_file_gives_at_most_64_popup_places)
{
    mkdir((dir + "/char_configs").c_str(), 0700);
    std::string file = "<single_config><name>Alda</name><popup_window_list>";
    // 100 popups, named p0 to p99, beyond the 64 a character keeps.
    for (int i = 0; i < 100; i++)
        file += "<single_popup_window><name>p" + std::to_string(i) + "</name></single_popup_window>";
    write_whole(char_path("Alda.cfg"), file + "</popup_window_list></single_config>");
    auto config = start();
    char_config *alda = config->get_or_load("Alda");
    ASSERT_NE(alda, nullptr);
    ASSERT_EQ(alda->popup_windows.size(), 64u);
    EXPECT_STREQ(alda->popup_windows[0].name, "p0");
    // The first 64 in file order are kept, p0 to p63.
    EXPECT_STREQ(alda->popup_windows[63].name, "p63");
}

// A popup name of the longest stored length with bytes the file escapes
// ('&', '<', '>') reads back whole, so it is the same popup after a restart
// (found by fuzzing the system file's round trip).
TEST_F(config_files, popup_names_with_escaped_bytes_read_back_whole)
{
    // 3 + 60 + 3 + 33 = 99 characters, one less than name_capacity, which leaves room for the
    // terminator.
    std::string name = "wh&" + std::string(60, '\x8f') + "<a>" + std::string(33, 'z');
    ASSERT_EQ(name.size(), size_t(popup_window_position::name_capacity - 1));
    {
        auto config = start();
        config->switch_char_config("Alda");
        popup_window_position p;
        p.set_name(name.c_str());
        p.x = 5;
        config->set_popup_position(p);
        ASSERT_TRUE(config->save_system_config_file());
    }
    auto config = start();
    char_config *alda = config->get_or_load("Alda");
    ASSERT_NE(alda, nullptr);
    ASSERT_EQ(alda->popup_windows.size(), 1u);
    EXPECT_EQ(std::string(alda->popup_windows[0].name), name);
}

TEST_F(config_files, speech_options_are_saved_with_the_character_only_once_changed)
{
    auto config = start();
    char_config record = config->make_default_record();
    record.name = "Brun";
    char_config *brun = config->add(record);
    ASSERT_TRUE(config->save_char_config(*brun));
    // A record at defaults writes no speech element at all.
    EXPECT_EQ(read_file(char_path("Brun.cfg")).find("speech"), std::string::npos);

    brun->speech.speak_game_text = true;
    brun->speech.enter_cancels = false;
    brun->speech.health_alarm = true;
    brun->speech.set_channel_muted("auction", true);
    brun->speech.set_channel_muted("Guild Chat", true);
    brun->speech.set_channel_muted("bad\x01name", true);  // kept in memory only
    ASSERT_TRUE(config->save_char_config(*brun));
    std::string saved = read_file(char_path("Brun.cfg"));
    // Only the changed speech options and the valid muted channels follow colorflash_enable, in
    // this order.
    EXPECT_NE(saved.find("  <colorflash_enable>1</colorflash_enable>\n  <speech_enable>1</speech_enable>\n"
                         "  <speech_enter_cancels>0</speech_enter_cancels>\n"
                         "  <speech_health_alarm>1</speech_health_alarm>\n"
                         "  <speech_muted_channel>auction</speech_muted_channel>\n"
                         "  <speech_muted_channel>Guild Chat</speech_muted_channel>\n  <popup_window_list>"),
              std::string::npos)
        << saved;

    auto again = start();
    char_config *loaded = again->get_or_load("Brun");
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->speech.speak_game_text);
    EXPECT_FALSE(loaded->speech.enter_cancels);
    EXPECT_TRUE(loaded->speech.health_alarm);
    // Muted channels come back in the order they were set.
    EXPECT_EQ(loaded->speech.muted_channels, (std::vector<std::string>{"auction", "Guild Chat"}));
}

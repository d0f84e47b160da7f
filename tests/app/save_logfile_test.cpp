/*
 * Exercises save_logfile and its name helpers against a small styled display. logfile_fixture
 * feeds one line of ANSI text into an xirr_ansi_display_core and collects messages in a
 * fake_main_output. Each saving test writes to a path under test_home, then checks the message,
 * the file contents and, through listing, that no stray files are left. The later tests cover the
 * dated name, the folder choice and how a typed name's extension follows the chosen format.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <sys/resource.h>
#include <vector>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/save_logfile.h"
#include "tests/common/fake_main_output.h"
#include "tests/common/log_tail.h"
#include "tests/common/test_home.h"
#include "tests/text/text_fixture.h"

namespace {

struct logfile_fixture {
    // view is declared before display, so it is constructed first and display can be handed a
    // pointer to its view; swapping the two members would pass a view not yet built.
    logfile_fixture() : display(&view.view)
    {
        // Bold yellow text containing an ampersand, so the HTML output must both map the colour to
        // a class and escape the &; sizeof - 1 leaves out the terminating null.
        const char text[] = "\033[1m\033[33mGold & silver\033[0m\n";
        display.write_ansi_data(text, sizeof text - 1);
    }
    text_view_fixture view;
    xirr_ansi_display_core display;
    fake_main_output out;
};

// The names in a directory, "." and ".." left out, sorted.
std::string listing(const std::string &dir)
{
    std::string names;
    DIR *d = opendir(dir.c_str());
    // A missing directory lists as "(none)", which cannot match an expected listing, since those
    // end in a space.
    if (!d)
        return "(none)";
    std::vector<std::string> all;
    while (dirent *e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            all.push_back(e->d_name);
    closedir(d);
    std::sort(all.begin(), all.end());
    // Each name is followed by a space, so an empty directory gives an empty string and two files
    // give "a b ".
    for (const std::string &n : all)
        names += n + " ";
    return names;
}

}  // namespace

TEST(save_logfile, html_and_plain_text_by_filter_not_by_name)
{
    logfile_fixture f;
    std::string dir = test_home() + "/logs";
    mkdir(dir.c_str(), 0700);
    std::string html = dir + "/session.html";
    ASSERT_TRUE(save_logfile(f.display, f.out, html.c_str(), logfile_format::html));
    EXPECT_EQ(f.out.text, "\n\nHTML log saved to file '" + html + "'.\n\n[refresh]");
    std::string page = read_file(html);
    EXPECT_EQ(page.find("<!DOCTYPE HTML"), 0u);
    EXPECT_NE(page.find("<span class=\"byellow\">Gold &amp; silver</span>"), std::string::npos);

    f.out.text.clear();
    std::string plain = dir + "/plain.html";
    // Saving a .html name in the plain_text format shows that the format comes from the argument,
    // not from the extension.
    ASSERT_TRUE(save_logfile(f.display, f.out, plain.c_str(), logfile_format::plain_text));
    EXPECT_EQ(f.out.text, "\n\nPlain text log saved to file '" + plain + "'.\n\n[refresh]");
    EXPECT_EQ(read_file(plain), "Gold & silver\n");
    EXPECT_EQ(listing(dir), "plain.html session.html ");
    struct stat st;
    ASSERT_EQ(stat(plain.c_str(), &st), 0);
    // umask can only be read by setting it, so it is set to 0 and restored at once; the file
    // should have mode 0666 with the current mask bits removed.
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(save_logfile, unwritable_directory_gives_the_error_and_no_file)
{
    logfile_fixture f;
    std::string path = test_home() + "/no such dir/log.html";
    EXPECT_FALSE(save_logfile(f.display, f.out, path.c_str(), logfile_format::html));
    EXPECT_EQ(f.out.text, "\n\nError - unable to open file '" + path + "'.\nLogfile was not saved!\n\n[refresh]");
    // access returning -1 confirms that no file was created at the path.
    EXPECT_EQ(access(path.c_str(), F_OK), -1);
}

// A full disk used to leave a truncated log behind and still say "saved".
TEST(save_logfile, failed_write_keeps_the_old_file_and_says_so)
{
    logfile_fixture f;
    std::string dir = test_home() + "/full";
    mkdir(dir.c_str(), 0700);
    std::string path = dir + "/log.txt";
    FILE *old = fopen(path.c_str(), "w");
    fputs("the old log\n", old);
    fclose(old);
    // A file size limit of a few bytes makes every write past it fail.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit tiny = saved;
    tiny.rlim_cur = 4;
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
    // process.
    signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    bool saved_ok = save_logfile(f.display, f.out, path.c_str(), logfile_format::plain_text);
    // The limit and the signal are restored before the expectations run, so later writes are not
    // cut off.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(f.out.text, "\n\nError - unable to open file '" + path + "'.\nLogfile was not saved!\n\n[refresh]");
    // The old contents survive and listing shows no extra file, so the failed save left neither a
    // partial file nor a second file beside it.
    EXPECT_EQ(read_file(path), "the old log\n");
    EXPECT_EQ(listing(dir), "log.txt ");
}

// The dialog suggests a dated name, with the extension of the chosen
// format, in the folder last used in this run or else the player's home.
TEST(save_logfile, suggested_name_and_folder)
{
    // TZ is saved, forced to UTC so the date in the name is fixed, and restored afterwards with
    // tzset so later tests see the original zone.
    const char *saved_tz = getenv("TZ");
    std::string old_tz = saved_tz ? saved_tz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    time_t when = 1710597909;  // 2024-03-16 14:05:09 UTC
    EXPECT_EQ(suggested_logfile_name(when, logfile_format::html), "veymoor-2024-03-16.html");
    EXPECT_EQ(suggested_logfile_name(when, logfile_format::plain_text), "veymoor-2024-03-16.txt");
    EXPECT_EQ(suggested_logfile_name(0, logfile_format::html), "veymoor-1970-01-01.html");
    if (saved_tz)
        setenv("TZ", old_tz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    // An empty last folder falls back to the home directory, and with no home either the
    // suggestion is empty.
    EXPECT_EQ(suggested_logfile_folder("", "/home/tester"), "/home/tester");
    EXPECT_EQ(suggested_logfile_folder("/tmp/logs", "/home/tester"), "/tmp/logs");
    EXPECT_EQ(suggested_logfile_folder("", nullptr), "");
}

// Picking the other filter changes only a log extension of the name in the
// field: what the player typed before it, and any other name, stays.
TEST(save_logfile, name_follows_the_filter)
{
    struct {
        const char *name;
        logfile_format format;
        const char *expected;
    } cases[] = {
        {"veymoor-2024-03-16.html", logfile_format::plain_text, "veymoor-2024-03-16.txt"},
        {"veymoor-2024-03-16.txt", logfile_format::html, "veymoor-2024-03-16.html"},
        {"my fight.html", logfile_format::html, "my fight.html"},
        {"/tmp/logs/Session.HTM", logfile_format::plain_text, "/tmp/logs/Session.txt"},
        {"logs/night.TXT", logfile_format::html, "logs/night.html"},
        {"notes.log", logfile_format::plain_text, "notes.log"},
        {"no extension", logfile_format::plain_text, "no extension"},
        {"a.html.bak", logfile_format::plain_text, "a.html.bak"},
        {".html", logfile_format::plain_text, ".html"},
        {"logs/.txt", logfile_format::html, "logs/.txt"},
        {"", logfile_format::plain_text, ""},
        {"caf\xc3\xa9.html", logfile_format::plain_text, "caf\xc3\xa9.txt"},
    };
    // Each failure prints the input name, since several cases share a format.
    for (const auto &c : cases)
        EXPECT_EQ(logfile_name_for_format(c.name, c.format), c.expected) << c.name;
}

// The CLIPBOARD next to the primary selection, with xclip as the other
// program: what a paste reads when another program owns either, and what
// another program reads after the client copied.
#include <wx/app.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "app/primary_selection.h"
#include "input/clipboard_keys.h"

namespace {

bool xclip_owns(const char *selection, const std::string &octal_text)
{
    std::string command = "printf '" + octal_text + "' | xclip -selection " + selection;
    return std::system(command.c_str()) == 0;
}

// What a paste would insert now: the CLIPBOARD when it holds text, else the
// primary selection, once the owners answer as expected (up to 5 s).
std::string paste_until(const std::string &expected)
{
    char buffer[256] = {};
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        bool clipboard = get_clipboard_selection(buffer, sizeof buffer);
        if (choose_paste_source(clipboard) == paste_source::primary)
            get_primary_selection(buffer, sizeof buffer);
        if (buffer == expected)
            break;
        wxMilliSleep(20);
    }
    return buffer;
}

// Runs a command in the background while this program serves its own
// selections, and answers what it printed.
std::string run_serving(const std::string &command)
{
    char path[] = "/tmp/skiff_xclip_out_XXXXXX";
    int fd = mkstemp(path);
    close(fd);
    pid_t child = fork();
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", (command + " > " + path).c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    unlink(path);
    return s.str();
}

}  // namespace

TEST(clipboard_selection, a_paste_prefers_the_clipboard_when_it_holds_text)
{
    ASSERT_TRUE(xclip_owns("primary", "from primary"));
    ASSERT_TRUE(xclip_owns("clipboard", "from clipboard \\303\\251"));
    EXPECT_EQ("from clipboard \xe9", paste_until("from clipboard \xe9"));
    // An empty CLIPBOARD leaves the paste to the primary selection.
    ASSERT_TRUE(xclip_owns("clipboard", ""));
    EXPECT_EQ("from primary", paste_until("from primary"));
}

TEST(clipboard_selection, what_the_client_copies_other_programs_read)
{
    set_clipboard_selection("copied caf\xe9");
    EXPECT_EQ(run_serving("xclip -selection clipboard -o"), "copied caf\xc3\xa9");
    // The primary selection is a separate thing and keeps its own text.
    set_primary_selection("selected");
    EXPECT_EQ(run_serving("xclip -selection primary -o"), "selected");
    EXPECT_EQ(run_serving("xclip -selection clipboard -o"), "copied caf\xc3\xa9");
}

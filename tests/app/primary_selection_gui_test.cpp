// Pasting from the X primary selection when another program owns it and
// offers a single text target: xclip serves UTF8_STRING only in its default
// mode, and STRING (ISO-8859-1) only with -t STRING.
#include <wx/app.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "app/primary_selection.h"

namespace {

// Makes xclip the owner of the primary selection, holding the bytes given
// as printf octal escapes, offered as the one target.
bool xclip_owns(const std::string &octal_text, const char *target)
{
    std::string command = "printf '" + octal_text + "' | xclip -selection primary -t " + target;
    return std::system(command.c_str()) == 0;
}

// What a paste inserts, once the new owner answers (up to five seconds).
std::string paste_until(const std::string &expected)
{
    char buffer[256] = {};
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        if (get_primary_selection(buffer, sizeof buffer) && buffer == expected)
            break;
        wxMilliSleep(20);
    }
    return buffer;
}

}  // namespace

TEST(primary_selection, owners_with_one_text_target)
{
    struct {
        const char *target;
        const char *octal;
        std::string pasted;
    } cases[] = {
        {"UTF8_STRING", "caf\\303\\251 \\342\\202\\254 5", "caf\xe9 ? 5"},
        {"STRING", "caf\\351 cr\\350me", "caf\xe9 cr\xe8me"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.target);
        ASSERT_TRUE(xclip_owns(c.octal, c.target));
        EXPECT_EQ(c.pasted, paste_until(c.pasted));
    }
    // Taking the selection back ends the last xclip; the client's own text
    // then pastes as it was copied.
    set_primary_selection("own \xe9");
    EXPECT_EQ("own \xe9", paste_until("own \xe9"));
}

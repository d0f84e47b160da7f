#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/toolkit_start.h"

namespace {

std::string gl_setting()
{
    const char *v = std::getenv("GDK_GL");
    return v ? v : "(unset)";
}

}  // namespace

// GDK's OpenGL probe is switched off for the toolkit's start only, and a
// player's own setting is neither replaced nor removed.
TEST(toolkit_start, gl_probe_off_for_the_start_only_and_the_players_setting_kept)
{
    const char *before = std::getenv("GDK_GL");
    std::string saved = before ? before : "";

    unsetenv("GDK_GL");
    prepare_toolkit_start();
    EXPECT_EQ(gl_setting(), "disable");
    toolkit_started();
    EXPECT_EQ(gl_setting(), "(unset)");
    toolkit_started();
    EXPECT_EQ(gl_setting(), "(unset)");

    setenv("GDK_GL", "always", 1);
    prepare_toolkit_start();
    EXPECT_EQ(gl_setting(), "always");
    toolkit_started();
    EXPECT_EQ(gl_setting(), "always");

    if (before)
        setenv("GDK_GL", saved.c_str(), 1);
    else
        unsetenv("GDK_GL");
}

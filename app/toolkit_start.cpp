/*
 * Sets GDK_GL=disable for the toolkit's start unless the player set it, and removes it afterwards
 * only when it was set here.
 */
#include "app/toolkit_start.h"

#include <cstdlib>

namespace {

bool gl_setting_ours = false;

}  // namespace

void prepare_toolkit_start()
{
    if (std::getenv("GDK_GL"))
        return;
    gl_setting_ours = setenv("GDK_GL", "disable", 0) == 0;
}

void toolkit_started()
{
    if (gl_setting_ours)
        unsetenv("GDK_GL");
    gl_setting_ours = false;
}

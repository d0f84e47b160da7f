#ifndef SKIFF_CONFIG_CHAR_FILE_NAME_H
#define SKIFF_CONFIG_CHAR_FILE_NAME_H

#include <string>

// The file name (no directory) of a character's configuration: the name and
// ".cfg", every byte that could leave the directory or trouble a file system
// written as %XX (upper-case hex): '/', '\\', '%', a leading '.', and bytes
// outside 33..126.  "Tester" gives "Tester.cfg", "../x" gives "%2E.%2Fx.cfg".
// Different names always give different file names.  Any thread.
std::string char_config_file_name(const char *name);

#endif

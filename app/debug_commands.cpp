/*
 * Builds the reply texts for the debug commands. show_debug_status reports either the current
 * level and file, or that logging is disabled along with the file that failed to open. The level
 * and filename commands change the setting when given an argument; without one, they return that
 * status with a hint.
 */
#include "app/debug_commands.h"

#include <cstdio>
#include <cstring>

#include "support/debug_log.h"
#include "support/numbers.h"
#include "support/words.h"

std::string show_debug_status()
{
    std::string out = "\n";
    std::string file = debug_file_path();
    if (debug_file_is_disabled()) {
        out += "\n";
        out += "Debug logging is currently DISABLED - unable to open debug file.\n";
        out += "The failed filename is:  ";
        out += file;
        out += "\n";
    } else {
        char line[64];
        std::snprintf(line, sizeof line, "The current debug level is:     %d\n", debug_level.load());
        out += line;
        out += "The current debug filename is:  ";
        out += file;
    }
    return out + "\n";
}

std::string debug_level_command(const char *line)
{
    const char *argument = line ? next_arg(line) : nullptr;
    if (!argument) {
        return show_debug_status() + "\n" +
               "To change the debug level, you must give a number between 0 and 3.\n" + "\n";
    }
    int level = 0;
    parse_int(argument, &level);
    char message[96];
    // exchange stores the new level and returns the old one in a single step, so the message
    // reports exactly the value that was replaced.
    int before = debug_level.exchange(level);
    std::snprintf(message, sizeof message, "Debug level changed from %d to %d.\n", before, level);
    return std::string("\n") + message + "\n";
}

// The rest of the line after the command word, without trailing blanks.
static std::string argument_text(const char *line)
{
    const char *argument = line ? next_arg(line) : nullptr;
    if (!argument)
        return std::string();
    size_t n = std::strlen(argument);
    // Trailing characters that is_word_end accepts are cut, so a path typed with blanks after it
    // is opened without them.
    while (n > 0 && is_word_end(argument[n - 1]))
        n--;
    return std::string(argument, n);
}

std::string debug_filename_command(const char *line)
{
    std::string path = argument_text(line);
    if (path.empty())
        return show_debug_status() + "\n" + "You must give a filename to change the debug file.\n" + "\n";
    // The result of change_debug_file picks the message; a false result means the old logfile is
    // kept.
    const char *message = change_debug_file(path.c_str())
                              ? "Debug logfile changed.\n"
                              : "Unable to open new logfile, old logfile not changed.\n";
    return std::string("\n") + message + "\n";
}

/*
 * Exports the display's log through an atomic_file, which writes a temporary file and commits it
 * according to the writer's result, then reports the outcome on the main output. The helpers
 * beside it build the save dialog's suggestions: a dated file name, a starting folder and a name
 * whose log extension follows the chosen format.
 */
#include "app/save_logfile.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string>
#include <sys/stat.h>

#include "support/atomic_file.h"
#include "support/debug_log.h"
#include "text/log_export.h"
#include "ports/main_output_port.h"
#include "text/xirr_ansi_display_core.h"

// The temporary file is made private; the log itself gets the mode a plain
// new file would get, so the player can share it as before.
static void give_default_mode(FILE *file)
{
    // The umask can only be read by setting it, so it is set to 0 and put straight back; with a
    // mask of 022 the log gets mode 0644.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fileno(file), 0666 & ~mask);
}

static bool export_to(xirr_ansi_display_core &display, const std::string &path, logfile_format format)
{
    atomic_file target(path);
    FILE *file = target.open();
    if (!file)
        return false;
    // One large buffer: the writers make many small writes.
    setvbuf(file, nullptr, _IOFBF, 1 << 16);
    give_default_mode(file);
    // The writer's result goes to commit, so a failed write is not renamed into place.
    bool ok = format == logfile_format::plain_text ? write_text_log(display, file) : write_html_log(display, file);
    return target.commit(ok);
}

bool save_logfile(xirr_ansi_display_core &display, main_output_port &out, const char *path, logfile_format format)
{
    std::string name(path ? path : "");
    // A null or empty path skips the export and is reported as a failure.
    bool saved = !name.empty() && export_to(display, name, format);
    if (saved) {
        out.print(format == logfile_format::plain_text ? "\n\nPlain text log saved to file '"
                                                       : "\n\nHTML log saved to file '");
        out.print(name.c_str());
        out.print("'.\n\n");
    } else {
        if (debug_level >= log_warnings)
            debug_log("Warning in menu_file_save_logfile(), unable to write '%s'.\n", name.c_str());
        out.print("\n\nError - unable to open file '");
        out.print(name.c_str());
        out.print("'.\nLogfile was not saved!\n\n");
    }
    out.refresh();
    return saved;
}

std::string suggested_logfile_name(time_t when, logfile_format format)
{
    struct tm local;
    char name[64];
    // If the local time or the formatting fails, the name falls back to the bare prefix, for
    // example "veymoor.txt".
    if (!localtime_r(&when, &local) || strftime(name, sizeof name, "veymoor-%Y-%m-%d", &local) == 0)
        std::snprintf(name, sizeof name, "veymoor");
    return std::string(name) + (format == logfile_format::plain_text ? ".txt" : ".html");
}

std::string suggested_logfile_folder(const std::string &last_used, const char *home)
{
    if (!last_used.empty())
        return last_used;
    return home ? home : "";
}

std::string logfile_name_for_format(const std::string &name, logfile_format format)
{
    for (const char *extension : {".html", ".htm", ".txt"}) {
        size_t length = std::strlen(extension);
        // A bare ".txt" (or "logs/.txt") is a hidden file's whole name, not an extension.
        if (name.size() <= length || name[name.size() - length - 1] == '/')
            continue;
        // Example: "log.HTM" with plain text becomes "log.txt"; ".html" is tried before ".htm", so
        // "a.html" loses all five characters.
        if (strcasecmp(name.c_str() + name.size() - length, extension) == 0)
            return name.substr(0, name.size() - length) + (format == logfile_format::plain_text ? ".txt" : ".html");
    }
    return name;
}

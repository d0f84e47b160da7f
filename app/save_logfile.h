#ifndef SKIFF_APP_SAVE_LOGFILE_H
#define SKIFF_APP_SAVE_LOGFILE_H

#include <ctime>
#include <string>

class main_output_port;
class xirr_ansi_display_core;

// The file dialog's two filters, in its order: the chosen filter decides the
// format, never the file name.
enum class logfile_format { html = 0, plain_text = 1 };

// The "&Save Logfile" export once a path is chosen: writes the display's log
// to a temporary file beside the path and renames it into place only when
// every write, the flush and the close worked, so a failure never leaves a
// half-written log or destroys the file that was there.  Then tells the
// player on `out` (with print, after the export, so the message is not part
// of this file): "... log saved to file '...'" or "Error - unable to open
// file '...'.  Logfile was not saved!", and refreshes the main output.
// True when the log was saved.  Main thread only.
bool save_logfile(xirr_ansi_display_core &display, main_output_port &out, const char *path, logfile_format format);

// The file name the dialog suggests for a log saved at `when` (local time):
// "veymoor-YYYY-MM-DD.html", or ".txt" for plain text.  Any thread.
std::string suggested_logfile_name(time_t when, logfile_format format);
// The folder the dialog starts in: the last one used in this run when there
// is one, else the player's home (`home`, may be null), else "".
std::string suggested_logfile_folder(const std::string &last_used, const char *home);
// What the dialog's name field holds once the player picks `format`'s
// filter: a name ending in a log extension (".html", ".htm" or ".txt", in
// any case) takes `format`'s extension, so a typed name or path keeps all
// but its extension; any other name is left as the player wrote it.  Any
// thread.
std::string logfile_name_for_format(const std::string &name, logfile_format format);

#endif

/*
 * Reads the program's arguments in two passes over the same list. find_command_line_request scans
 * them first for --help, -h, --version, a malformed server option or an unknown "--" option.
 * read_command_line then applies them: it stores the launcher version, turns pinning off, and
 * hands server values to set_game_server and set_soundpack_server. Both passes use one word of
 * lookahead, so the word after -l, --server or --soundpack-server is read as that option's value.
 * read_command_line carries that expectation between calls to read_argument as a pending kind,
 * while find_command_line_request uses a flag and skips the consumed index.
 */
#include "app/command_line.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "app/certificate_pins.h"
#include "app/soundpack_server.h"
#include "protocol/server_address.h"
#include "support/version.h"
#include "support/debug_log.h"
#include "support/strings.h"

// Written only by -l's value or -n's fixed text, and each copy is bounded by sizeof
// launcher_version.
char launcher_version[257] = "";

namespace {
// How read_argument treats the next argument: none reads it as an option or plain word, and the
// other three read it as the value of -l, --server or --soundpack-server.
enum class pending { none, launcher_version, server, soundpack_server };
}

static void apply_server(const char *value)
{
    // A false result from set_game_server only produces a warning, and the value is not stored
    // anywhere else.
    if (set_game_server(value)) {
        if (debug_level >= log_warnings)
            debug_log("DEBUG - Command line game server:      %s\n", value);
    } else if (debug_level >= log_warnings) {
        debug_log("Warning in read_command_line(), malformed --server value '%s' ignored, expected "
                  "HOST[:PORT].\n",
                  value);
    }
}

static void apply_soundpack_server(const char *value)
{
    // As with --server, a rejected value is only logged; whether "none" is accepted is up to
    // set_soundpack_server.
    if (set_soundpack_server(value)) {
        if (debug_level >= log_warnings)
            debug_log("DEBUG - Command line soundpack server: %s\n", value);
    } else if (debug_level >= log_warnings) {
        debug_log("Warning in read_command_line(), malformed --soundpack-server value '%s' ignored, expected "
                  "HOST[:PORT] or none.\n",
                  value);
    }
}

// Reached when a dash word follows the option, and also when the arguments end right after it; the
// option's name comes from the pending kind.
static void report_missing_server(pending expected)
{
    if (debug_level >= log_warnings)
        debug_log("Warning in read_command_line(), %s needs a value HOST[:PORT], ignored.\n",
                  expected == pending::server ? "--server" : "--soundpack-server");
}

// One argument; returns what the next argument is expected to be.
static pending read_argument(const char *arg, pending expected)
{
    // No host name begins with '-': such an argument is an option of its own.
    if ((expected == pending::server || expected == pending::soundpack_server) && arg[0] == '-') {
        // For "--server --no-pin" the missing value is reported, and because expected is reset
        // first, --no-pin is still read as an option below.
        report_missing_server(expected);
        expected = pending::none;
    }
    // Only the -l value skips the dash test above, so "-l -n" stores "-n" as the launcher version.
    if (expected == pending::launcher_version) {
        if (debug_level >= log_warnings)
            debug_log("DEBUG - Command line launcher version: %s\n", arg);
        safe_strcpy(launcher_version, arg, sizeof launcher_version);
    } else if (expected == pending::server) {
        apply_server(arg);
    } else if (expected == pending::soundpack_server) {
        apply_soundpack_server(arg);
    } else if (strcasecmp(arg, "-l") == 0) {
        if (debug_level >= log_warnings)
            debug_log("DEBUG - Command line launcher flag:    %s\n", arg);
        // The value-taking options return their pending kind so the caller passes it back with the
        // next argument; every other branch ends by returning none.
        return pending::launcher_version;
    } else if (strcasecmp(arg, "-n") == 0) {
        if (debug_level >= log_warnings)
            debug_log("DEBUG - Command line old launcher:     %s\n", arg);
        // The last of -l and -n on the line decides launcher_version, since each one overwrites
        // it.
        safe_strcpy(launcher_version, "(old style launcher)", sizeof launcher_version);
    } else if (strcasecmp(arg, "--server") == 0) {
        return pending::server;
    } else if (strcasecmp(arg, "--soundpack-server") == 0) {
        return pending::soundpack_server;
    } else if (strcasecmp(arg, "--no-pin") == 0) {
        if (debug_level >= log_warnings)
            debug_log("DEBUG - Command line certificate pinning off (unsafe).\n");
        set_no_pin(true);
    } else if (debug_level >= log_warnings) {
        debug_log("DEBUG - Unknown command line arg:      %s\n", arg);
    }
    return pending::none;
}

void read_command_line(int argc, const char *const *argv)
{
    // With a null argv or no program name, nothing is read and no state changes.
    if (!argv || argc < 1)
        return;
    if (debug_level >= log_warnings)
        debug_log("DEBUG - Command line executable name:  %s\n", argv[0] ? argv[0] : "(null)");
    pending expected = pending::none;
    // Null entries are skipped without resetting expected, so a value after a null slot still
    // belongs to the option before it.
    for (int i = 1; i < argc; i++)
        if (argv[i])
            expected = read_argument(argv[i], expected);
    // A trailing "--server" or "--soundpack-server" never met its value, so it is reported once
    // the loop ends.
    if (expected == pending::server || expected == pending::soundpack_server)
        report_missing_server(expected);
}

// One line per option: a new option adds its line here.
static const char usage_text[] =
    "Usage: skiff [OPTION]...\n"
    "Skiff, the desktop client for the online text game Veymoor.\n"
    "\n"
    "  -l VERSION             the launcher's version, shown by //version\n"
    "  -n                     started by an old-style launcher\n"
    "  --server HOST[:PORT]   play on another game server (port 3102 by default);\n"
    "                         without it the client plays on game.veymoor.com:3102\n"
    "  --soundpack-server HOST[:PORT] | none\n"
    "                         where the soundpack comes from (port 80 by default);\n"
    "                         none turns the soundpack updater off\n"
    "  --no-pin               UNSAFE: do not check the server's certificate against\n"
    "                         the one remembered in ~/.Veymoor/known_servers, so\n"
    "                         anyone on the path can pose as the server and read\n"
    "                         your password; only for a server that changes its\n"
    "                         certificate on every start\n"
    "  -h, --help             print this help and exit\n"
    "  --version              print the version and exit\n"
    "\n"
    "Options ignore letter case; an unknown --option is an error, other words\n"
    "are ignored.  In the client,\n"
    "//commands lists the client commands.  See skiff(6) for the files it uses.\n";

const char *command_line_usage()
{
    return usage_text;
}

const char *command_line_version()
{
    static char text[64];
    // The static buffer starts zeroed, so the first call fills it and later calls return the same
    // text.
    if (!text[0])
        snprintf(text, sizeof text, "Skiff %s\n", client_version);
    return text;
}

// The problem with the --server option at argv[i], or "" when it is fine.
static std::string server_problem(int argc, const char *const *argv, int i)
{
    const char *arg = argv[i];
    // read_argument would log "--server=HOST" as an unknown word and play on the default server,
    // so this form is rejected with a hint instead of being split at '='.
    if (strncasecmp(arg, "--server=", 9) == 0)
        return std::string("skiff: write the server as '--server HOST[:PORT]', not '") + arg + "'\n";
    // A missing, null or dash-starting next word fails in the same way read_argument treats it.
    const char *value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!value || value[0] == '-')
        return "skiff: --server needs a value HOST[:PORT]\n";
    if (!valid_game_server(value))
        return std::string("skiff: malformed --server value '") + value +
               "', expected HOST[:PORT] with PORT 1 to 65535\n";
    // The empty string tells the caller that this --server and its value passed.
    return "";
}

static bool is_option_with_value(const char *arg)
{
    // The two options whose next argument the scan consumes as a value.
    return strcasecmp(arg, "--server") == 0 || strcasecmp(arg, "--soundpack-server") == 0;
}

// Every "--" word is this program's own (an old launcher passes single-dash
// words only), so one that is not known is a typo to stop at.
static bool is_known_long_option(const char *arg)
{
    // -h is missing here because it has a single dash and never reaches the "--" test.
    return is_option_with_value(arg) || strcasecmp(arg, "--help") == 0 || strcasecmp(arg, "--version") == 0 ||
           strcasecmp(arg, "--no-pin") == 0;
}

command_line_request find_command_line_request(int argc, const char *const *argv, std::string *problem)
{
    // A null argv is read as an empty command line.
    if (!argv)
        return command_line_request::run;
    command_line_request found = command_line_request::run;
    // When set, the next word is skipped whatever it is, so "-l --help" is a launcher version, not
    // a help request, as in read_argument.
    bool after_l = false;
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (!arg)
            continue;
        if (after_l) {
            after_l = false;
        } else if (strcasecmp(arg, "-l") == 0) {
            after_l = true;
        } else if (strncasecmp(arg, "--server", 8) == 0 && (arg[8] == 0 || arg[8] == '=')) {
            std::string why = server_problem(argc, argv, i);
            if (!why.empty()) {
                if (problem)
                    *problem = why;
                return command_line_request::bad_argument;
            }
            // Skips the value so that a host is never read as an option or a request.
            i++;
        } else if (strcasecmp(arg, "--soundpack-server") == 0) {
            // Only the value's presence and the dash rule are checked; its form is left to
            // read_command_line, which logs a bad value and ignores it.
            if (i + 1 >= argc || !argv[i + 1] || argv[i + 1][0] == '-') {
                if (problem)
                    *problem = "skiff: --soundpack-server needs a value HOST[:PORT] or none\n";
                return command_line_request::bad_argument;
            }
            i++;
        } else if (strncmp(arg, "--", 2) == 0 && !is_known_long_option(arg)) {
            if (problem)
                *problem = std::string("skiff: unknown option '") + arg + "' (see skiff --help)\n";
            return command_line_request::unknown_option;
        } else if (found != command_line_request::run) {
        } else if (strcasecmp(arg, "--help") == 0 || strcasecmp(arg, "-h") == 0) {
            // Reached only while found is still run, so the first of --help, -h or --version wins:
            // "--version -h" gives version, but "--help --bogus" gives unknown_option because the
            // scan goes on.
            found = command_line_request::help;
        } else if (strcasecmp(arg, "--version") == 0) {
            found = command_line_request::version;
        }
    }
    return found;
}

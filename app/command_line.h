#ifndef SKIFF_APP_COMMAND_LINE_H
#define SKIFF_APP_COMMAND_LINE_H

#include <string>

// The program's command line:
//   -l VERSION          the launcher's version (any next argument, even -l)
//   -n                  started by an old launcher: "(old style launcher)"
//   --server HOST[:PORT]  play on another game server (demo server, tests)
//   --soundpack-server HOST[:PORT] | none   where the soundpack comes from
//   --no-pin            do not check the server's certificate (unsafe)
//   -h, --help          print the usage and exit, before the toolkit starts
//   --version           print the version and exit, before the toolkit starts
// Options are matched ignoring case.  An unknown "--" option stops the
// program (find_command_line_request); any other word is logged and ignored.
// Main thread only.

// The launcher's version, at most 256 characters; empty unless given.
extern char launcher_version[257];

// Reads the arguments (argument 0 is the program) in order.  A malformed
// --server or --soundpack-server value is logged as a warning and ignored.
void read_command_line(int argc, const char *const *argv);

// What the command line asks of the program before the toolkit starts.
enum class command_line_request {
    run,      // start the client
    help,     // print command_line_usage() and exit
    version,  // print command_line_version() and exit
    bad_argument,  // print the problem on standard error and exit with status 2
    unknown_option,  // the problem already points to --help: print it, exit 2
};

// The first --help (-h) or --version among the arguments, read the way
// read_command_line reads them: the argument after -l is the launcher's
// version even when it looks like an option.  A --server without a
// well-formed HOST[:PORT] after it (or written --server=...) is a bad
// argument, and so is a --soundpack-server without a value; an unknown
// "--" option is unknown_option.  Both are found before any other request:
// a typo must not send the player to the real game server.  *problem (when given) then gets one
// line saying what is wrong.
command_line_request find_command_line_request(int argc, const char *const *argv, std::string *problem = nullptr);

// The --help text, every option the client reads, ending in a newline.
const char *command_line_usage();
// The --version text: "Skiff " and the client version, then a newline.
const char *command_line_version();

#endif

// The program's entry point: the toolkit creates one xirr_app and runs it.
#include <wx/app.h>

#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/startup_work.h"
#include "app/toolkit_start.h"
#include "app/xirr_app.h"

wxIMPLEMENT_APP_NO_MAIN(xirr_app);

// --help and --version answer before the toolkit starts, so they work
// without a display.  A failed write (a full disk, a closed pipe) is an error.
static int print_and_exit(const char *text)
{
    fputs(text, stdout);
    return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;
}

int main(int argc, char **argv)
{
    std::string problem;
    switch (find_command_line_request(argc, argv, &problem)) {
    case command_line_request::bad_argument:
        fputs(problem.c_str(), stderr);
        fputs("Try 'skiff --help' for the options.\n", stderr);
        return 2;
    case command_line_request::unknown_option:
        fputs(problem.c_str(), stderr);
        return 2;
    case command_line_request::help:
        return print_and_exit(command_line_usage());
    case command_line_request::version:
        return print_and_exit(command_line_version());
    case command_line_request::run:
        break;
    }
    remember_command_line(argc, argv);
    prepare_toolkit_start();
    // Runs while the toolkit opens the display; OnInit takes its results.
    start_startup_work();
    int status = wxEntry(argc, argv);
    // Without a display OnInit never ran: the worker must be done before
    // the libraries it uses are cleaned up at exit.
    finish_startup_work();
    return status;
}

#ifndef SKIFF_PANELS_WINDOW_CREATE_RECORD_H
#define SKIFF_PANELS_WINDOW_CREATE_RECORD_H

#include <string>

// A "window_create" record taken apart: name, title, size in characters,
// open command and option words, each already cut to what the client keeps.
struct window_create_record {
    // Names are kept in the form the character file stores them, so a name
    // compares the same in the popup list, the menu and the file.
    static const int max_name = 99;
    static const int max_title = 400;
    static const int max_command = 400;
    // Longest line read from the payload.
    static const int max_line = 5999;
    // Columns and rows are forced into 1..max_cells.
    static const int max_cells = 500;

    std::string name;
    std::string title;
    int columns = 1;
    int rows = 1;
    std::string command;
    bool noscroll = false;
    bool nowrap = false;
    bool menuonly = false;
};

// Which line a malformed record lacks.  An empty name counts as missing.
enum class window_create_fault { none, no_name, no_title, no_size, no_command };

// Reads the payload (length bytes, ending early at a zero byte): lines 1 to
// 4 each need their line feed; the rest holds the option words.  On a fault
// record is left partly filled and must not be used.  Any thread.
window_create_fault parse_window_create(const char *payload, int length, window_create_record &record);

// The debug log line for a fault ("Error in xirr_popup_manager::create_window(), no name.\n", ...);
// null for none.
const char *window_create_fault_message(window_create_fault fault);

#endif

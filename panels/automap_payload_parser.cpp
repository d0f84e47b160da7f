/*
 * Reads the map payload byte by byte into the grid. take() routes each byte by state_, and store()
 * writes the cell chosen by section_, row_ and column_. end_line() then waits for the next byte
 * that is not a line feed, which starts the next line, the next section, or, after the fifth
 * section, is the zoom code. Without begin(), state_ stays done and feed() ignores every byte.
 */
#include "panels/automap_payload_parser.h"

#include "support/debug_log.h"

namespace {

struct section_shape {
    int rows;       // lines in the section
    int max_chars;  // characters per line
    const char *name;
};

// The sections hold 12 lines of 11 vertical connectors, 11 lines of 12 horizontal ones, 12 by 12
// for each corner layer, and 11 lines of 44 room characters, four per room.
const section_shape sections[5] = {
    {12, 11, "1"}, {11, 12, "2"}, {12, 12, "2a"}, {12, 12, "2b"}, {11, 44, "3"},
};
const int section_count = 5;

}  // namespace

void automap_payload_parser::begin()
{
    grid_.clear();
    state_ = expect_slide_code;
    section_ = 0;
    row_ = 0;
    column_ = 0;
    slide_code_ = 0;
    zoom_code_ = 0;
}

void automap_payload_parser::feed(const char *data, int length)
{
    // A zero byte ends the payload at once, running finish() just as the caller would.
    for (int i = 0; i < length && state_ != done; i++) {
        unsigned char b = static_cast<unsigned char>(data[i]);
        if (b == 0) {
            finish();
            return;
        }
        take(b);
    }
}

void automap_payload_parser::finish()
{
    // A full line that the payload ends instead of a line feed.
    if (state_ == in_line && column_ == sections[section_].max_chars)
        overflow(0);
    state_ = done;
}

void automap_payload_parser::take(unsigned char b)
{
    switch (state_) {
    case expect_slide_code:
        slide_code_ = b;
        state_ = in_line;
        return;
    case between_lines:
        if (b == '\n')
            return;
        // A byte after the section's last row opens the next section. After the fifth section it
        // is taken as the zoom code instead.
        if (row_ == sections[section_].rows) {
            section_++;
            row_ = 0;
            if (section_ == section_count) {
                zoom_code_ = b;
                state_ = done;
                return;
            }
        }
        column_ = 0;
        state_ = in_line;
        // The byte that ended the gap becomes the new line's first character.
        [[fallthrough]];
    case in_line:
        if (b == '\n') {
            end_line();
        } else if (column_ == sections[section_].max_chars) {
            overflow(b);
            state_ = skip_line;
        } else {
            store(b);
        }
        return;
    case skip_line:
        if (b == '\n')
            end_line();
        return;
    case done:
        return;
    }
}

void automap_payload_parser::end_line()
{
    row_++;
    column_ = 0;
    state_ = between_lines;
}

void automap_payload_parser::overflow(int code)
{
    if (debug_level >= log_warnings)
        debug_log("Error in xirr_automap_renderer::display_socket_data() - bogus char '%d' found in section %s.\n",
                  code, sections[section_].name);
}

void automap_payload_parser::store(unsigned char b)
{
    // Byte 68 gives 4, a solid wall.
    int value = static_cast<int>(b) - 64;
    int32_t *cell;
    switch (section_) {
    case 0:  // vertical connectors: rows 0, 2, ..., columns 1, 3, ...
        grid_.cells[2 * row_][2 * column_ + 1][cell_connector] = value;
        break;
    case 1:  // horizontal connectors: rows 1, 3, ..., columns 0, 2, ...
        grid_.cells[2 * row_ + 1][2 * column_][cell_connector] = value;
        break;
    case 2:  // corners, first diagonal
        // The two diagonals share one int and each write leaves the other's bits alone: byte 68 in
        // section 2b stores 4 in bits 16 to 21.
        cell = &grid_.cells[2 * row_][2 * column_][cell_connector];
        *cell = (*cell & ~63) | (b & 63);
        break;
    case 3:  // corners, second diagonal
        cell = &grid_.cells[2 * row_][2 * column_][cell_connector];
        *cell = (*cell & ~(63 << 16)) | ((b & 63) << 16);
        break;
    default:  // rooms: four characters per room
        // Column 9 is room column 2 * 2 + 1 = 5, field 9 % 4 = 1, the flags.
        grid_.cells[2 * row_ + 1][2 * (column_ / 4) + 1][column_ % 4] = value;
        break;
    }
    column_++;
}

void parse_automap_payload(const char *payload, int length, xirr_automap_grid &grid, int *slide_code,
                           int *zoom_code)
{
    automap_payload_parser parser(grid);
    parser.begin();
    if (payload && length > 0)
        parser.feed(payload, length);
    parser.finish();
    if (slide_code)
        *slide_code = parser.slide_code();
    if (zoom_code)
        *zoom_code = parser.zoom_code();
}

#ifndef SKIFF_PANELS_AUTOMAP_PAYLOAD_PARSER_H
#define SKIFF_PANELS_AUTOMAP_PAYLOAD_PARSER_H

#include "panels/automap_grid.h"

// The "map" record's payload, read into a grid.  The payload is one slide
// code, then five sections of lines (vertical connectors, horizontal
// connectors, the two corner layers, rooms), then an optional zoom code.
//
// A state machine fed bytes in any split: begin(), feed() any number of
// times, finish() at the end of the payload.  A zero byte also ends the
// payload, as the record's text ends there.  Every line ends with a line
// feed and the line feeds after it are skipped; a short line leaves the rest
// of its row at 0; a line that runs past its maximum logs the section's
// message with the offending code (0 at the end of the payload) and parsing
// goes on at the next line.  Never reads past what it is given.
// One parser per thread.
class automap_payload_parser {
public:
    explicit automap_payload_parser(xirr_automap_grid &grid) : grid_(grid) {}

    // Clears the grid and the codes, ready for the first byte.
    void begin();
    void feed(const char *data, int length);
    void finish();

    // The slide code and the zoom code; 0 when the payload had none.
    int slide_code() const { return slide_code_; }
    int zoom_code() const { return zoom_code_; }

private:
    enum parse_state {
        expect_slide_code,
        in_line,          // reading cells of the current line
        skip_line,        // after an over-long line, up to its line feed
        between_lines,    // skipping line feeds before the next line
        done,             // zoom code read, or the payload ended
    };

    void take(unsigned char b);
    void store(unsigned char b);
    void end_line();
    void overflow(int code);

    xirr_automap_grid &grid_;
    parse_state state_ = done;
    int section_ = 0;  // 0 to 4: sections 1, 2, 2a, 2b, 3
    int row_ = 0;      // line within the section
    int column_ = 0;   // characters stored on this line
    int slide_code_ = 0;
    int zoom_code_ = 0;
};

// The whole payload at once (the record arrives complete).
void parse_automap_payload(const char *payload, int length, xirr_automap_grid &grid, int *slide_code,
                           int *zoom_code);

#endif

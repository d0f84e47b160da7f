#ifndef SKIFF_TEXT_XIRR_ANSI_PARSER_H
#define SKIFF_TEXT_XIRR_ANSI_PARSER_H

#include <cstdint>

#include "text/xirr_ansi_parser_sink.h"

// The escape parser of every text output: a state machine fed the server's
// text in pieces of any size, split anywhere.  Shown bytes go to the sink in
// runs of at most 256 bytes; escape sequences are cut out and reported.  Its
// state persists between calls; the text it collects does not (each call
// reports what it collected before it returns).  Main thread only.
class xirr_ansi_parser {
public:
    enum class state {
        text,              // between sequences
        escape,            // after ESC
        control_sequence,  // after ESC [, collecting digits
    };

    explicit xirr_ansi_parser(xirr_ansi_parser_sink &sink) : sink_(sink) {}
    xirr_ansi_parser(const xirr_ansi_parser &) = delete;
    xirr_ansi_parser &operator=(const xirr_ansi_parser &) = delete;

    // Parses length bytes (nothing for null or a length of 0 or less).
    void feed(const char *data, int length);
    state current_state() const { return state_; }

    // Text runs are cut at this many bytes.
    static const int text_buffer_size = 256;

private:
    void flush_text(char *buffer, int *length);
    void text_control_byte(unsigned char b, char *buffer, int *n);
    void escape_byte(unsigned char b);
    void control_sequence_byte(unsigned char b);

    xirr_ansi_parser_sink &sink_;
    state state_ = state::text;
    uint32_t escape_value_ = 0;  // digits accumulated in base 16
};

#endif

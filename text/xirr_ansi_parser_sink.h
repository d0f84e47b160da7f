#ifndef SKIFF_TEXT_XIRR_ANSI_PARSER_SINK_H
#define SKIFF_TEXT_XIRR_ANSI_PARSER_SINK_H

#include <cstddef>

// What the ANSI parser reports, in stream order.  Main thread only (the
// parser's thread).
class xirr_ansi_parser_sink {
public:
    virtual ~xirr_ansi_parser_sink() = default;
    // A run of at most 256 shown bytes (no zero byte); a run that ends a
    // line ends with its newline.
    virtual void ansi_text(const char *text, size_t n) = 0;
    // A line ended: the run with its newline has just been reported.
    virtual void ansi_line_end() = 0;
    // A control sequence ESC [ digits final: the digits read in base 16 (so
    // "31" gives 0x31) and the final byte, which may be any byte but a
    // digit (";" included: a sequence has one parameter).
    virtual void ansi_control_sequence(int value, int final_byte) = 0;
    // ESC followed by a byte other than "[".
    virtual void ansi_single_escape(unsigned char byte) = 0;
};

#endif

#ifndef SKIFF_SPEECH_CHANNEL_LINE_READER_H
#define SKIFF_SPEECH_CHANNEL_LINE_READER_H

#include <functional>
#include <string>

#include "text/xirr_ansi_parser.h"

// Turns the bytes diverted to a channel into lines of plain text: escape
// sequences are cut out by the same parser the displays use, lines end at
// "\n", and a partial line waits for the rest in any later call.  Each
// completed line goes to the callback, without its newline.  Main thread
// only.
class channel_line_reader : private xirr_ansi_parser_sink {
public:
    explicit channel_line_reader(std::function<void(const char *)> on_line)
        : on_line_(std::move(on_line)), parser_(*this)
    {
    }

    void feed(const char *data, int length) { parser_.feed(data, length); }
    // The waiting partial line, if any, as a line of its own.
    void flush();

private:
    void ansi_text(const char *text, size_t n) override;
    void ansi_line_end() override {}
    void ansi_control_sequence(int value, int final_byte) override {}
    void ansi_single_escape(unsigned char byte) override {}

    std::function<void(const char *)> on_line_;
    xirr_ansi_parser parser_;
    std::string partial_;
};

#endif

#ifndef SKIFF_APP_MAIN_OUTPUT_ADAPTER_H
#define SKIFF_APP_MAIN_OUTPUT_ADAPTER_H

#include <functional>
#include <utility>

#include "ports/main_output_port.h"

class tagged_stream_parser;
class xirr_ansi_display_core;

// The main output port over the main window's display: the one place
// that turns the port's operations into the display's.  The parser, when
// given, returns to its text state with every client message.  Main
// thread only.
class main_output_adapter : public main_output_port {
public:
    main_output_adapter(xirr_ansi_display_core &display, tagged_stream_parser *parser)
        : display_(display), parser_(parser)
    {
    }

    void begin_message() override;
    void print(const char *text) override;
    void apply_sgr(int attribute, int color) override;
    void reset_attributes() override;
    void refresh() override;
    void unlock() override;

    // Told true at begin_message and false at refresh: the lines between
    // are the client's own message (speech says them first).
    void set_message_listener(std::function<void(bool)> listener) { message_listener_ = std::move(listener); }

private:
    std::function<void(bool)> message_listener_;
    xirr_ansi_display_core &display_;
    tagged_stream_parser *parser_;
};

#endif

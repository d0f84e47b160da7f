/*
 * Forwards each main output port call to the display; around a client message it also returns the
 * parser to its text state and tells the listener true after the opening newline and false after
 * the refresh.
 */
#include "app/main_output_adapter.h"

#include "protocol/tagged_stream_parser.h"
#include "text/xirr_ansi_display_core.h"

void main_output_adapter::begin_message()
{
    display_.unlock_scrollback();
    display_.reset_attributes();
    display_.show_text("\n");
    if (parser_)
        parser_->reset();
    // After the newline: a server line it completed is not the message.
    if (message_listener_)
        message_listener_(true);
}

void main_output_adapter::print(const char *text)
{
    // A null text is shown as nothing rather than passed to the display.
    display_.show_text(text ? text : "");
}

void main_output_adapter::apply_sgr(int attribute, int color)
{
    display_.apply_sgr_codes(attribute, color);
}

void main_output_adapter::reset_attributes()
{
    display_.reset_attributes();
}

void main_output_adapter::refresh()
{
    display_.refresh_text();
    if (message_listener_)
        message_listener_(false);
}

void main_output_adapter::unlock()
{
    display_.unlock_scrollback();
}

#ifndef SKIFF_PROTOCOL_TAGGED_STREAM_SINK_H
#define SKIFF_PROTOCOL_TAGGED_STREAM_SINK_H

#include "ports/normal_input_request.h"
#include "ports/record_sink.h"

// Where the tagged-stream parser delivers what it finds, in arrival order.
// The session core (game_session) implements it.  Main thread only.
class tagged_stream_sink : public record_sink, public normal_input_request {
public:
    virtual ~tagged_stream_sink() = default;

    // Around every chunk given to process_socket_data, so displays that got
    // text are refreshed once per chunk.
    virtual void begin_chunk() {}
    virtual void end_chunk() {}

    // Plain text (with ANSI sequences), 1..2560 bytes, not terminated.
    virtual void text_run(const char *data, int length) = 0;
    // Complete records go to process_tagged_data (record_sink).
    // BEL: ring at once, even before the text in front of it is shown.
    virtual void ring_bell() = 0;
    // Telnet DONT ECHO: hidden input on (DO ECHO is set_normal_input).
    virtual void set_hidden_input() = 0;
};

#endif

#ifndef SKIFF_PROTOCOL_GAME_SESSION_H
#define SKIFF_PROTOCOL_GAME_SESSION_H

#include "ports/client_events.h"
#include "ports/record_registry.h"
#include "protocol/tagged_stream_parser.h"
#include "protocol/tagged_stream_sink.h"
#include "protocol/text_run_router.h"

class SkiffConfig;
class main_output_port;
class xirr_tag_host;

// The toolkit-free core of the game session: the tagged-stream parser, the
// text-run router, the record registry and the upward events, joined so
// that server text runs parser -> router -> display and records parser ->
// dispatch -> the handlers registered for them, and the frame sees neither.
// BEL and the telnet echo switches go out as client_events.  The frame
// owns one, points the router at the displays and hands it the main
// output.  Main thread only.
class game_session : public tagged_stream_sink {
public:
    // host: what login, dirs, event and the popup diversion records do;
    // config: the router's options (may be null).
    game_session(xirr_tag_host &host, SkiffConfig *config);
    game_session(const game_session &) = delete;
    game_session &operator=(const game_session &) = delete;

    // Where the dispatcher's own messages go; records are dropped (with the
    // "no handler" warning path untouched) until it is set.
    void set_main_output(main_output_port *output) { output_ = output; }

    tagged_stream_parser &parser() { return parser_; }
    text_run_router &router() { return router_; }
    record_registry &records() { return records_; }
    client_events &events() { return events_; }

    // tagged_stream_sink
    void text_run(const char *data, int length) override;
    void process_tagged_data(const char *name, const char *payload, int length) override;
    void ring_bell() override;
    void set_hidden_input() override;
    void set_normal_input() override;

private:
    xirr_tag_host &host_;
    main_output_port *output_ = nullptr;
    // Declared before the parser and router, which may hold subscriptions.
    record_registry records_;
    client_events events_;
    text_run_router router_;
    tagged_stream_parser parser_;
};

#endif

#include "protocol/game_session.h"

#include "protocol/xirr_tag_dispatch.h"

game_session::game_session(xirr_tag_host &host, SkiffConfig *config)
    : host_(host), router_(config, nullptr, nullptr), parser_(this)
{
    router_.handle_records(records_);
}

void game_session::text_run(const char *data, int length)
{
    router_.route(data, length);
}

void game_session::process_tagged_data(const char *name, const char *payload, int length)
{
    if (output_)
        dispatch_tagged_data(host_, records_, *output_, name, payload, length);
}

void game_session::ring_bell()
{
    events_.publish(client_event::bell);
}

void game_session::set_hidden_input()
{
    events_.publish(client_event::hidden_input);
}

void game_session::set_normal_input()
{
    events_.publish(client_event::normal_input);
}

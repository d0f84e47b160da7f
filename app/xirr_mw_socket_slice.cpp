// Reading the game socket in slices: a slice that runs out of time with
// data still waiting asks for the next one from the idle event.  wxGTK
// sends idle events from a low-priority source and stops sending them as
// soon as input, a redraw or a timer is ready, so typing, painting, the tick
// and //quit are served between slices while a flood still reads at full
// speed.  (A queued call would not do: wx runs newly queued calls in the
// same pass, so a call that queues itself never lets the toolkit in.)
#include <wx/app.h>
#include <wx/event.h>

#include "app/xirr_mw.h"

#include "protocol/text_run_router.h"
#include "protocol/xirr_game_connection.h"

void xirr_mw::run_socket_slice()
{
    // Displays that got text are refreshed once for all the chunks of a slice.
    router_->begin_chunk();
    socket_slice_wanted_ = connection_->socket_handler();
    router_->end_chunk();
    if (socket_slice_wanted_)
        wxWakeUpIdle();
}

void xirr_mw::on_idle_socket_slice(wxIdleEvent &event)
{
    event.Skip();
    if (!socket_slice_wanted_ || !constructed_)
        return;
    run_socket_slice();
    if (socket_slice_wanted_)
        event.RequestMore();
}

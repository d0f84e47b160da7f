/*
 * Counts down a requested shutdown. request arms the countdown at 10, and each step lowers it by
 * one: at 1 the step asks for a normal close, and at 0 it forces the exit.
 */
#include "app/xirr_exit_countdown.h"

#include "support/debug_log.h"

void xirr_exit_countdown::request()
{
    if (debug_level >= log_warnings)
        debug_log("xirr_mw system_shutdown_handler.\n");
    value_ = 10;
}

xirr_exit_countdown::step_result xirr_exit_countdown::step()
{
    // Before any request, and after the forced exit, each step returns nothing.
    if (value_ <= 0)
        return nothing;
    value_--;
    if (value_ == 0) {
        if (debug_level >= log_warnings)
            debug_log("xirr_mw::shutdown - exit forced.\n");
        return exit_forced;
    }
    // Starting from 10, the ninth step returns close_now and the tenth returns exit_forced.
    if (value_ == 1) {
        if (debug_level >= log_warnings)
            debug_log("xirr_mw::shutdown - requested exit\n");
        return close_now;
    }
    return nothing;
}

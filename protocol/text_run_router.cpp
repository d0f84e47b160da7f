/*
 * Sends each text run of a chunk to the channel window, the main output or a popup, and brackets
 * every chunk so each display that received text is redrawn once. begin_chunk clears the new-data
 * flags on the main output, on a separate output target and on the channels; route writes, which
 * sets those flags; end_chunk refreshes only the displays whose flag is set. The "chdiv" and
 * "chudiv" records switch channel_divert, which picks route's path.
 */
#include "protocol/text_run_router.h"

#include "config/skiff_config.h"

text_run_router::text_run_router(SkiffConfig *config, text_run_display *main_output,
                                 channel_text_output *channels)
    : config_(config), main_output_(main_output), channels_(channels)
{
}

void text_run_router::begin_chunk()
{
    if (main_output_)
        main_output_->clear_new_data();
    if (output_target_ && output_target_ != main_output_)
        output_target_->clear_new_data();
    if (channels_)
        channels_->clear_channel_new_data();
}

void text_run_router::route(const char *data, int length)
{
    // Outside a channel divert, text goes to exactly one display: the output target, or the main
    // output when no target is set.
    if (!channel_divert) {
        if (text_run_display *target = output_target())
            target->write_ansi_data(data, length);
        return;
    }
    if (channels_)
        channels_->display_socket_data(data, length);
    // With no config, a disabled channel window or duplication turned on, channel text also
    // reaches the main output; with the window enabled and duplication off, it goes to the
    // channels alone.
    bool also_main = !config_ || !config_->get_channel_window_enable() ||
                     config_->get_channel_window_dupe();
    if (also_main && main_output_)
        main_output_->write_ansi_data(data, length);
}

void text_run_router::end_chunk()
{
    if (main_output_ && main_output_->has_new_data())
        main_output_->refresh_text();
    // A popup that stays the target across chunks ("append") shows its
    // text as it comes.
    if (output_target_ && output_target_ != main_output_ && output_target_->has_new_data())
        output_target_->refresh_text();
    if (channels_)
        channels_->refresh_channels_with_new_data();
}

void text_run_router::handle_records(record_registry &records)
{
    // Returning false without a channel window leaves the record untaken, so the dispatcher logs
    // it as unhandled.
    records_.push_back(records.add("chdiv", [this](const tagged_record &r) {
        if (!channels_)
            return false;
        channels_->divert_to_channel(r.payload);
        channel_divert = true;
        return true;
    }));
    records_.push_back(records.add("chudiv", [this](const tagged_record &) {
        if (!channels_)
            return false;
        channels_->clear_divert_channel();
        channel_divert = false;
        return true;
    }));
}

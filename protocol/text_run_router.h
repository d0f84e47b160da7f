#ifndef SKIFF_PROTOCOL_TEXT_RUN_ROUTER_H
#define SKIFF_PROTOCOL_TEXT_RUN_ROUTER_H

#include <vector>

#include "ports/channel_text_output.h"
#include "ports/record_registry.h"
#include "ports/text_run_display.h"

class SkiffConfig;

// Sends each text run where it belongs: to the channel window while a
// channel divert is on (and also to the main output when the channel window
// is off or duplicates channel text), else to the output target (the main
// output or a popup display chosen by "divert"/"append").  Around each chunk
// it clears the new-data flags and then refreshes each display that got
// text, so a display is redrawn once per chunk.  Main thread only.
class text_run_router {
public:
    // Options are read from config; any pointer may be null.
    text_run_router(SkiffConfig *config, text_run_display *main_output,
                    channel_text_output *channels);

    void begin_chunk();
    void route(const char *data, int length);
    void end_chunk();

    // The display that receives text outside a channel divert; null means
    // the main output.
    void set_output_target(text_run_display *target) { output_target_ = target; }
    text_run_display *output_target() const { return output_target_ ? output_target_ : main_output_; }
    void set_main_output(text_run_display *main_output) { main_output_ = main_output; }
    void set_channels(channel_text_output *channels) { channels_ = channels; }

    // Set by "chdiv", cleared by "chudiv".
    bool channel_divert = false;

    // Registers "chdiv" and "chudiv" with records until the router goes;
    // without a channel window they are not taken.
    void handle_records(record_registry &records);

private:
    SkiffConfig *config_;
    text_run_display *main_output_;
    channel_text_output *channels_;
    text_run_display *output_target_ = nullptr;
    std::vector<record_registry::subscription> records_;
};

#endif

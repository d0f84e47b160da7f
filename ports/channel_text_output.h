#ifndef SKIFF_PORTS_CHANNEL_TEXT_OUTPUT_H
#define SKIFF_PORTS_CHANNEL_TEXT_OUTPUT_H

// What the tabbed channel window offers to the routing of text runs.
// Main thread only.
class channel_text_output {
public:
    virtual ~channel_text_output() = default;
    // Text for the divert channel (and the "(all)" channel).
    virtual void display_socket_data(const char *data, int length) = 0;
    virtual void clear_channel_new_data() = 0;
    virtual void refresh_channels_with_new_data() = 0;
    // "chdiv": makes sure "(all)" exists, finds or makes the named channel
    // and sends diverted text there.
    virtual void divert_to_channel(const char *name) = 0;
    // "chudiv": ends the divert.
    virtual void clear_divert_channel() = 0;
};

#endif

#ifndef SKIFF_PORTS_RECORD_SINK_H
#define SKIFF_PORTS_RECORD_SINK_H

// Takes one complete tagged record, from the stream parser or typed as a
// debugging command.  Main thread only.
class record_sink {
public:
    virtual ~record_sink() = default;

    // name (0..63 characters) and payload (0..14999 bytes, no ';' and no
    // CR), both zero-terminated; "" and 0 for a text tag.
    virtual void process_tagged_data(const char *name, const char *payload, int length) = 0;
};

#endif

#ifndef SKIFF_PORTS_TEXT_RUN_DISPLAY_H
#define SKIFF_PORTS_TEXT_RUN_DISPLAY_H

// What a text output display (main output or a popup's display) offers to
// the routing of text runs.  Main thread only.
class text_run_display {
public:
    virtual ~text_run_display() = default;
    virtual void write_ansi_data(const char *data, int length) = 0;
    virtual void clear_new_data() = 0;
    virtual bool has_new_data() const = 0;
    virtual void refresh_text() = 0;
};

#endif

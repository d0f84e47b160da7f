#ifndef SKIFF_PORTS_NORMAL_INPUT_REQUEST_H
#define SKIFF_PORTS_NORMAL_INPUT_REQUEST_H

// Asks the input line to show what is typed again and to keep it in the
// history (telnet DO ECHO, and the login record).  Main thread only.
class normal_input_request {
public:
    virtual ~normal_input_request() = default;

    virtual void set_normal_input() = 0;
};

#endif

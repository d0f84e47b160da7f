#ifndef SKIFF_INPUT_BUTTON_BAR_LINKS_H
#define SKIFF_INPUT_BUTTON_BAR_LINKS_H

#include "input/xirr_input_host.h"
#include "ports/main_output_port.h"

struct draw_context;

// What the button bars reach, given to every bar and button at
// construction: the host for commands, the login state and the keyboard
// focus, the main output, which shows its newest text after every click,
// and the drawing context the buttons draw with.  All outlive the bars.
struct button_bar_links {
    xirr_input_host &host;
    main_output_port &output;
    const draw_context &looks;
};

// What every bar button does after its own action: the keyboard focus goes
// back to the input line and the main output shows its newest text.
void finish_button_click(const button_bar_links &links);

#endif

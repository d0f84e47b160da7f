#ifndef SKIFF_INPUT_BUTTON_BAR_LINKS_H
#define SKIFF_INPUT_BUTTON_BAR_LINKS_H

#include "input/xirr_input_host.h"
#include "ports/main_output_port.h"

// What the button bars reach, given to every bar and button at
// construction: the host for commands, the login state and the keyboard
// focus, and the main output, which shows its newest text after every
// click.  Both outlive the bars.
struct button_bar_links {
    xirr_input_host &host;
    main_output_port &output;
};

// What every bar button does after its own action: the keyboard focus goes
// back to the input line and the main output shows its newest text.
void finish_button_click(const button_bar_links &links);

#endif

/*
 * blink maps each blink_target to that panel's own flash call and skips any panel pointer left
 * null. The automap flashes through frame_automap's display. Unlike the automap's "flash" command,
 * this path does not turn a hidden map on first.
 */
#include "app/frame_blinks.h"

#include <wx/window.h>

#include "app/frame_automap.h"
#include "input/xirr_hint_buttons.h"
#include "input/xirr_input_window.h"
#include "panels/xirr_automap_display.h"
#include "panels/xirr_popup_manager.h"
#include "panels/xirr_status_display.h"
#include "text/xirr_main_window.h"

void frame_blinks::blink(blink_target target)
{
    switch (target) {
    case blink_target::hint_buttons:
        if (panels_.hint_buttons)
            panels_.hint_buttons->flash_hints();
        break;
    case blink_target::main_window:
        if (panels_.main_output)
            panels_.main_output->flash_border();
        break;
    case blink_target::input_window:
        if (panels_.input_window)
            panels_.input_window->flash_input();
        break;
    case blink_target::automap:
        if (panels_.automap)
            panels_.automap->display()->flash();
        break;
    case blink_target::status_display:
        if (panels_.status_display)
            panels_.status_display->flash();
        break;
    case blink_target::popup_buttons:
        if (panels_.popup_manager)
            panels_.popup_manager->flash_buttons();
        break;
    }
}

/*
 * Command buttons hand their stored command line to the host when clicked. Every click, even on a
 * disabled button, then returns focus to the main window and unlocks the output through
 * finish_button_click, which the function-key buttons share.
 */
#include "input/xirr_command_button.h"

#include <wx/event.h>

#include <cstring>

void finish_button_click(const button_bar_links &links)
{
    links.host.transfer_focus_main();
    links.output.unlock();
}

xirr_command_button::xirr_command_button(wxWindow *parent, wxWindowID id, const button_bar_links &links)
    : xirr_button(parent, id, links.looks), links_(links)
{
    command[0] = 0;
    model.state.set_button_state(button_disabled);
    Bind(wxEVT_BUTTON, &xirr_command_button::on_click, this);
}

void xirr_command_button::setup_command_button(const char *label_text, const char *command_text,
                                               int enabled)
{
    set_label(label_text);
    if (!command_text)
        command_text = "";
    // strnlen stops at max_command, so a longer command is cut to 400 bytes and the terminator
    // still fits the 401-byte array.
    size_t n = strnlen(command_text, max_command);
    std::memcpy(command, command_text, n);
    command[n] = 0;
    set_enabled(enabled == 1);
}

void xirr_command_button::on_click(wxCommandEvent &event)
{
    if (get_button_state() != button_disabled) {
        // The command may reshape the bars while it runs ("connect" clears
        // the hint column, which empties this button's command).
        char line[max_command + 1];
        // The copy covers all 401 bytes, so the terminator comes along whatever the length.
        std::memcpy(line, command, sizeof line);
        links_.host.process_command_line(line, true);
    }
    finish_button_click(links_);
}

/*
 * Makes each popup's view as a real button and window on the owner frame, reporting to this
 * manager and picking text through picks_.
 */
#include "panels/xirr_popup_manager.h"

#include <wx/window.h>

#include "panels/xirr_popup_button.h"
#include "panels/xirr_popup_window.h"
#include "text/xirr_ansi_display.h"

popup_view *xirr_popup_manager::make_popup_view(const window_create_record &record)
{
    // With no owner frame nothing can be made, and create_window then gives up.
    if (!owner)
        return nullptr;
    auto *button = new xirr_popup_button(owner, *this, record, display_font(), looks_, text_, &focus_);
    if (button->target_window())
        button->target_window()->display()->set_pick_handler(&picks_);
    return button;
}

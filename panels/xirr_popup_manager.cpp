#include "panels/xirr_popup_manager.h"

#include <wx/window.h>

#include "panels/xirr_popup_button.h"

popup_view *xirr_popup_manager::make_popup_view(const window_create_record &record)
{
    if (!owner)
        return nullptr;
    return new xirr_popup_button(owner, *this, record, display_font());
}

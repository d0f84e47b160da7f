#ifndef SKIFF_PANELS_XIRR_POPUP_MANAGER_H
#define SKIFF_PANELS_XIRR_POPUP_MANAGER_H

#include "panels/xirr_popup_host.h"
#include "panels/xirr_popup_manager_core.h"

struct draw_context;
struct text_context;

// The popup bar of the main frame with real windows: each popup is an
// xirr_popup_button on the main frame owning an xirr_popup_window that is
// a child of the main frame.  Delete it before the main frame goes.  The
// buttons draw with looks, the windows' text with text; both outlive the
// manager.  GUI thread only.
class xirr_popup_manager : public xirr_popup_manager_core {
public:
    xirr_popup_manager(wxWindow *owner, const xirr_popup_host &host, SkiffConfig &config, const draw_context &looks,
                       const text_context &text)
        : xirr_popup_manager_core(owner, host, config), picks_(host.frame), looks_(looks), text_(text),
          focus_(host.focus)
    {
    }

protected:
    popup_view *make_popup_view(const window_create_record &record) override;

private:
    // A popup's text is selected and its links clicked as in the main
    // output: the selection goes to the primary selection, links to the
    // browser, both through the host.
    xirr_text_pick_handler &picks_;
    const draw_context &looks_;
    const text_context &text_;
    // Where a popup's display hands the keyboard focus.
    xirr_focus_hand_off &focus_;
};

#endif

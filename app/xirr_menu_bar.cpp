/*
 * Builds the frame's wxWidgets menu bar from the static rows of xirr_menu_model and keeps it in
 * step afterwards as the model's mark sink. The constructor walks the rows once, nesting submenus
 * on a stack, and appends the "&Vote" menu last when there are vote entries. It then hands the bar
 * to the frame, copies the model's current marks and enabled states, and only then registers
 * itself with the model. After that the model drives set_checked and set_enabled, while the
 * "&Vote" and "&Popups" menus are looked up by title and rebuilt whole.
 */
#include "app/xirr_menu_bar.h"

#include <wx/frame.h>
#include <wx/menu.h>

namespace {

const char vote_title[] = "&Vote";
const char popups_title[] = "&Popups";

// Labels are converted byte for byte as ISO 8859-1, and a null pointer gives an empty label.
wxString text(const char *bytes)
{
    return wxString(bytes ? bytes : "", wxConvISO8859_1);
}

// Appends one entry row; menu, submenu and end rows are handled by the constructor and would add
// nothing here through the default case.
void add_row(wxMenu *menu, const menu_row &row)
{
    switch (row.kind) {
    case menu_row_kind::command:
        menu->Append(row.id, text(row.label));
        break;
    case menu_row_kind::check:
        menu->AppendCheckItem(row.id, text(row.label));
        break;
    case menu_row_kind::radio:
        menu->AppendRadioItem(row.id, text(row.label));
        break;
    case menu_row_kind::separator:
        menu->AppendSeparator();
        break;
    default:
        break;
    }
}

}  // namespace

xirr_menu_bar::xirr_menu_bar(wxFrame &frame, xirr_menu_model &model, const std::vector<vote_menu_item> &votes,
                             bool reminders_on)
    : frame_(frame), model_(model)
{
    bar_ = new wxMenuBar;
    wxMenu *top = nullptr;
    std::vector<std::pair<wxMenu *, wxString>> open;  // submenus being filled
    for (const menu_row &row : xirr_menu_model::rows()) {
        // Entries go into the innermost open submenu, or else into the latest top-level menu.
        wxMenu *current = open.empty() ? top : open.back().first;
        switch (row.kind) {
        case menu_row_kind::menu:
            top = new wxMenu;
            bar_->Append(top, text(row.label));
            break;
        case menu_row_kind::submenu:
            // A submenu is attached only when its end row arrives, so its title waits with it on
            // the stack.
            open.push_back({new wxMenu, text(row.label)});
            break;
        case menu_row_kind::end: {
            // The finished submenu goes into whatever encloses it: the next open submenu, or the
            // top-level menu when none is left, e.g. "Group Display" ends inside "&Preferences".
            std::pair<wxMenu *, wxString> done = open.back();
            open.pop_back();
            (open.empty() ? top : open.back().first)->AppendSubMenu(done.first, done.second);
            break;
        }
        default:
            add_row(current, row);
        }
    }
    // The vote menu follows every model menu, so it is the bar's last menu; with no vote entries
    // there is none.
    if (wxMenu *votes_menu = build_vote_menu(votes, reminders_on))
        bar_->Append(votes_menu, vote_title);
    frame_.SetMenuBar(bar_);
    // set_checked skips radio rows reported unchecked, so each radio group ends with only the
    // model's marked entry checked.
    for (const menu_row &row : xirr_menu_model::rows())
        if (row.kind == menu_row_kind::check || row.kind == menu_row_kind::radio)
            set_checked(row.id, model_.checked(row.id));
    // xirr_menu_model::enabled is false only for the map size entries and the trust entry, so only
    // these are set here.
    for (int id = menu_id::big_map; id <= menu_id::decrease_map; id++)
        set_enabled(id, model_.enabled(id));
    set_enabled(menu_id::trust_certificate, model_.enabled(menu_id::trust_certificate));
    // Registered last, so no model change reaches the bar before its entries exist.
    model_.set_sink(this);
}

xirr_menu_bar::~xirr_menu_bar()
{
    // Clearing the sink stops the model from calling into a destroyed bar.
    model_.set_sink(nullptr);
}

wxMenu *xirr_menu_bar::build_vote_menu(const std::vector<vote_menu_item> &votes, bool reminders_on)
{
    // Null means "no vote menu" to both callers.
    if (votes.empty())
        return nullptr;
    wxMenu *menu = new wxMenu;
    menu->Append(menu_id::vote_for_all, "Vote For All");
    menu->AppendSeparator();
    for (const vote_menu_item &item : votes)
        menu->Append(item.id, text(item.label.c_str()));
    menu->AppendSeparator();
    menu->AppendCheckItem(menu_id::voting_reminders, "Enable Voting Reminders");
    menu->Check(menu_id::voting_reminders, reminders_on);
    return menu;
}

int xirr_menu_bar::vote_menu_position() const
{
    return bar_->FindMenu(vote_title);
}

bool xirr_menu_bar::has_vote_menu() const
{
    return vote_menu_position() != wxNOT_FOUND;
}

void xirr_menu_bar::replace_vote_menu(const std::vector<vote_menu_item> &votes, bool reminders_on)
{
    int at = vote_menu_position();
    if (at == wxNOT_FOUND)
        return;
    // Remove detaches the old menu and returns it, so it is deleted here; with an empty list
    // nothing is reinserted, and later calls then find no "&Vote" menu and do nothing.
    delete bar_->Remove(at);
    if (wxMenu *menu = build_vote_menu(votes, reminders_on))
        bar_->Insert(at, menu, vote_title);
}

wxMenu *xirr_menu_bar::popups_menu() const
{
    int at = bar_->FindMenu(popups_title);
    return at == wxNOT_FOUND ? nullptr : bar_->GetMenu(at);
}

void xirr_menu_bar::set_popup_entries(const std::vector<popup_entry> &entries)
{
    wxMenu *menu = popups_menu();
    if (!menu)
        return;
    // Items, separators included, are destroyed from the front until the menu is empty.
    while (menu->GetMenuItemCount() > 0)
        menu->Destroy(menu->FindItemByPosition(0));
    if (entries.empty()) {
        menu->Append(menu_id::popups_not_connected, "Not Connected");
        return;
    }
    for (const popup_entry &e : entries) {
        // A separator sets popup_extra apart from the entries before it but never leads the menu.
        if (e.id == menu_id::popup_extra && menu->GetMenuItemCount() > 0)
            menu->AppendSeparator();
        if (e.checkable) {
            menu->AppendCheckItem(e.id, text(e.label.c_str()));
            menu->Check(e.id, e.checked);
        } else {
            menu->Append(e.id, text(e.label.c_str()));
        }
    }
}

void xirr_menu_bar::set_checked(int id, bool checked)
{
    wxMenuItem *item = bar_->FindItem(id);
    if (!item || !item->IsCheckable())
        return;
    // A radio entry is unmarked by marking another of its group.
    if (item->GetKind() == wxITEM_RADIO && !checked)
        return;
    if (item->IsChecked() != checked)
        item->Check(checked);
}

void xirr_menu_bar::set_enabled(int id, bool enabled)
{
    if (wxMenuItem *item = bar_->FindItem(id))
        item->Enable(enabled);
}

/*
 * Builds and runs the tabbed channel window. The model holds the channel entries, the page and the
 * current choice; this class makes each entry's tab and display, pushes the font, pick handler,
 * options and line limit to every display, and routes diverted socket text. Every change to the
 * model is followed by show_children, which picks the current channel and shows only the views on
 * the shown page; changes that alter the tabs also call layout first. Tabs and page squares call
 * back through on_tab_press and on_page_button_press.
 */
#include "text/xirr_channel_window.h"

#include <wx/string.h>
#include <wx/window.h>

#include <cstdio>
#include <cstring>

#include "draw/draw_context.h"
#include "draw/xirr_glyph_font.h"
#include "support/debug_log.h"
#include "text/xirr_channel_button.h"
#include "text/xirr_channel_display.h"
#include "text/xirr_channel_paging_button.h"

namespace {

wxString latin1(const char *text)
{
    // ISO-8859-1 maps each byte to one character, so channel names with bytes above 127 still
    // convert.
    return wxString(text, wxConvISO8859_1);
}

const char *const no_channel_tip =
    "There are no channels to display yet. When there are,\n"
    "use the buttons here to switch between channels.";
const char *const blank_tip =
    "There are no channels to display yet. When\n"
    "there are, they will be displayed here.";

} // namespace

xirr_channel_window::xirr_channel_window(wxWindow *owner, const draw_context &looks, const text_context &text,
                                         xirr_focus_hand_off *hand_off)
    : xirr_transparent_window(owner), looks_(looks), text_(text), hand_off_(hand_off), font_(text.main_font)
{
    // Views stay hidden until the owner sets visible; each show_children(visible != 0) call below
    // reads it.
    visible = 0;
    // The window's own square keeps a null owner, which is how on_page_button_press tells it from
    // a channel's square.
    page_button_ = new xirr_channel_paging_button(owner, this, looks_);
    page_button_->set_toggle_mode(true);
    // Starting look only; switch_page sets it from the page after that.
    page_button_->set_button_state(tab_look_new_text);
    page_button_->rebuild_images();

    // A null owner makes a press on the placeholder do nothing but the sound.
    placeholder_ = new xirr_channel_button(owner, nullptr, looks_);
    placeholder_->set_current(true);
    // With its square hidden, label_width gives the placeholder's label the full tab width.
    placeholder_->get_page_button()->Hide();
    placeholder_->set_label("(no channel)");
    placeholder_->SetToolTip(no_channel_tip);

    // The blank display is not a model entry, so feed never writes to it; it only takes the shared
    // settings.
    blank_ = new xirr_ansi_display(owner, wxID_ANY, text_, hand_off_);
    blank_->SetName("Blank Channel Tab");
    blank_->show_text(" \n(Tabbed channel window - messages from other players will appear here.)\n");
    blank_->SetToolTip(blank_tip);
    // visible is 0 here, so this hides every view.
    show_children(false);
}

xirr_channel_window::~xirr_channel_window()
{
    // Each display is deleted before the tab it refers to, in the same order as clear_channels.
    for (const auto &e : model_.channels()) {
        delete e->display;
        delete e->tab;
    }
    model_.clear();
    delete blank_;
    delete placeholder_;
    delete page_button_;
}

// ------------------------------------------------------------ channels

void xirr_channel_window::divert_to_channel(const char *name)
{
    // When name is all_channel_name both pointers end on one entry, a case display_socket_data
    // checks so that text is not written twice.
    model_.all_channel = find_or_create(all_channel_name);
    model_.divert_channel = find_or_create(name);
}

void xirr_channel_window::clear_divert_channel()
{
    // Clearing with no divert set only logs; nothing changes.
    if (!model_.divert_channel) {
        if (debug_level >= log_errors)
            debug_log("Error in xirr_channel_window::clear_divert_channel(), null divert channel?\n");
        return;
    }
    model_.divert_channel = nullptr;
}

xirr_channel_entry *xirr_channel_window::find_or_create(const char *name)
{
    // An existing name returns without any layout; a new one also gets its views, a layout for the
    // new tab count, and the show state.
    xirr_channel_entry *entry = model_.find(name);
    if (entry)
        return entry;
    entry = model_.insert(name);
    create_views(entry);
    layout();
    show_children(visible != 0);
    return entry;
}

void xirr_channel_window::create_views(xirr_channel_entry *entry)
{
    // Tab and display are children of the owner, not of this window, and stay hidden until
    // show_children picks them.
    auto *tab = new xirr_channel_button(owner, this, looks_);
    tab->Hide();
    tab->set_label(entry->name);
    tab->get_page_button()->owner = entry;
    // The display keeps the tab so that its repaint can cut the frame under it.
    auto *display = new xirr_channel_display(owner, tab, text_, hand_off_);
    display->SetName(latin1(entry->name));
    display->Hide();
    // A null font_ leaves the display with the font it was built with.
    if (font_)
        display->set_display_font(font_);
    display->set_pick_handler(picks_);
    display->set_options(options_);
    display->set_line_limit(line_limit_);
    entry->tab = tab;
    entry->display = display;

    // snprintf cuts a long channel name so the tip fits the 128 bytes.
    char tip[128];
    if (std::strcmp(entry->name, all_channel_name) == 0) {
        std::snprintf(tip, sizeof tip, "Display of all channels combined.");
        display->show_text(" \nTabbed display for all channels combined.\n");
    } else {
        std::snprintf(tip, sizeof tip, "Tabbed display for channel '%s'.", entry->name);
        display->show_text(" \nTabbed display for channel '");
        display->show_text(entry->name);
        display->show_text("'\n");
    }
    tab->SetToolTip(latin1(tip));
    display->SetToolTip(latin1(tip));
}

void xirr_channel_window::display_socket_data(const char *data, int length)
{
    if (!model_.divert_channel || !model_.all_channel) {
        if (debug_level >= log_errors)
            debug_log("Error in xirr_channel_window::display_socket_data(), null divert channel?\n");
        return;
    }
    feed(model_.divert_channel, data, length);
    // A divert to "(all)" itself must not show its text twice.
    if (model_.all_channel != model_.divert_channel)
        feed(model_.all_channel, data, length);
}

void xirr_channel_window::feed(xirr_channel_entry *entry, const char *data, int length)
{
    if (entry->display)
        entry->display->write_ansi_data(data, length);
    // The tab lights only when bytes arrived and the model's note_text returns true for the entry.
    if (length > 0 && model_.note_text(entry) && entry->tab)
        entry->tab->set_new_text(true);
}

void xirr_channel_window::clear_channels()
{
    for (const auto &e : model_.channels()) {
        // The display points at its tab, so it goes first.
        delete e->display;
        delete e->tab;
    }
    model_.clear();
    show_children(visible != 0);
}

void xirr_channel_window::select_channel(const char *name)
{
    // show_children updates which display is shown and which tab is current after the model
    // changes.
    model_.select(name);
    show_children(visible != 0);
}

void xirr_channel_window::switch_page()
{
    // switch_page does no layout itself; on_page_button_press follows it with layout and
    // show_children.
    int page = model_.switch_page();
    page_button_->set_button_state(page == 1 ? tab_look_new_text : tab_look_current);
}

void xirr_channel_window::set_channel_font(const xirr_glyph_font *font)
{
    font_ = font;
    // A null font is stored, so displays made later keep their built-in font, while the existing
    // displays keep the font they have.
    if (!font)
        return;
    for (const auto &e : model_.channels())
        if (e->display)
            e->display->set_display_font(font);
    blank_->set_display_font(font);
}

void xirr_channel_window::set_pick_handler(xirr_text_pick_handler *handler)
{
    picks_ = handler;
    for (const auto &e : model_.channels())
        if (e->display)
            e->display->set_pick_handler(handler);
    blank_->set_pick_handler(handler);
}

void xirr_channel_window::set_line_limit(long lines)
{
    line_limit_ = lines;
    for (const auto &e : model_.channels())
        if (e->display)
            e->display->set_line_limit(lines);
    blank_->set_line_limit(lines);
}

// --------------------------------------------------- the display shown

xirr_ansi_display *xirr_channel_window::shown_display() const
{
    xirr_channel_entry *current = model_.current();
    // blank_ stands in while no channel is current, so the scroll and selection calls below still
    // reach a display.
    return current ? current->display : blank_;
}

int xirr_channel_window::is_current_following()
{
    xirr_ansi_display *d = shown_display();
    return d ? d->is_following() : 0;
}

void xirr_channel_window::unlock_current()
{
    if (xirr_ansi_display *d = shown_display())
        d->unlock_scrollback();
}

void xirr_channel_window::lock_current()
{
    if (xirr_ansi_display *d = shown_display())
        d->lock_scrollback();
}

void xirr_channel_window::clear_current_selection()
{
    if (xirr_ansi_display *d = shown_display())
        d->clear_selection();
}

void xirr_channel_window::clear_channel_new_data()
{
    for (const auto &e : model_.channels())
        if (e->display)
            e->display->clear_new_data();
}

void xirr_channel_window::refresh_channels_with_new_data()
{
    for (const auto &e : model_.channels())
        if (e->display && e->display->has_new_data())
            e->display->refresh_text();
}

// ------------------------------------------------------------ the group

void xirr_channel_window::show_children(bool show)
{
    // The current channel is settled first, so show_channel compares each entry with the new
    // choice.
    model_.choose_current();
    int page = model_.page();
    for (const auto &e : model_.channels())
        show_channel(e.get(), show, page);
    // The placeholder tab and the blank display appear only while the shown page has no channels.
    bool empty = model_.channels_on_page(page) == 0;
    placeholder_->Show(empty && show);
    blank_->Show(empty && show);
    page_button_->Show(show);
}

void xirr_channel_window::show_channel(xirr_channel_entry *e, bool show, int page_shown)
{
    if (!e->tab || !e->display)
        return;
    // Views on the other page are hidden whatever show is.
    if (e->page != page_shown) {
        e->tab->Show(false);
        e->display->Show(false);
        return;
    }
    bool current = e == model_.current();
    // Of the channels on the shown page, only the current one shows its display, but every one
    // shows its tab.
    e->display->Show(current && show);
    e->tab->set_current(current);
    e->tab->Show(show);
    // Repaints the tab so that the look set by set_current appears.
    e->tab->Refresh(false);
}

void xirr_channel_window::layout()
{
    int tw = 0, th = 0;
    // Tab sizes come from the extent of channel_tab_measure_text in the label font.
    glyph_text_extent(&looks_.labels(), channel_tab_measure_text, &tw, &th);
    int page = model_.page();
    for (const auto &e : model_.channels())
        if (e->display)
            e->display->refresh_all();
    channel_window_geometry g =
        compute_channel_geometry(x, y, width, height, tw, th, model_.channels_on_page(page));
    page_button_->place(g.page_button_x, g.page_button_y, g.page_button_size, g.page_button_size);
    placeholder_->place(g.placeholder_x, g.placeholder_y, g.tab_width, g.tab_height);
    blank_->place(g.display_x, g.display_y, g.display_width, g.display_height);
    // index counts only tabs on the shown page; with A and C on page 0 and B on page 1, showing
    // page 0 puts A in slot 0 and C in slot 1, and B's hidden tab keeps its old place.
    int index = 0;
    for (const auto &e : model_.channels()) {
        if (e->tab && e->page == page)
            e->tab->place(g.tab_x(index++), g.tab_y, g.tab_width, g.tab_height);
        // Every display, on either page, gets the same rectangle, since at most one is shown.
        if (e->display)
            e->display->place(g.display_x, g.display_y, g.display_width, g.display_height);
    }
}

void xirr_channel_window::restyle_buttons()
{
    for (const auto &e : model_.channels())
        if (e->tab)
            e->tab->rebuild_images();
    placeholder_->rebuild_images();
    page_button_->rebuild_images();
}

// ------------------------------------------------------------- clicks

void xirr_channel_window::on_tab_press(xirr_channel_button *tab)
{
    // Tabs made for another window are ignored.
    if (tab->get_owner() != this)
        return;
    for (const auto &e : model_.channels())
        if (e->tab == tab) {
            // The model's flag and the tab's look are both cleared before the channel becomes
            // current.
            model_.clear_new_text(e.get());
            tab->set_new_text(false);
            select_channel(e->name);
            return;
        }
}

void xirr_channel_window::on_page_button_press(xirr_channel_paging_button *button)
{
    // A channel's square moves that channel to the other page; the window's own square flips the
    // page; any other square returns without a layout.
    if (button->owner)
        model_.move_to_other_page(button->owner);
    else if (button == page_button_)
        switch_page();
    else
        return;
    // The number of tabs on each page may have changed, so the positions are worked out again
    // before showing.
    layout();
    show_children(visible != 0);
}

void xirr_channel_window::set_options(const SkiffConfig *options)
{
    options_ = options;
    for (const auto &e : model_.channels())
        if (e->display)
            e->display->set_options(options);
    blank_->set_options(options);
}

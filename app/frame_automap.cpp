/*
 * Builds the automap display as a child of a floating frame, registers it with the main output as
 * its docked automap, and tears both down in the reverse order. Each user action writes the
 * automap options into the configuration and then calls relayout. relayout runs place, which moves
 * the display to its docked or floating parent and shows or hides it from those options, and then
 * lays out the frame's panels. Tagged records reach the display through handlers registered in
 * handle_records. The host callbacks pass the connection state, move commands and wall bumps on to
 * the main frame.
 */
#include "app/frame_automap.h"

#include <wx/window.h>

#include "app/shared_fonts.h"
#include "app/xirr_mw.h"
#include "config/skiff_config.h"
#include "draw/xirr_font.h"
#include "panels/xirr_automap_display.h"
#include "panels/xirr_automap_frame.h"
#include "support/debug_log.h"
#include "support/words.h"
#include "text/xirr_main_window.h"
#include "text/xirr_textctrl.h"

void (*automap_bump_sound_hook)() = nullptr;

namespace {

// Every call reads the live singleton, so each method sees the options as they stand at that
// moment.
SkiffConfig &config()
{
    return SkiffConfig::instance();
}

}  // namespace

frame_automap::frame_automap(xirr_mw &frame, const draw_context &looks) : frame_(frame)
{
    // The floating frame must exist first because it is the display's first parent; place moves
    // the display later if it is docked.
    floating_ = new xirr_automap_frame(&frame, *this);
    display_ = new xirr_automap_display(floating_, "main automap", *this, SkiffConfig::instance(), looks, &frame);
    // The main output keeps this pointer, and the destructor clears it before the display is
    // deleted.
    frame.main_output()->set_docked_automap(display_);
    display_->set_label_font(main_font);
}

frame_automap::~frame_automap()
{
    // The main output is cleared first so it never holds a deleted display. display_ goes before
    // floating_ because, while floating, it is floating_'s child, and wxWidgets destroys a
    // window's children with it.
    frame_.main_output()->set_docked_automap(nullptr);
    delete display_;
    delete floating_;
}

bool frame_automap::docked_shown() const
{
    return config().get_automap_docked() && config().get_automap_display();
}

// Docked: a child of the frame (side column) or, in the Embedded layout, of
// the main output's text view (its corner); otherwise alone in the floating
// frame.
void frame_automap::place()
{
    // Any nonzero automap_display counts as shown. A docked display is shown or hidden while the
    // floating frame stays hidden.
    bool shown = config().get_automap_display() != 0;
    if (config().get_automap_docked()) {
        wxWindow *parent = &frame_;
        if (config().get_current_layout() == 0)
            parent = frame_.main_output()->get_text_view();
        // Reparenting only on a change means repeated calls to place leave the window where it is.
        if (display_->GetParent() != parent)
            display_->Reparent(parent);
        floating_->Hide();
        display_->Show(shown);
        return;
    }
    if (display_->GetParent() != floating_)
        display_->Reparent(floating_);
    display_->Show(shown);
    // The frame is fitted before it is shown, so it opens at the display's fitted size.
    fit_floating_frame();
    floating_->Show(shown);
    floating_->Refresh();
}

void frame_automap::apply_visibility()
{
    // This method does not reparent or fit anything; it only shows or hides. The floating frame is
    // visible only when the map is on and not docked.
    bool shown = config().get_automap_display() != 0;
    floating_->Show(shown && !config().get_automap_docked());
    display_->Show(shown);
    // Logging in and out changes the title band and the map's black.
    display_->restyle();
}

void frame_automap::fit_floating_frame()
{
    // The frame's layout sizes a docked display.
    if (config().get_automap_docked())
        return;
    int w = display_->fitted_width(), h = display_->fitted_height();
    floating_->fit_to(w, h);
    // The display fills the fitted frame from its top-left corner.
    display_->place(0, 0, w, h);
}

void frame_automap::relayout()
{
    // place runs first so that layout_panels sees the display under its new parent, with its new
    // visibility.
    place();
    frame_.layout_panels();
    frame_.Refresh();
}

void frame_automap::toggle_display()
{
    // This flips the option between 0 and 1; a stored value of 2 counts as on and becomes 0.
    config().set_automap_display(config().get_automap_display() ? 0 : 1);
    relayout();
}

void frame_automap::toggle_docked()
{
    // Docking or undocking a hidden map also turns it on, so the player sees it in its new place.
    if (!config().get_automap_display())
        config().set_automap_display(1);
    config().set_automap_docked(config().get_automap_docked() ? 0 : 1);
    relayout();
}

void frame_automap::set_size(int scale)
{
    // The scale changes the fitted size, so relayout then refits a floating frame and lays out the
    // panels again.
    display_->set_scale(scale);
    relayout();
}

void frame_automap::increase_size()
{
    display_->increase_scale();
    relayout();
}

void frame_automap::decrease_size()
{
    display_->decrease_scale();
    relayout();
}

void frame_automap::parse_cmd(const char *word)
{
    // enable and disable toggle only when the state differs, so repeating either command changes
    // nothing. flash turns the map on first, so the flash can be seen.
    if (word_equals(word, "enable")) {
        if (!config().get_automap_display())
            toggle_display();
    } else if (word_equals(word, "disable")) {
        if (config().get_automap_display())
            toggle_display();
    } else if (word_equals(word, "flash")) {
        if (!config().get_automap_display())
            toggle_display();
        display_->flash();
    } else if (debug_level >= log_warnings) {
        // A null word is logged as an empty string.
        debug_log("Error in xirr_mw::parse_cmd_automap(), bad command '%s'.\n", word ? word : "");
    }
}

void frame_automap::sync_options()
{
    // The display is rescaled only when its scale differs from the option. After that only place
    // runs, not the frame's panel layout.
    if (display_->automap_scale() != config().get_automap_size())
        display_->set_scale(config().get_automap_size());
    place();
}

void frame_automap::set_label_font(const xirr_glyph_font *font)
{
    display_->set_label_font(font);
}

void frame_automap::clear()
{
    display_->reset();
}

bool frame_automap::record(tag_kind kind, const char *payload, int length)
{
    // map and areaname pass the payload and its length, walkfail passes only the payload, and
    // combat and ncombat pass only a flag. Any other kind returns false because it is not handled
    // here.
    switch (kind) {
    case tag_kind::map:
        display_->map_record(payload, length);
        return true;
    case tag_kind::walkfail:
        display_->walkfail_record(payload);
        return true;
    case tag_kind::areaname:
        display_->areaname_record(payload, length);
        return true;
    case tag_kind::combat:
        display_->combat_record(true);
        return true;
    case tag_kind::ncombat:
        display_->combat_record(false);
        return true;
    default:
        return false;
    }
}

void frame_automap::handle_records(record_registry &records)
{
    // The table pairs each record name with its kind. Each handler captures this and its own kind,
    // and the subscriptions live in records_, so they last as long as this object.
    static const struct {
        const char *name;
        tag_kind kind;
    } rows[] = {{"map", tag_kind::map},
                {"walkfail", tag_kind::walkfail},
                {"areaname", tag_kind::areaname},
                {"combat", tag_kind::combat},
                {"ncombat", tag_kind::ncombat}};
    for (const auto &row : rows) {
        tag_kind kind = row.kind;
        records_.push_back(
            records.add(row.name, [this, kind](const tagged_record &r) { return record(kind, r.payload, r.length); }));
    }
}

void frame_automap::set_exit_mask(int mask)
{
    display_->set_exit_bits(mask);
}

bool frame_automap::automap_connected()
{
    return frame_.session().is_connected();
}

void frame_automap::automap_command(const char *command)
{
    // Map commands go through the frame's own command-line processing.
    frame_.process_command_line(command, true);
}

void frame_automap::automap_wall_bump()
{
    if (automap_bump_sound_hook)
        automap_bump_sound_hook();
}

void frame_automap::automap_closed()
{
    // Closing the floating frame clears the option, so relayout hides the display and the choice
    // is kept in the configuration.
    config().set_automap_display(0);
    relayout();
}

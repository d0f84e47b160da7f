/*
 * Each menu callback either forwards to a part supplied at construction or runs a modal wxWidgets
 * dialog. A dialog's result goes back to the panels through the apply_fonts and apply_themes
 * callbacks. Parts are used without null checks, so each one must be set before its menu entries
 * fire. The browser launch reports a failure as a queued message.
 */
#include "app/frame_menu_actions.h"

#include <wx/filedlg.h>
#include <wx/fontdlg.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "app/browser_launch.h"
#include "app/frame_automap.h"
#include "app/frame_exit_questions.h"
#include "app/logfile_chooser_hooks.h"
#include "app/save_logfile.h"
#include "app/shared_fonts.h"
#include "app/xirr_command_processor.h"
#include "app/xirr_menu_bar.h"
#include "app/xirr_menu_model.h"
#include "draw/xirr_font.h"
#include "ports/frame_services.h"
#include "text/xirr_main_window.h"

void frame_menu_actions::verify_disconnect()
{
    p_.exit_questions->verify_disconnect();
}

void frame_menu_actions::menu_file_save_and_quit()
{
    p_.exit_questions->save_and_quit();
}

void frame_menu_actions::menu_file_save_logfile()
{
    // The folder chosen last is remembered only for this run and seeds the next suggestion.
    static std::string last_folder;  // of this run
    // Names cross between std::string and wxString as ISO-8859-1 in both directions.
    wxString folder(suggested_logfile_folder(last_folder, getenv("HOME")).c_str(), wxConvISO8859_1);
    wxString name(suggested_logfile_name(time(nullptr), logfile_format::html).c_str(), wxConvISO8859_1);
    wxFileDialog dialog(p_.frame, "Save Logfile", folder, name, "Save as HTML|*.html|Save as Plain Text|*.txt",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    // The hooks must exist before ShowModal, and they are destroyed when this method returns.
    logfile_chooser_hooks hooks(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return;
    last_folder = std::string(dialog.GetDirectory().mb_str(wxConvISO8859_1));
    std::string path(dialog.GetPath().mb_str(wxConvISO8859_1));
    // Filter index 0 is the HTML entry, matching the order in the filter string; any other index
    // saves plain text.
    logfile_format format = dialog.GetFilterIndex() != 0 ? logfile_format::plain_text : logfile_format::html;
    save_logfile(*p_.main_output, *p_.output, path.c_str(), format);
}

void frame_menu_actions::change_font()
{
    if (!main_font)
        return;
    wxFontData data;
    data.SetInitialFont(*main_font);
    wxFontDialog dialog(p_.frame, data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The shared font is changed in place, so every holder of main_font sees the change once
    // apply_fonts runs.
    main_font->copy_font_from(dialog.GetFontData().GetChosenFont());
    p_.apply_fonts();
}

// The function-key captions take the chosen font, the button labels the
// same font two points larger.
void frame_menu_actions::change_button_font()
{
    if (!small_fixed_font || !fixed_font)
        return;
    wxFontData data;
    data.SetInitialFont(*small_fixed_font);
    wxFontDialog dialog(p_.frame, data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxFont chosen = dialog.GetFontData().GetChosenFont();
    small_fixed_font->copy_font_from(chosen);
    fixed_font->copy_font_from(chosen);
    // For a chosen 10-point font, the button labels get 12 points.
    fixed_font->SetPointSize(chosen.GetPointSize() + 2);
    p_.apply_fonts();
    // false restyles the panels without drawing the background again.
    p_.apply_themes(false);
}

void frame_menu_actions::toggle_automap_docked()
{
    p_.automap->toggle_docked();
}

void frame_menu_actions::set_automap_size(int scale)
{
    p_.automap->set_size(scale);
}

void frame_menu_actions::show_keyboard_help()
{
    ::show_keyboard_help(*p_.commands, *p_.output);
}

void frame_menu_actions::show_version()
{
    ::show_version(*p_.commands, *p_.session, *p_.output);
}

void frame_menu_actions::set_voting_reminders_mark(bool on)
{
    p_.menu_bar->set_checked(menu_id::voting_reminders, on);
}

bool frame_menu_actions::launch_browser(const char *url)
{
    if (run_browser(url))
        return true;
    // On failure the player gets a queued message and the caller gets false.
    p_.services->queue_message(browser_failure_message(url).c_str());
    return false;
}

/*
 * Builds the shared confirmation dialog from the texts exit_dialog_texts gives for its kind, and
 * centres any dialog on the frame before showing it. Pressing a button maps it to an action
 * through exit_button_action and lets the host run that action. It then ends the modal wait or
 * hides the dialog, so the same object can be shown again.
 */
#include "app/xirr_exit_dialogs.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "support/debug_log.h"

namespace {

wxString text(const char *bytes)
{
    // A null text, such as a missing negative label, becomes empty. Bytes are read as Latin-1, one
    // character per byte.
    return wxString(bytes ? bytes : "", wxConvISO8859_1);
}

}  // namespace

xirr_exit_dialog::xirr_exit_dialog(wxWindow *parent, exit_dialog kind, exit_dialog_host &host)
    : wxDialog(parent, wxID_ANY, text(exit_dialog_texts(kind).title), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "dialog"),
      kind_(kind),
      host_(host)
{
    const exit_dialog_text &t = exit_dialog_texts(kind);
    wxBoxSizer *box = new wxBoxSizer(wxVERTICAL);
    wxStaticText *message = new wxStaticText(this, wxID_ANY, text(t.message), wxDefaultPosition, wxDefaultSize,
                                             wxALIGN_CENTRE_HORIZONTAL, "staticText");
    box->Add(message, 0, wxALL | wxALIGN_CENTER, 10);
    wxStdDialogButtonSizer *buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, text(t.affirmative), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "button"));
    // Only kinds with a negative text get the No button, so wxID_NO can fire only for them.
    if (t.negative)
        buttons->AddButton(new wxButton(this, wxID_NO, text(t.negative), wxDefaultPosition, wxDefaultSize, 0,
                                        wxDefaultValidator, "button"));
    // Cancel has no handler of its own; the toolkit's standard dialog handling closes the dialog
    // and no action runs.
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel", wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "button"));
    buttons->Realize();
    if (t.bordered) {
        box->Add(buttons, 0, wxALL | wxALIGN_CENTER, 10);
    } else {
        box->Add(buttons, 0, wxALIGN_CENTER, 0);
        box->AddSpacer(12);
    }
    SetSizerAndFit(box);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { on_button(exit_button::affirmative); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { on_button(exit_button::negative); }, wxID_NO);
}

void xirr_exit_dialog::on_button(exit_button button)
{
    exit_action action = exit_button_action(kind_, button);
    host_.run_exit_action(kind_, action);
    // The host's action runs while the dialog is still up; only after that does the dialog close.
    finish(button == exit_button::affirmative ? wxID_OK : wxID_NO);
}

void xirr_exit_dialog::finish(int code)
{
    if (IsModal())
        EndModal(code);
    else
        Hide();
}

void show_centered_dialog(wxWindow &frame, wxDialog &dialog, bool modal)
{
    wxRect f = frame.GetRect();
    wxSize d = dialog.GetSize();
    // For example, a frame at x 100 that is 800 wide and a dialog 300 wide give x = (800 - 300) /
    // 2 + 100 = 350.
    dialog.Move((f.width - d.GetWidth()) / 2 + f.x, (f.height - d.GetHeight()) / 2 + f.y);
    // A dialog that is already visible is hidden first, so it is shown afresh at its new place.
    if (dialog.IsShown())
        dialog.Hide();
    if (modal)
        dialog.ShowModal();
    else
        dialog.Show();
}

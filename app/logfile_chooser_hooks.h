#ifndef SKIFF_APP_LOGFILE_CHOOSER_HOOKS_H
#define SKIFF_APP_LOGFILE_CHOOSER_HOOKS_H

class wxFileDialog;
typedef struct _GObject GObject;

// What the Save Logfile dialog does that wxFileDialog leaves to the native
// GTK file chooser: picking the other filter gives the name in the name
// field that filter's extension (see logfile_name_for_format), and Return
// in the name field always saves, as the Save button does: the field
// completes a name with Tab but opens no list of matches, which would take
// that Return for itself.  Made after the dialog and before ShowModal, it
// lives until ShowModal returns; on a dialog that is not a GTK file chooser
// it does nothing.  GUI thread only.
class logfile_chooser_hooks {
public:
    explicit logfile_chooser_hooks(wxFileDialog &dialog);
    ~logfile_chooser_hooks();
    logfile_chooser_hooks(const logfile_chooser_hooks &) = delete;
    logfile_chooser_hooks &operator=(const logfile_chooser_hooks &) = delete;

    // Called by the chooser's signals.
    void filter_changed();
    void focus_changed(GObject *focus);

private:
    wxFileDialog &dialog_;
    GObject *chooser_ = nullptr;
    bool name_field_set_ = false;
};

#endif

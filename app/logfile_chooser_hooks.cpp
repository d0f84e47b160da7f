/*
 * Looks up two GTK file chooser calls by name, once, and checks that the dialog's native handle is
 * a GtkFileChooser before connecting two signals with this object as their data. A filter change
 * rewrites the name field through logfile_name_for_format. The first focus on the chooser's name
 * entry turns off its popup completion. The destructor disconnects by data, so no signal reaches
 * the object after it is gone.
 */
#include "app/logfile_chooser_hooks.h"

#include <wx/filedlg.h>

#include <dlfcn.h>
#include <glib-object.h>

#include <cstring>
#include <string>

#include "app/save_logfile.h"

// The toolkit's GTK port has the GTK library loaded; the two calls made here
// are looked up in it at run time, so building needs no GTK headers.  Their
// signatures are GTK 3's.
namespace {

struct gtk_calls {
    char *(*get_current_name)(void *chooser) = nullptr;
    void (*set_current_name)(void *chooser, const char *name) = nullptr;

    bool found() const { return get_current_name && set_current_name; }
};

const gtk_calls &gtk()
{
    // The lambda runs once, on first use; found() is false when either symbol is missing.
    static gtk_calls calls = [] {
        gtk_calls c;
        c.get_current_name =
            reinterpret_cast<decltype(c.get_current_name)>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_current_name"));
        c.set_current_name =
            reinterpret_cast<decltype(c.set_current_name)>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_set_current_name"));
        return c;
    }();
    return calls;
}

// Signal trampolines: each casts the user data back to the hooks object that connected it.
void on_filter(GObject *, GParamSpec *, gpointer hooks)
{
    static_cast<logfile_chooser_hooks *>(hooks)->filter_changed();
}

void on_focus(GObject *, GObject *focus, gpointer hooks)
{
    static_cast<logfile_chooser_hooks *>(hooks)->focus_changed(focus);
}

}  // namespace

logfile_chooser_hooks::logfile_chooser_hooks(wxFileDialog &dialog) : dialog_(dialog)
{
    GType chooser_type = g_type_from_name("GtkFileChooser");
    gpointer widget = dialog.GetHandle();
    // If any check fails, chooser_ stays null, no signal is connected, and the destructor has
    // nothing to undo.
    if (!widget || !chooser_type || !G_IS_OBJECT(widget) || !g_type_is_a(G_OBJECT_TYPE(widget), chooser_type) ||
        !gtk().found())
        return;
    chooser_ = G_OBJECT(widget);
    g_signal_connect(chooser_, "notify::filter", G_CALLBACK(on_filter), this);
    g_signal_connect(chooser_, "set-focus", G_CALLBACK(on_focus), this);
}

logfile_chooser_hooks::~logfile_chooser_hooks()
{
    if (chooser_)
        g_signal_handlers_disconnect_by_data(chooser_, this);
}

void logfile_chooser_hooks::filter_changed()
{
    logfile_format format = dialog_.GetFilterIndex() != 0 ? logfile_format::plain_text : logfile_format::html;
    // The returned string belongs to the caller, hence g_free. A null name becomes empty, and the
    // name is set again only when the wanted one differs.
    char *now = gtk().get_current_name(chooser_);
    std::string name(now ? now : "");
    g_free(now);
    std::string wanted = logfile_name_for_format(name, format);
    if (wanted != name)
        gtk().set_current_name(chooser_, wanted.c_str());
}

// The name field is the chooser's own entry, which has the focus when the
// dialog opens.
void logfile_chooser_hooks::focus_changed(GObject *focus)
{
    // After the entry has been handled once, later focus changes are ignored.
    if (name_field_set_ || !focus)
        return;
    if (std::strcmp(G_OBJECT_TYPE_NAME(focus), "GtkFileChooserEntry") == 0) {
        GObject *completion = nullptr;
        // g_object_get hands back a reference of its own, which is released once popup completion
        // is off.
        g_object_get(focus, "completion", &completion, nullptr);
        if (completion) {
            g_object_set(completion, "popup-completion", FALSE, nullptr);
            g_object_unref(completion);
        }
        name_field_set_ = true;
    }
}

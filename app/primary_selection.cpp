#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/log.h>

#include "app/primary_selection.h"

#include <cstring>
#include <string>

#include "app/selection_text.h"
#include "input/xirr_line_edit.h"
#include "support/debug_log.h"

namespace {

// The selection targets that carry text, best first.  The toolkit's own
// text object asks for one of them only and decodes STRING as UTF-8, so the
// bytes are fetched raw and converted here.
struct text_target {
    const char *name;
    selection_encoding encoding;
};
const text_target text_targets[] = {
    {"UTF8_STRING", selection_encoding::utf8},
    {"text/plain;charset=utf-8", selection_encoding::utf8},
    {"STRING", selection_encoding::latin1},
};

// The selection's text through the first target its owner offers.
bool read_text(std::string *bytes)
{
    for (const text_target &target : text_targets) {
        wxDataFormat format(target.name);
        if (!wxTheClipboard->IsSupported(format))
            continue;
        wxCustomDataObject data(format);
        if (!wxTheClipboard->GetData(data))
            continue;
        *bytes = selection_to_bytes(static_cast<const char *>(data.GetData()), data.GetSize(), target.encoding);
        return true;
    }
    return false;
}

}  // namespace

namespace {

void set_selection(const char *text, bool primary)
{
    wxLogNull quiet;
    if (!wxTheClipboard->Open()) {
        if (debug_level >= log_warnings)
            debug_log("Error in set_clipboard_data(), unable to open clipboard.\n");
        return;
    }
    wxTheClipboard->UsePrimarySelection(primary);
    wxTheClipboard->SetData(new wxTextDataObject(bytes_to_wx(text ? text : "")));
    wxTheClipboard->UsePrimarySelection(false);
    wxTheClipboard->Close();
}

bool get_selection(char *buffer, int size, bool primary)
{
    if (!buffer || size < 1)
        return false;
    buffer[0] = 0;
    wxLogNull quiet;
    if (!wxTheClipboard->Open()) {
        if (debug_level >= log_warnings)
            debug_log("Error in get_clipboard_data(), unable to open clipboard.\n");
        return false;
    }
    wxTheClipboard->UsePrimarySelection(primary);
    std::string bytes;
    // An owner that offers text but hands over none (an empty selection)
    // makes the toolkit assert; that is "no text" here, not a fault.
    wxAssertHandler_t asserts = wxSetAssertHandler(nullptr);
    bool got = read_text(&bytes);
    wxSetAssertHandler(asserts);
    if (got) {
        std::strncpy(buffer, bytes.c_str(), static_cast<size_t>(size) - 1);
        buffer[size - 1] = 0;
    }
    wxTheClipboard->UsePrimarySelection(false);
    wxTheClipboard->Close();
    return got;
}

}  // namespace

void set_primary_selection(const char *text)
{
    set_selection(text, true);
}

bool get_primary_selection(char *buffer, int size)
{
    return get_selection(buffer, size, true);
}

void set_clipboard_selection(const char *text)
{
    set_selection(text, false);
}

bool get_clipboard_selection(char *buffer, int size)
{
    return get_selection(buffer, size, false) && buffer[0] != 0;
}

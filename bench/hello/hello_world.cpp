// The yardstick for the client's start-up and idle memory: a wxWidgets
// hello-world, one frame of the client's size holding one text control.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

class hello_app : public wxApp {
public:
    bool OnInit() override
    {
        auto *frame = new wxFrame(nullptr, wxID_ANY, "hello", wxDefaultPosition, wxSize(984, 728));
        new wxTextCtrl(frame, wxID_ANY, "hello, world", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
        frame->Show(true);
        SetTopWindow(frame);
        return true;
    }
};

wxIMPLEMENT_APP(hello_app);

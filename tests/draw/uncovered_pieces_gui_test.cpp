#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include "draw/uncovered_pieces.h"
#include "draw/xirr_bitmap.h"

namespace {

const unsigned char magenta[3] = {255, 0, 255};

// A picture larger than the client area (as the frame's background is),
// every pixel telling where it is: red x * 4, green y * 5, blue shade.
xirr_bitmap position_picture(int shade)
{
    xirr_bitmap picture(64, 48);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++)
            picture.SetPixel(x, y, x * 4, y * 5, shade);
    return picture;
}

// The 60 x 40 client area as painted over a magenta fill.
wxImage painted(uncovered_pieces &pieces, const wxFrame &frame, const xirr_bitmap &picture, bool fresh = false)
{
    wxBitmap target(60, 40, 24);
    {
        wxMemoryDC dc(target);
        dc.SetBackground(wxBrush(wxColour(magenta[0], magenta[1], magenta[2])));
        dc.Clear();
        pieces.paint(dc, frame, picture, fresh);
    }
    return target.ConvertToImage();
}

// Pixels that are not what they should be: magenta inside `covered`, the
// picture's (x * 4, y * 5, shade) everywhere else.
int wrong_pixels(const wxImage &image, const wxRect &covered, int shade)
{
    int wrong = 0;
    for (int y = 0; y < 40; y++) {
        for (int x = 0; x < 60; x++) {
            unsigned char r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            if (covered.Contains(x, y))
                wrong += r != magenta[0] || g != magenta[1] || b != magenta[2];
            else
                wrong += r != x * 4 || g != y * 5 || b != shade;
        }
    }
    return wrong;
}

}  // namespace

// A window's picture goes only where no shown child window covers its
// client area; a hidden child covers nothing; a child that moves, or a new
// picture, is followed at the next paint.
TEST(uncovered_pieces, picture_drawn_only_where_no_shown_child_covers_it)
{
    auto *frame = new wxFrame(nullptr, wxID_ANY, "pieces");
    frame->SetClientSize(60, 40);
    auto *cover = new wxWindow(frame, wxID_ANY, wxPoint(10, 5), wxSize(20, 10));
    auto *hidden = new wxWindow(frame, wxID_ANY, wxPoint(40, 20), wxSize(10, 10));
    hidden->Hide();
    ASSERT_EQ(frame->GetClientSize(), wxSize(60, 40));
    uncovered_pieces pieces;

    xirr_bitmap first = position_picture(77);
    EXPECT_EQ(wrong_pixels(painted(pieces, *frame, first), wxRect(10, 5, 20, 10), 77), 0);
    EXPECT_EQ(wrong_pixels(painted(pieces, *frame, first), wxRect(10, 5, 20, 10), 77), 0);

    cover->SetSize(30, 20, 25, 15);
    EXPECT_EQ(wrong_pixels(painted(pieces, *frame, first), wxRect(30, 20, 25, 15), 77), 0);

    xirr_bitmap second = position_picture(200);
    pieces.forget();
    EXPECT_EQ(wrong_pixels(painted(pieces, *frame, second), wxRect(30, 20, 25, 15), 200), 0);

    // A picture redrawn in place (a panel's surface) is taken again when
    // the paint says it is fresh.
    second = position_picture(120);
    EXPECT_EQ(wrong_pixels(painted(pieces, *frame, second, true), wxRect(30, 20, 25, 15), 120), 0);
    frame->Destroy();
}

#ifndef SKIFF_APP_BACKGROUND_PIECES_H
#define SKIFF_APP_BACKGROUND_PIECES_H

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <vector>

#include "draw/xirr_bitmap.h"

class wxDC;
class wxWindow;

// The main frame's background picture drawn only where no panel covers it.
// Every shown child window paints all of its own pixels over the frame, so
// the rest of the picture would be drawn only to be drawn over, and handing a
// whole-window picture to the toolkit costs far more than the few strips
// that show.  Each uncovered rectangle keeps its own copy of its part of the
// picture (and its toolkit bitmap) while the rectangles and the picture stay
// the same.  GUI thread only.
class background_pieces {
public:
    // Draws the parts of background inside frame's client area that no shown
    // child window covers, at their own positions.
    void paint(wxDC &dc, const wxWindow &frame, const xirr_bitmap &background);
    // The picture changed: every copy is made again at the next paint.
    void forget();

private:
    struct piece {
        wxRect rect;
        xirr_bitmap surface;
        wxBitmap upload;
    };
    void cut(const std::vector<wxRect> &rects, const xirr_bitmap &background);

    std::vector<piece> pieces_;
};

#endif

#ifndef SKIFF_PANELS_STATUS_PANEL_EDGES_H
#define SKIFF_PANELS_STATUS_PANEL_EDGES_H

class xirr_bitmap;
class xirr_flash_ticker;

// The bevel edges of the status display and the status bar over w x h, on
// the edges of edge_flags (1 top, 2 right, 4 bottom, 8 left; nothing when
// 0).  While the blink runs the top edge joins in and every edge is white
// on odd steps left and black on even ones; otherwise the edges are white
// with a grey inner left line.  GUI thread only.
void draw_status_edges(xirr_bitmap &surface, int w, int h, int edge_flags,
                       const xirr_flash_ticker &blink);

// The fill width of a value bar: width x value / max(maximum, 1), clamped
// to 0 .. width, computed without overflow for any int arguments.
int bar_fill_width(int width, int value, int maximum);

#endif

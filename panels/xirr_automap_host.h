#ifndef SKIFF_PANELS_XIRR_AUTOMAP_HOST_H
#define SKIFF_PANELS_XIRR_AUTOMAP_HOST_H

// What the automap needs from the client around it.  The main frame gives
// one to the automap display at construction; tests give a recorder.
// Main thread only.
class xirr_automap_host {
public:
    virtual ~xirr_automap_host() = default;
    // The game connection is up (the map is black while it is not).
    virtual bool automap_connected() = 0;
    // A move chosen on the compass: a typed command through the single
    // command-line entry, local echo allowed.
    virtual void automap_command(const char *command) = 0;
    // The wall-bump sound of a failed move.
    virtual void automap_wall_bump() = 0;
    // The floating map frame was closed: the automap is switched off.
    virtual void automap_closed() {}
};

// What the renderer asks of its window: redraw at once.  The wx renderer
// answers with redraw_now(); tests paint into a surface.
class xirr_automap_view {
public:
    virtual ~xirr_automap_view() = default;
    virtual void automap_redraw() = 0;
};

#endif

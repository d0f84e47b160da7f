#ifndef SKIFF_PORTS_VIEW_ACTIONS_H
#define SKIFF_PORTS_VIEW_ACTIONS_H

// The view actions that both a key and a menu entry reach: the main font's
// size, the automap's visibility and scale, and the find bar.  The main frame implements
// it; the input line's host and the menu host share it.  Main thread only.
class view_actions {
public:
    virtual ~view_actions() = default;

    virtual void bigger_font() = 0;
    virtual void smaller_font() = 0;
    virtual void toggle_automap() = 0;
    virtual void increase_automap_size() = 0;
    virtual void decrease_automap_size() = 0;
    // Ctrl+F and File > Find...: the find bar over the text the player last
    // clicked into.
    virtual void open_find() {}
};

#endif

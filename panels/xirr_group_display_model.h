#ifndef SKIFF_PANELS_XIRR_GROUP_DISPLAY_MODEL_H
#define SKIFF_PANELS_XIRR_GROUP_DISPLAY_MODEL_H

#include <string>
#include <vector>

#include "draw/rgb_color.h"

class xirr_bitmap;
class xirr_glyph_font;

// One row of the group display.
struct xirr_group_member {
    enum { plain = 0, dotted = 1, dashed = 2 };
    int hp = 0, hp_max = 0, mana = 0, mana_max = 0, move = 0, move_max = 0;
    int marker = plain;  // followers came with '.' (dotted) or '-' (dashed)
    std::string name;    // at most max_name characters
};

// group_status_display: how the bars of a row are arranged.
enum class group_bar_mode { off = 0, vertical = 1, horizontal = 2 };

// The members of the character's group as the "group" record lists them,
// the height their rows need, and their drawing, without any window.
// GUI thread only.
class xirr_group_display_model {
public:
    static constexpr int max_name = 5999;

    // Row heights from the font: T = the height of "Abcdefg", plain rows
    // 2 T - 6 and marked rows T - 2 (24 and 13 until measured).
    void measure(const xirr_glyph_font &font);
    int plain_height() const { return plain_height_; }
    int marked_height() const { return marked_height_; }

    // Replaces the list with the record's lines.  A line whose numbers are
    // bad ends the list there (logged with the word's index 0 to 5).
    // Returns the number of members now listed; 0 means the panel hides.
    int parse_group(const char *payload, int length);
    void clear() { members_.clear(); }

    const std::vector<xirr_group_member> &members() const { return members_; }
    // p (plain height + 1) + m (marked height + 1) + 1, plus 6 with any
    // marked member.
    int needed_height() const;

    // Every row and the frame over the surface's size.
    void render(xirr_bitmap &surface, const xirr_glyph_font &font, group_bar_mode mode,
                bool inverted, const rgb_color &frame) const;
    // The row under pointer y: its tooltip, or "" outside every row.
    std::string tooltip_at(int y) const;

private:
    bool parse_line(const char *&p, const char *end, xirr_group_member &out) const;
    void draw_row(xirr_bitmap &s, const xirr_glyph_font &font, const xirr_group_member &m, int x, int y,
                  int w, int h, group_bar_mode mode, bool inverted) const;

    std::vector<xirr_group_member> members_;
    int plain_height_ = 24;
    int marked_height_ = 13;
};

#endif

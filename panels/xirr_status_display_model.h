#ifndef SKIFF_PANELS_XIRR_STATUS_DISPLAY_MODEL_H
#define SKIFF_PANELS_XIRR_STATUS_DISPLAY_MODEL_H

#include "draw/rgb_color.h"
#include "support/fixed_text.h"

class xirr_bitmap;
class xirr_flash_ticker;
class xirr_glyph_font;

// Where the bars of the status display go for one client size.
struct status_display_layout {
    int label_mode = 0;    // 0 long labels ... 3 no labels
    int hp_text_y = 0;     // labels of the hp row
    int hp_x = 0;          // columns: hp, mana, move, exp
    int mana_x = 0;
    int move_x = 0;
    int exp_x = 0;
    int bar_height = 0;
    int bar_width = 0;
    int hp_bar_y = 0;      // the hp row
    int top_bar_y = 0;     // the enemy and exp bars
    int top_text_y = 0;    // the enemy name and the exp label
};

// The state, layout and drawing of the status display (health, mana and
// movement bars, experience, the current enemy), fed by the "hp", "xpp" and
// "enemyhp" records, without any window.  GUI thread only.
class xirr_status_display_model {
public:
    enum { hp, hp_max, mana, mana_max, move, move_max, value_count };
    static constexpr int exp_count = 8;
    // What an "enemyhp" record asks of the panel.
    enum { enemy_repaint = 1, enemy_check_visibility = 2 };

    xirr_status_display_model() { reset(); }

    // Every value back to "unknown": -1 of 1 for the three bars, no
    // experience, "(no enemy)" at -1 %.
    void reset();

    // "hp": up to six numbers, stored as they are read.  True when all six
    // came and one of them changed (the panel then redraws at once).
    bool parse_hp(const char *payload);
    // "xpp": up to eight tenths of a percent, sorted descending.  True when a
    // slot changed (in arrival order) and the exp bar is shown.
    bool parse_xpp(const char *payload);
    // "enemyhp": a health percent and the enemy's name, or empty.  Returns
    // enemy_repaint and enemy_check_visibility bits.
    int parse_enemyhp(const char *payload);
    // "ncombat" and an empty "enemyhp": no enemy.  True when the enemy bar
    // is shown (a repaint is then due).
    bool clear_enemy();

    void set_show_flags(bool hp_bars, bool exp_bar, bool enemy_bar);
    // True when any of the three bar groups is shown.
    bool any_shown() const { return show_hp_bars || show_exp_bar || show_enemy_bar; }

    // Chooses the label mode and places the columns and rows for a client
    // area of width x height, measuring text in font.
    void relayout(const xirr_glyph_font &font, int width, int height);
    // The whole panel over width x height (black, edges, labels, bars).
    void render(xirr_bitmap &surface, const xirr_glyph_font &font, int width, int height,
                int edge_flags, const xirr_flash_ticker &blink) const;
    // The tooltip of the bar under (x, y), or null outside every bar.
    const char *tooltip_at(int x, int y) const;

    const status_display_layout &layout() const { return layout_; }
    int value(int which) const { return values_[which]; }
    int exp_value(int i) const { return exp_values_[i]; }
    const char *enemy_name() const { return enemy_name_.c_str(); }
    int enemy_health() const { return enemy_health_; }

    bool show_hp_bars = false;
    bool show_exp_bar = false;
    bool show_enemy_bar = false;

private:
    void draw_labels(xirr_bitmap &surface, const xirr_glyph_font &font) const;
    void draw_hp_bars(xirr_bitmap &surface) const;
    void draw_exp_bar(xirr_bitmap &surface) const;
    void fit_labels(const xirr_glyph_font &font, int width, int columns);
    void place_rows(int height, int text_height);

    int values_[value_count];
    int exp_values_[exp_count];
    fixed_text enemy_name_;
    int enemy_health_ = -1;
    status_display_layout layout_;
    int text_height_ = 0;
};

// The fill and edge colours of the hp, mana, move and enemy bars.
struct status_bar_colors {
    rgb_color fill;
    rgb_color edge;
};
extern const status_bar_colors status_value_bar_colors[4];

#endif

/*
 * Holds a scrollback view's state apart from any toolkit: the row layout, the scroll position, the
 * selection, search matches and colour flashes. It turns text, mouse input and animation ticks
 * into scroll changes and the want_* requests the window implements. Text enters through add_text
 * or show_appended_text, which both end in after_new_rows; that call shifts every row-based
 * position when old rows are trimmed, then follows the newest row. scroll_ is the top row shown
 * when top_anchored_ is set, and otherwise the bottom row. One ticker paces both flashes and drag
 * scrolling through animate.
 */
#include "text/xirr_textctrl_core.h"

#include <cstring>

#include "config/skiff_config.h"
#include "draw/xirr_bitmap.h"
#include "draw/xirr_glyph_font.h"
#include "support/debug_log.h"
#include "text/xirr_url_span.h"

namespace {

// Selected bytes keep their own ink on dark grey, while match highlights draw black text.
const rgb_color selection_background(64, 64, 64);
// Found text: every match on amber, the current one on bright yellow.
const rgb_color find_match_background(160, 120, 0);
const rgb_color find_current_background(255, 230, 0);
const rgb_color split_divider_color(128, 128, 128);

// An option of the current character; its default while there is none
// (or the view was given no options).
int char_option_value(const SkiffConfig *options, char_option option)
{
    // The current character's option is read only when one exists.
    return options && options->current_char_cfg ? options->get_option(option) : option_info(option).default_value;
}

bool url_hotlinking(const SkiffConfig *options)
{
    return char_option_value(options, char_option::url_hotlinking) != 0;
}

bool compact_mode(const SkiffConfig *options)
{
    return char_option_value(options, char_option::compact_mode) != 0;
}

uint32_t pack_color(const rgb_color &c)
{
    // Each channel is masked to 8 bits, so (255, 128, 0) packs to 0xFF8000.
    return ((c.red & 255) << 16) | ((c.green & 255) << 8) | (c.blue & 255);
}

} // namespace

xirr_textctrl_core::xirr_textctrl_core()
    : background_(0, 0, 0), base_background_(0, 0, 0), text_color_(255, 255, 255)
{
    // The ticker starts with no steps left, so the first flash or drag restarts it and asks for
    // animation.
    ticker_.start(0, 15);
}

xirr_textctrl_core::~xirr_textctrl_core() = default;

// ---------------------------------------------------------------- text

void xirr_textctrl_core::add_text(const char *text)
{
    // strlen stops at the first zero byte.
    if (text)
        add_text(text, strlen(text));
}

void xirr_textctrl_core::add_text(const char *text, size_t n)
{
    if (!text)
        return;
    // The last row is read before adding, so after_new_rows can tell whether a new row started.
    int before = layout_.last_row();
    int trimmed = layout_.add_text(text, n, pack_color(text_color_));
    after_new_rows(before, trimmed);
}

void xirr_textctrl_core::show_appended_text()
{
    int before = layout_.last_row();
    int trimmed = layout_.lay_out_appended();
    after_new_rows(before, trimmed);
}

void xirr_textctrl_core::after_new_rows(int before, int trimmed)
{
    if (trimmed > 0)
        shift_after_trim(trimmed);
    // Trimming lowers every row number. With before 100 and trimmed 10, a last row of 90 means no
    // row was added, while 91 means one was, and the view follows it.
    if (layout_.last_row() != before - trimmed)
        follow_last_row();
}

void xirr_textctrl_core::attach_text(text_run_store *store)
{
    // Going back to the view's own text happens as the display goes, when
    // the search shown here may be gone already.
    if (find_ && store)
        find_->forget_current();
    clear_selection();
    // The attached store's rows start empty, so no old scroll position applies.
    scroll_ = 0;
    layout_.attach(store);
}

// A locked view keeps showing the rows it showed; only rows that are gone
// take the selection (or the position) with them.
void xirr_textctrl_core::shift_after_trim(int rows)
{
    // The position is clamped at row 0.
    scroll_ = scroll_ - rows < 0 ? 0 : scroll_ - rows;
    selection_.shift_rows(rows);
    if (find_)
        find_->rows_trimmed(layout_, rows);
    if (owner_)
        owner_->rows_trimmed(rows);
    want_repaint();
}

// New rows move the scroll position to the row being filled unless the
// player has locked it or the rows hang from the top.
void xirr_textctrl_core::follow_last_row()
{
    // For a bottom-based view the last row becomes the bottom row shown.
    if (!scroll_locked_ && !top_anchored_)
        scroll_ = layout_.last_row();
}

void xirr_textctrl_core::relayout_text()
{
    if (find_)
        find_->forget_current();
    clear_selection();
    scroll_ = 0;
    // Row numbers change under a relayout, so a locked or top-anchored view is left at row 0.
    layout_.relayout();
    if (layout_.last_row() != 0)
        follow_last_row();
}

void xirr_textctrl_core::clear_text()
{
    if (find_)
        find_->forget_current();
    clear_selection();
    scroll_ = 0;
    layout_.clear();
}

void xirr_textctrl_core::set_colors(const rgb_color &text, const rgb_color &background)
{
    text_color_ = text;
    background_ = background;
    // The base colour is kept apart so flashes always blend from it.
    base_background_ = background;
}

void xirr_textctrl_core::set_font(const xirr_glyph_font *font)
{
    font_ = font;
    int widths[256];
    // Each width starts at 0, so it has a value even where glyph_size leaves it unset.
    for (int b = 0; b < 256; b++) {
        widths[b] = 0;
        glyph_size(font, b, &widths[b], nullptr);
    }
    layout_.set_byte_widths(widths);
    int height = 0;
    glyph_size(font, 'f', nullptr, &height);
    // The row height is taken from 'f'. Compact mode draws rows one pixel closer.
    line_height_ = compact_mode(options_) ? height - 1 : height;
    // New byte widths change where rows wrap.
    relayout_text();
}

bool xirr_textctrl_core::set_view_size(int width, int height)
{
    // Both sizes are kept at least 1, since drag rates divide by the height.
    view_width_ = width < 1 ? 1 : width;
    view_height_ = height < 1 ? 1 : height;
    layout_.set_wrap_width(view_width_);
    // A change of height alone keeps the rows and answers false.
    if (view_width_ == last_layout_width_)
        return false;
    last_layout_width_ = view_width_;
    relayout_text();
    return true;
}

// ---------------------------------------------------------------- scrolling

void xirr_textctrl_core::set_scroll_line(int row)
{
    int last = layout_.last_row();
    // A bottom-based position may go up to v rows past the last row. With last 50 and 20 visible
    // rows, the limit is 70; top-anchored, it is 50.
    int upper = top_anchored_ ? last : last + get_visible_line_count();
    if (row > upper)
        row = upper;
    if (row < 0)
        row = 0;
    scroll_ = row;
    want_repaint();
}

int xirr_textctrl_core::scroll_to_top_line(int row)
{
    // The caller gives a top row. For a bottom-based view the visible count is added to make it
    // the bottom row, and that unclamped value is returned.
    if (!top_anchored_)
        row += get_visible_line_count();
    set_scroll_line(row);
    return row;
}

void xirr_textctrl_core::get_scroll_info(int *position, int *range, int *thumb) const
{
    int v = get_visible_line_count();
    *thumb = v;
    // Bottom-based example: scroll_ 100 with 20 visible rows gives position 80, thumb 20 and range
    // last_row.
    if (top_anchored_) {
        *position = scroll_;
        *range = layout_.last_row() + 1 + v;
    } else {
        *position = scroll_ - v;
        *range = layout_.last_row();
    }
}

int xirr_textctrl_core::get_visible_line_count() const
{
    if (line_height_ <= 0) {
        if (debug_level >= log_warnings)
            debug_log("Error in xirr_textctrl::get_visible_line_count(), font height %d.\n", line_height_);
        // With no usable font height, 20 rows is assumed so callers still get a count.
        return 20;
    }
    int v = view_height_ / line_height_;
    return v < 1 ? 1 : v;
}

void xirr_textctrl_core::get_max_char_size(int *width, int *height) const
{
    int widest = 0;
    // Only printable ASCII bytes 32 to 126 count toward the widest character.
    for (int b = 32; b <= 126; b++)
        if (layout_.byte_width(b) > widest)
            widest = layout_.byte_width(b);
    if (width)
        *width = widest;
    if (height)
        *height = line_height_;
}

// ---------------------------------------------------------------- painting

void xirr_textctrl_core::paint(xirr_bitmap &surface)
{
    surface.Clear(background_);
    // The surface is cleared first, so even a skipped paint shows the background.
    if (line_height_ < 1) {
        if (debug_level >= log_warnings)
            debug_log("Error in xirr_textctrl::repaint_internal(), font height %d.\n", line_height_);
        return;
    }
    paint_rows(surface);
}

split_view_layout xirr_textctrl_core::current_split() const
{
    // A split needs the option on, the view locked, bottom-based, and scrolled back from the
    // newest row.
    if (!split_view_ || !scroll_locked_ || top_anchored_ || scroll_ >= layout_.last_row())
        return split_view_layout();
    return compute_split_view(view_height_, line_height_);
}

void xirr_textctrl_core::paint_rows(xirr_bitmap &surface)
{
    const int H = view_height_, h = line_height_, last = layout_.last_row();
    visible_matches_.clear();
    if (find_ && !find_->needle().empty()) {
        // These are the visible rows searched for matches. With H 400 and h 16 (25 rows), a
        // bottom-based scroll_ of 100 searches rows 74 to 100.
        int first = top_anchored_ ? (scroll_ < 0 ? 0 : scroll_) : scroll_ - H / h - 1;
        find_->matches_in_rows(layout_, first < 0 ? 0 : first, top_anchored_ ? first + H / h + 1 : scroll_,
                               &visible_matches_);
        split_view_layout split = current_split();
        if (split.split) {
            std::vector<scrollback_match> lower;
            // The lower part shows lower_rows rows ending at the newest row.
            find_->matches_in_rows(layout_, last - split.lower_rows, last, &lower);
            visible_matches_.insert(visible_matches_.end(), lower.begin(), lower.end());
        }
    }
    if (top_anchored_) {
        int row = scroll_ < 0 ? 0 : scroll_;
        for (int y = 0; y < H && row <= last; y += h, row++)
            paint_row(surface, row, y);
        return;
    }
    split_view_layout split = current_split();
    if (!split.split) {
        // The bottom row's top is at H - h - 1. Rows go upward until one would lie wholly above
        // the view.
        paint_rows_up(surface, scroll_, H - h - 1, -h);
        return;
    }
    // The rows read back end above the divider; the newest fill the lower
    // part, which starts clean so no upper row shows through.
    paint_rows_up(surface, scroll_, split.upper_height - h - 1, -h);
    surface.DrawFilledRectangle(0, split.lower_y, view_width_ - 1, view_height_ - 1, base_background_);
    paint_rows_up(surface, last, H - h - 1, split.lower_y - 1);
    // The divider is drawn last, covering divider_y down to just above the lower part.
    surface.DrawFilledRectangle(0, split.divider_y, view_width_ - 1, split.lower_y - 1, split_divider_color);
}

// Rows from `row` upwards, the first with its top at bottom_y, while their
// top stays below top_y.
void xirr_textctrl_core::paint_rows_up(xirr_bitmap &surface, int row, int bottom_y, int top_y)
{
    for (int y = bottom_y; y > top_y && row >= 0; y -= line_height_, row--)
        paint_row(surface, row, y);
}

void xirr_textctrl_core::paint_row(xirr_bitmap &surface, int row, int y)
{
    const xirr_textctrl_line *row_line = layout_.row(row);
    // Without a font nothing is drawn.
    if (!row_line || !font_)
        return;
    const xirr_textctrl_line &line = *row_line;
    int from, to;
    selection_.span(row, line.length, &from, &to);
    // While any match is on screen, every row goes through the per-byte path so matches and
    // selection layer correctly.
    if (!visible_matches_.empty()) {
        paint_row_marked(surface, row, y, from, to);
        return;
    }
    const int right = surface.GetWidth();
    // Text starts one pixel in. Each draw call answers the x after what it drew.
    int x = 1;
    layout_.for_each_piece(line, [&](const xirr_textctrl_chunk *c, const char *p, int n, int at) {
        if (x >= right)
            return;
        rgb_color ink = rgb_color::from_rgb24(c->color_rgb);
        // Up to three parts: before, inside and after the selection.
        int cut1 = from - at, cut2 = to + 1 - at;
        // This is the case where the piece lies wholly outside the selection, or nothing is
        // selected.
        if (to < from || cut2 <= 0 || cut1 >= n) {
            x = surface.DrawTextTransparent(*font_, p, n, x, y, ink);
            return;
        }
        if (cut1 < 0)
            cut1 = 0;
        if (cut2 > n)
            cut2 = n;
        if (cut1 > 0)
            x = surface.DrawTextTransparent(*font_, p, cut1, x, y, ink);
        x = surface.DrawText(*font_, p + cut1, cut2 - cut1, x, y, ink, selection_background);
        if (cut2 < n)
            x = surface.DrawTextTransparent(*font_, p + cut2, n - cut2, x, y, ink);
    });
}


// The background of each byte of a row: the selection over the current
// match over any other match; a run of bytes with the same background is
// drawn in one call.
void xirr_textctrl_core::paint_row_marked(xirr_bitmap &surface, int row, int y, int from, int to)
{
    const xirr_textctrl_line &line = *layout_.row(row);
    // The vector holds one marking per byte of the row.
    std::vector<unsigned char> kind(line.length, 0);  // 0 none, 1 match, 2 current, 3 selected
    for (const scrollback_match &m : visible_matches_) {
        // Where the match lies in this row: it may start rows above.
        long start = m.start.offset;
        // The lengths of the rows between the match's row and this one are subtracted. A negative
        // start means the match began above. For example, offset 70 in a 72-byte row gives -2 on
        // the next row, so a 6-byte match marks bytes 0 to 3 here.
        for (int r = m.start.row; r < row; r++)
            start -= layout_.row(r)->length;
        if (m.start.row > row)
            continue;
        // The current match is recognised by its start position.
        bool current = find_->has_current() && m.start == find_->current().start;
        for (long i = start < 0 ? 0 : start; i < start + m.length && i < static_cast<long>(line.length); i++)
            kind[i] = current ? 2 : 1;
    }
    // The selection is marked last, so it wins over any match.
    for (int i = from; i <= to && i < static_cast<int>(line.length); i++)
        kind[i] = 3;
    const int right = surface.GetWidth();
    int x = 1;
    layout_.for_each_piece(line, [&](const xirr_textctrl_chunk *c, const char *p, int n, int at) {
        rgb_color ink = rgb_color::from_rgb24(c->color_rgb);
        // Bytes with the same marking are drawn in one call. A run also ends at a piece boundary,
        // where the ink may change.
        for (int i = 0; i < n && x < right;) {
            int j = i;
            while (j < n && kind[at + j] == kind[at + i])
                j++;
            switch (kind[at + i]) {
            case 0: x = surface.DrawTextTransparent(*font_, p + i, j - i, x, y, ink); break;
            case 1: x = surface.DrawText(*font_, p + i, j - i, x, y, rgb_color(0, 0, 0), find_match_background); break;
            case 2: x = surface.DrawText(*font_, p + i, j - i, x, y, rgb_color(0, 0, 0), find_current_background); break;
            default: x = surface.DrawText(*font_, p + i, j - i, x, y, ink, selection_background); break;
            }
            i = j;
        }
    });
}

// ---------------------------------------------------------------- hit test

void xirr_textctrl_core::translate_xy_to_line_and_offset(int x, int y, int *row, int *offset) const
{
    *row = 0;
    *offset = 0;
    const int h = line_height_;
    if (h <= 0) {
        if (debug_level >= log_warnings)
            debug_log("Error in xirr_textctrl::translate_xy_to_line_and_offset(), font height %d.\n", h);
        return;
    }
    if (x < 0)
        x = 0;
    const int last = layout_.last_row();
    // Bottom-based, scroll_ is the row whose top is at H - h. Top-anchored, scroll_ is the row at
    // y 0.
    int base = scroll_, top = view_height_ - h;
    if (top_anchored_) {
        base = scroll_ < 0 ? 0 : scroll_;
        top = 0;
    }
    split_view_layout split = current_split();
    if (split.split) {
        // The lower part shows the newest rows, the upper ends at the divider.
        if (y >= split.lower_y)
            base = last;
        else
            top = split.upper_height - h;
    }
    int dy = y - top;
    // The division rounds down, so y one pixel above the base row gives -1 rather than 0.
    int r = base + (dy >= 0 ? dy / h : -((-dy + h - 1) / h));
    if (r > last)
        r = last;
    if (r < 0)
        r = 0;
    const xirr_textctrl_line *line = layout_.row(r);
    if (!line) {
        if (r != 0 && debug_level >= log_warnings)
            debug_log("Error in xirr_textctrl::translate_xy_to_line_and_offset(), null line %d\n", r);
        *row = last;
        return;
    }
    *row = r;
    int sum = 0, found = -1;
    layout_.for_each_piece(*line, [&](const xirr_textctrl_chunk *, const char *p, int n, int at) {
        // The offset is the first byte whose right edge reaches x. A point past the row's end
        // gives its length, one past the last byte.
        for (int i = 0; i < n && found < 0; i++) {
            sum += layout_.byte_width(static_cast<unsigned char>(p[i]));
            if (sum >= x)
                found = at + i;
        }
    });
    *offset = found >= 0 ? found : static_cast<int>(line->length);
}

xirr_text_position xirr_textctrl_core::position_at(int x, int y) const
{
    xirr_text_position place;
    translate_xy_to_line_and_offset(x, y, &place.row, &place.offset);
    return place;
}

// ---------------------------------------------------------------- selection

void xirr_textctrl_core::clear_selection()
{
    selection_.clear();
    want_repaint();
}

void xirr_textctrl_core::copy_selection_to_clipboard()
{
    std::string text;
    // Text goes to the clipboard only when every selected row was read and there is somewhere to
    // put it.
    if (selection_.text(layout_, &text) && picks_)
        picks_->set_clipboard_data(text.c_str());
}

// The selection runs from the anchor to the drag point, whichever comes
// first, and goes to the clipboard.
void xirr_textctrl_core::take_selection_from_drag()
{
    selection_.take_from_drag();
    copy_selection_to_clipboard();
}

void xirr_textctrl_core::update_selection_from_drag()
{
    if (!selection_.update_from_drag())
        return;
    copy_selection_to_clipboard();
    want_repaint();
}

int xirr_textctrl_core::url_clicked_on(int row, int offset)
{
    // Answers 1 when the press was used up by opening a link.
    if (!url_hotlinking(options_))
        return 0;
    std::string text;
    if (!row_text(row, &text)) {
        if (row != 0 && debug_level >= log_warnings)
            debug_log("Error in url_clicked_on(), null line %d.\n", row);
        return 0;
    }
    int start, end;
    if (!find_url_span(text.data(), static_cast<int>(text.size()), offset, &start, &end))
        return 0;
    // The span is inclusive of both end bytes.
    if (picks_)
        picks_->open_url(text.substr(start, end - start + 1).c_str());
    selection_.select(row, start, end);
    copy_selection_to_clipboard();
    want_repaint();
    // The latch swallows events up to the left release, so that release does not turn the link
    // selection into a drag.
    url_click_latch_ = true;
    return 1;
}

// ---------------------------------------------------------------- mouse

// Left of the view means the end of the row above.
void xirr_textctrl_core::hit_test_pointer(const xirr_mouse_event &e, xirr_text_position *place) const
{
    // The point is taken at the right edge of the row one line higher.
    if (e.x < 0)
        *place = position_at(view_width_, e.y - line_height_);
    else
        *place = position_at(e.x, e.y);
}

// True when the event was a wheel notch (and is used up).  A rotation that
// does not complete a notch does nothing.
bool xirr_textctrl_core::handle_wheel(const xirr_mouse_event &e)
{
    // wheel_ turns accumulated rotation into whole steps. Negative steps scroll up three rows, and
    // positive steps scroll down.
    int steps = wheel_.add(e.wheel_rotation, e.wheel_delta);
    if (steps == 0)
        return false;
    if (owner_) {
        owner_->lock_scrollback();
        if (steps < 0)
            owner_->scroll_up(3);
        else
            owner_->scroll_down(3);
    }
    return true;
}

void xirr_textctrl_core::keep_drag_ticker_running()
{
    // A stopped ticker is restarted and animation requested. A running one with 14 or fewer steps
    // left is only topped up to 15, so a second animation is never requested.
    if (ticker_.steps_left() <= 0) {
        ticker_.start(15, 15);
        want_animation();
    } else if (ticker_.steps_left() <= 14) {
        ticker_.start(15, 15);
    }
}

void xirr_textctrl_core::handle_drag_motion(const xirr_mouse_event &e, const xirr_text_position &place)
{
    const int H = view_height_;
    if (e.y < 0) {
        // The rate grows with the distance outside the view. With y -50, h 16 and H 400, it is -4
        // rows per step. With y -5 it truncates to 0, which scrolls nothing.
        drag_rate_ = (e.y * 2 * line_height_) / H;
        keep_drag_ticker_running();
        // While outside the view, the drag point is pinned to the top-left. Below the view,
        // position_at clamps to the lowest row.
        selection_.move_drag_point(position_at(0, 0));
    } else if (e.y > H) {
        drag_rate_ = ((e.y - H) * 2 * line_height_) / H;
        keep_drag_ticker_running();
        selection_.move_drag_point(position_at(0, 2 * H));
    } else {
        selection_.move_drag_point(place);
        // Leaving the anchor inside the view locks scrolling, so new text does not move the
        // selection.
        if (place != selection_.anchor() && owner_)
            owner_->lock_scrollback();
    }
}

void xirr_textctrl_core::handle_mouse(const xirr_mouse_event &e)
{
    // Every event clears the rate. Only motion outside the view sets it again, so autoscroll stops
    // when the pointer comes back or the button is released.
    drag_rate_ = 0;
    bool any_held = e.left_held || e.middle_held || e.right_held;
    bool left_release = e.kind == xirr_mouse_event::left_up;
    // Plain motion with no button held ends here, after stopping any drag scroll.
    if (!any_held && e.wheel_rotation == 0 && !left_release)
        return;
    if (url_click_latch_) {
        if (left_release)
            url_click_latch_ = false;
        return;
    }
    if (e.wheel_rotation != 0 && handle_wheel(e))
        return;
    // A held right or middle button unlocks the scrollback and does nothing else.
    if (e.right_held || e.middle_held) {
        if (owner_)
            owner_->unlock_scrollback();
        return;
    }
    if (!e.left_held && !left_release)
        return;
    xirr_text_position place;
    hit_test_pointer(e, &place);
    if (e.kind == xirr_mouse_event::left_down) {
        // A press on a link opens it and starts no selection.
        if (url_clicked_on(place.row, place.offset))
            return;
        selection_.begin(place);
        want_repaint();
        // The mouse is captured so the drag keeps receiving motion and the release outside the
        // window.
        want_mouse_capture(true);
    } else if (e.kind == xirr_mouse_event::motion && e.left_held && selection_.selecting()) {
        // Only a drag that began with a press here selects: once the
        // selection was cleared under a held button (Escape, a clear, a new
        // layout) the anchor is gone, and dragging on would select from the
        // first row of the scrollback.
        handle_drag_motion(e, place);
    } else if (left_release) {
        selection_.finish(place);
        // Whatever ended the selecting meanwhile, the capture taken at the
        // press must not outlive the button.
        want_mouse_capture(false);
    }
    // This runs after every left-button event, so the shown selection and clipboard follow the
    // drag point.
    update_selection_from_drag();
}

void xirr_textctrl_core::mouse_capture_lost()
{
    // A lost capture keeps the ends reached so far and copies them before hiding.
    if (selection_.shown())
        take_selection_from_drag();
    selection_.hide();
}

// ---------------------------------------------------------------- flashes

rgb_color xirr_textctrl_core::GetColorFromHexString(const char *text)
{
    return xirr_color_flash::GetColorFromHexString(text);
}

void xirr_textctrl_core::parse_colorflash(const char *arguments)
{
    // A negative answer means the arguments were not taken, and nothing changes.
    int steps = flashes_.parse(arguments);
    if (steps < 0)
        return;
    background_ = flashes_.blend(base_background_);
    // The ticker is lengthened only when it has fewer steps left than the flash needs.
    if (ticker_.steps_left() <= 0) {
        ticker_.start(steps, 15);
        want_animation();
    } else if (ticker_.steps_left() < steps) {
        ticker_.start(steps, 15);
    }
    if (ticker_.take_change())
        want_redraw_now();
}

bool xirr_textctrl_core::drag_scroll_step()
{
    // Scrolling happens on every fourth step, at 13, 9, 5 and 1 steps left when counting down from
    // 15. With three or fewer left the ticker restarts at 4, so scrolling goes on while the rate
    // is non-zero.
    if (drag_rate_ == 0 || ticker_.steps_left() % 4 != 1)
        return false;
    if (ticker_.steps_left() <= 3)
        ticker_.start(4, 15);
    if (!owner_)
        return true;
    owner_->lock_scrollback();
    if (drag_rate_ < 0) {
        owner_->scroll_up(-drag_rate_);
        selection_.move_drag_point(position_at(0, 0));
    } else {
        owner_->scroll_down(drag_rate_);
        // A point far below the view clamps to the lowest shown row.
        selection_.move_drag_point(position_at(0, 4 * view_height_));
    }
    update_selection_from_drag();
    return true;
}

bool xirr_textctrl_core::animate(int elapsed_ms)
{
    ticker_.advance(elapsed_ms);
    bool busy = false;
    if (!flashes_.empty()) {
        // The background is re-blended on each tick while any flash is active.
        background_ = flashes_.blend(base_background_);
        busy = true;
    }
    if (drag_scroll_step())
        busy = true;
    if (busy && ticker_.take_change())
        want_redraw_now();
    // Answers true while steps remain, which keeps the animation running.
    return ticker_.steps_left() > 0;
}

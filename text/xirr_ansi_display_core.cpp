#include "text/xirr_ansi_display_core.h"

#include <climits>
#include <cstring>

#include "ports/ansi_color_code.h"
#include "support/debug_log.h"
#include "text/xirr_ansi_palette.h"
#include "text/xirr_debug_fill.h"

namespace {

const rgb_color reverse_background(64, 64, 64);

// Palette slot of a colour code; -1 for a code outside the table.
int color_slot(int code)
{
    switch (code) {
    case ansi_default: return 7;
    case ansi_white: return 0;
    case ansi_red: return 1;
    case ansi_yellow: return 2;
    case ansi_green: return 3;
    case ansi_cyan: return 4;
    case ansi_blue: return 5;
    case ansi_magenta: return 6;
    default: return -1;
    }
}

} // namespace

xirr_ansi_display_core::xirr_ansi_display_core(xirr_textctrl_core *view, const text_context &looks)
    : view_(view), looks_(looks), parser_(*this)
{
    view_->set_owner_display(this);
    view_->attach_text(&render_.runs());
    reset_attributes();
}

xirr_ansi_display_core::~xirr_ansi_display_core()
{
    if (view_) {
        view_->set_owner_display(nullptr);
        view_->attach_text(nullptr);
    }
}

// ---------------------------------------------------------------- parsing

void xirr_ansi_display_core::write_ansi_data(const char *data, int length)
{
    if (!data || length <= 0)
        return;
    new_data_ = true;
    parser_.feed(data, length);
}

void xirr_ansi_display_core::ansi_single_escape(unsigned char byte)
{
    if (byte != 'c') {
        if (debug_level >= log_warnings)
            debug_log("process_ansi_code(1) - got unhandled code %d.\n", byte);
        return;
    }
    // ESC c: scroll everything out of sight.
    reset_attributes();
    int newlines = 2 * view_->get_visible_line_count() + 1;
    for (int i = 0; i < newlines; i++)
        show_text("\n");
}

// The parameter was read in base 16, so each case is the SGR number written
// as a hexadecimal literal.
void xirr_ansi_display_core::process_ansi_code(int value, int final_byte)
{
    if (final_byte != 'm') {
        if (debug_level >= log_warnings)
            debug_log("process_ansi_code(2) - ignoring unhandled code %d.\n", final_byte);
        return;
    }
    switch (value) {
    case 0x00: /* SGR 0 -- reset: normal attributes, default colour */
        flags_ = attr_normal;
        code_ = ansi_default;
        break;
    case 0x01: /* SGR 1 -- bold */ flags_ = attr_bold; break;
    case 0x02: /* SGR 2 -- dim */ flags_ = attr_dim; break;
    case 0x05: /* SGR 5 -- blink */ flags_ = attr_blink; break;
    case 0x07: /* SGR 7 -- reverse video */ flags_ = attr_reverse; break;
    case 0x22: /* SGR 22 -- normal intensity */ flags_ = attr_normal; break;
    case ansi_red: /* SGR 31 -- red foreground */ code_ = ansi_red; break;
    case ansi_green: /* SGR 32 -- green foreground */ code_ = ansi_green; break;
    case ansi_yellow: /* SGR 33 -- yellow foreground */ code_ = ansi_yellow; break;
    case ansi_blue: /* SGR 34 -- blue foreground */ code_ = ansi_blue; break;
    case ansi_magenta: /* SGR 35 -- magenta foreground */ code_ = ansi_magenta; break;
    case ansi_cyan: /* SGR 36 -- cyan foreground */ code_ = ansi_cyan; break;
    case ansi_white: /* SGR 37 -- white foreground */ code_ = ansi_white; break;
    default: /* black (30), backgrounds, underline, default colour (39), ... */
        if (debug_level >= log_warnings)
            debug_log("error in xirr_ansi_display::process_ansi_code() - bad value '%d'.\n", value);
        break;
    }
    process_ansi_color();
}

void xirr_ansi_display_core::process_ansi_color()
{
    // Checked first: every newline comes here, and the code is always one
    // of the table's (only the table sets it).
    if (flags_ == last_flags_ && code_ == last_code_)
        return;
    int slot = color_slot(code_);
    if (slot < 0) {
        if (debug_level >= log_warnings)
            debug_log("error in xirr_ansi_display::process_ansi_color() - bad color '%d'?\n", code_);
        return;
    }
    int intensity = (flags_ & attr_bold) ? 2 : (flags_ & attr_dim) ? 0 : 1;
    uint32_t color = static_cast<uint32_t>(looks_.palette->colors[3 * slot + intensity]);
    render_.record_attributes(color, code_, flags_);
    if (!suspended_)
        give_view_colors(color, flags_);
    last_flags_ = flags_;
    last_code_ = code_;
}

void xirr_ansi_display_core::give_view_colors(uint32_t color, int flags)
{
    view_->set_colors(rgb_color::from_rgb24(color),
                      (flags & attr_reverse) ? reverse_background : rgb_color(0, 0, 0));
}

// The detour through yellow makes sure white is applied even when it is
// already current.
void xirr_ansi_display_core::reset_attributes()
{
    flags_ = attr_normal;
    code_ = ansi_yellow;
    process_ansi_color();
    code_ = ansi_white;
    process_ansi_color();
}

void xirr_ansi_display_core::apply_sgr_codes(int a, int b)
{
    process_ansi_code(a, 'm');
    process_ansi_code(b, 'm');
}

// ---------------------------------------------------------------- showing

void xirr_ansi_display_core::show_text(const char *text)
{
    if (text)
        show_text(text, strlen(text));
}

void xirr_ansi_display_core::show_text(const char *text, size_t n)
{
    if (!text)
        return;
    render_.record_text(text, n);
    // The view lays out the recorded text itself; while it is suspended
    // the text is only kept, and rows it may still hold go when their text
    // is trimmed away.
    if (!suspended_)
        view_->show_appended_text();
    else if (render_.trim_lines())
        view_->clear_text();
    lines_.feed(text, n, [this](const char *line) { on_line(line); });
}

void xirr_ansi_display_core::flush_partial_line()
{
    lines_.flush([this](const char *line) { on_line(line); });
}

void xirr_ansi_display_core::clear_display()
{
    render_.close_pending_run();
    render_.free_render_list();
    // The view's rows point into the text just freed.
    view_->clear_text();
    render_.zero_attributes();
    reset_attributes();
}

// The view ends up in the current attributes' colours: attribute changes
// made while updates were suspended never reached it, and the last entry's
// colours are not necessarily the current ones.
void xirr_ansi_display_core::rerender()
{
    render_.close_pending_run();
    view_->clear_text();
    view_->show_appended_text();
    give_view_colors(render_.current_color(), render_.current_flags());
    scroll_to_end();
}

void xirr_ansi_display_core::resume_updates()
{
    if (!suspended_) {
        if (debug_level >= log_warnings)
            debug_log("Error in xirr_ansi_display::resume_updates(), updates were not suspended?\n");
        return;
    }
    suspended_ = false;
    rerender();
    want_panel_repaint();
}

void xirr_ansi_display_core::change_word_wrap(int on)
{
    view_->set_word_wrap(on);
    rerender();
}

void xirr_ansi_display_core::set_display_font(const xirr_glyph_font *font)
{
    view_->set_font(font);
    // Laying the text out again leaves a locked view at its first row, which
    // stands alone at the bottom edge; show the end, as locking does.
    if (!following_ && !view_->is_top_anchored())
        scroll_to_end();
    last_flags_ = -1;
    process_ansi_color();
    update_scrollbar();
    want_panel_repaint();
    want_view_repaint();
}

// ---------------------------------------------------------------- scrolling

void xirr_ansi_display_core::scroll_to_end()
{
    int last = view_->get_last_line();
    int position = view_->is_top_anchored() ? last - view_->get_visible_line_count() + 1 : last;
    scroll_ = position;
    view_->set_scroll_line(position);
    update_scrollbar();
}

void xirr_ansi_display_core::scroll_by(int rows)
{
    int last = view_->get_last_line(), v = view_->get_visible_line_count();
    int low = v - 1, high = last;
    if (view_->is_top_anchored()) {
        low = 0;
        high = last - v + 1;
    }
    int position = scroll_ + rows;
    if (position < low)
        position = low;
    if (position > high)
        position = high;
    if (position == high)
        unlock_scrollback();
    // Later steps start from here.
    scroll_ = position;
    view_->set_scroll_line(position);
    update_scrollbar();
}

int xirr_ansi_display_core::half_page_step(int limit) const
{
    int k = view_->get_visible_line_count() * 50 / 100;
    if (k > limit)
        k = limit;
    return k < 1 ? 1 : k;
}

void xirr_ansi_display_core::scroll_up(int n)
{
    scroll_by(-half_page_step(n));
}

void xirr_ansi_display_core::scroll_down(int n)
{
    scroll_by(half_page_step(n));
}

void xirr_ansi_display_core::rows_trimmed(int rows)
{
    scroll_ = scroll_ - rows < 0 ? 0 : scroll_ - rows;
    update_scrollbar();
}

void xirr_ansi_display_core::set_line_limit(long lines)
{
    view_->set_row_limit(lines);
    render_.set_line_limit(lines);
}

void xirr_ansi_display_core::page_up()
{
    scroll_by(-half_page_step(INT_MAX));
}

void xirr_ansi_display_core::page_down()
{
    scroll_by(half_page_step(INT_MAX));
}

void xirr_ansi_display_core::lock_scrollback()
{
    if (!following_)
        return;
    if (!lock_disabled_) {
        following_ = false;
        view_->set_scroll_locked(1);
        scroll_to_end();
    }
    refresh_all();
    want_status_bar_repaint();
}

void xirr_ansi_display_core::unlock_scrollback()
{
    if (following_)
        return;
    following_ = true;
    view_->set_scroll_locked(0);
    scroll_to_end();
    refresh_all();
    want_status_bar_repaint();
}

void xirr_ansi_display_core::scroll_display_to_line(int row)
{
    refresh_all();
    scroll_ = view_->scroll_to_top_line(row);
    update_scrollbar();
}

void xirr_ansi_display_core::on_scrollbar(int t)
{
    int v = view_->get_visible_line_count();
    int b = view_->get_last_line() + (view_->is_top_anchored() ? v : 0);
    if (b <= v) {
        scroll_ = t;
        unlock_scrollback();
    } else {
        scroll_ = view_->scroll_to_top_line(t);
        if (scroll_ >= b) {
            unlock_scrollback();
        } else {
            if (following_ && !lock_disabled_) {
                following_ = false;
                view_->set_scroll_locked(1);
            }
            refresh_all();
        }
    }
    want_focus_back();
}

int xirr_ansi_display_core::get_scrollbar_position()
{
    return scrollbar_position_;
}

void xirr_ansi_display_core::set_scrollbar(int position, int thumb, int range, int page)
{
    scrollbar_position_ = position;
}

// Set twice so that the toolkit always sees a change.
void xirr_ansi_display_core::update_scrollbar()
{
    int position, range, thumb;
    view_->get_scroll_info(&position, &range, &thumb);
    set_scrollbar(position - 1, thumb, range, thumb);
    set_scrollbar(position, thumb, range, thumb);
}

void xirr_ansi_display_core::refresh_text()
{
    want_view_repaint();
    update_scrollbar();
}

void xirr_ansi_display_core::refresh_all()
{
    want_panel_repaint();
    want_view_repaint();
}

// A rotation that does not complete a notch does nothing, as in the view.
void xirr_ansi_display_core::handle_panel_wheel(int rotation, int delta)
{
    if (rotation == 0)
        return;
    int steps = wheel_.add(rotation, delta);
    if (steps == 0)
        return;
    lock_scrollback();
    if (steps < 0)
        scroll_up(3);
    else
        scroll_down(3);
}

// ---------------------------------------------------------------- frame

void xirr_ansi_display_core::flash_border()
{
    bool changed = frame_.start_blink();
    want_panel_animation();
    if (changed)
        want_panel_redraw_now();
}

bool xirr_ansi_display_core::animate_frame(int elapsed_ms)
{
    bool changed = false;
    bool busy = frame_.advance(elapsed_ms, &changed);
    if (changed) {
        want_panel_redraw_now();
        update_scrollbar();
    }
    return busy;
}

void xirr_ansi_display_core::paint_frame(xirr_bitmap &surface, int width, int height)
{
    frame_.paint(surface, width, height, !following_);
}

// ---------------------------------------------------------------- diagnostics

void xirr_ansi_display_core::debug_fill(int string_size)
{
    ::debug_fill(*view_, string_size, render_.entries());
}

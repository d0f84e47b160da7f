#ifndef SKIFF_TEXT_XIRR_ANSI_DISPLAY_CORE_H
#define SKIFF_TEXT_XIRR_ANSI_DISPLAY_CORE_H

#include <cstdint>
#include <string>

#include "draw/rgb_color.h"
#include "draw/wheel_notches.h"
#include "ports/text_run_display.h"
#include "text/xirr_ansi_parser.h"
#include "text/xirr_display_frame.h"
#include "text/xirr_line_splitter.h"
#include "text/xirr_render_list_recorder.h"
#include "text/text_context.h"
#include "text/xirr_textctrl_core.h"

class xirr_bitmap;
class xirr_glyph_font;

// The toolkit-free half of every text output: it interprets what the ANSI
// parser reports (attributes and palettes), keeps the render list, feeds the
// per-line hook, scrolls and holds the scroll lock, and owns the frame.  It
// drives a xirr_textctrl_core view it does not own.  The window
// xirr_ansi_display derives from it and supplies the toolkit parts through
// the want_* and scrollbar hooks.  Main thread only.
class xirr_ansi_display_core : public xirr_textctrl_owner, public text_run_display, private xirr_ansi_parser_sink {
public:
    enum { attr_normal = 0, attr_blink = 2, attr_bold = 4, attr_dim = 8, attr_reverse = 16 };

    // looks: the palette of the text written from now on; it outlives the
    // display (the plain context, when none is given, never changes).
    explicit xirr_ansi_display_core(xirr_textctrl_core *view, const text_context &looks = plain_text_context());
    ~xirr_ansi_display_core() override;
    xirr_ansi_display_core(const xirr_ansi_display_core &) = delete;
    xirr_ansi_display_core &operator=(const xirr_ansi_display_core &) = delete;

    xirr_textctrl_core *text_view() const { return view_; }

    // Text in (the text-run router writes here directly).
    void write_ansi_data(const char *data, int length) override;
    void show_text(const char *text);
    // The same for n bytes of text (which hold no zero byte).
    void show_text(const char *text, size_t n);
    void process_ansi_code(int value, int final_byte);
    void process_ansi_color();
    void reset_attributes();
    void apply_sgr_codes(int a, int b);
    void clear_display();
    void suspend_updates() { suspended_ = true; }
    void resume_updates();
    void change_word_wrap(int on);
    // Measures the view's font again, re-applies the colour and repaints.
    void set_display_font(const xirr_glyph_font *font);
    void disable_scroll_lock(int on) { lock_disabled_ = on != 0; }

    // Scrolling and the scroll lock.
    void lock_scrollback() override;
    void unlock_scrollback() override;
    void scroll_by(int rows);
    void scroll_up(int n) override;
    void scroll_down(int n) override;
    void rows_trimmed(int rows) override;
    // Keeps at most this many lines in the view and the render list (0:
    // all), trimming the oldest in blocks.
    void set_line_limit(long lines);
    void page_up();
    void page_down();
    void scroll_to_end();
    void scroll_display_to_line(int row);
    void on_scrollbar(int thumb_position);
    virtual int get_scrollbar_position();
    void update_scrollbar();
    void refresh_text() override;
    void refresh_all();
    int is_following() const { return following_; }
    int scroll_position() const { return scroll_; }
    // Wheel events received by the panel itself (outside the view).
    void handle_panel_wheel(int rotation, int delta);

    // The per-line hook.
    int has_partial_line() const { return !lines_.empty(); }
    void flush_partial_line();
    const std::string &partial_line() const { return lines_.partial_line(); }
    bool has_new_data() const override { return new_data_; }
    void clear_new_data() override { new_data_ = false; }

    int has_selection() const { return view_->has_selection(); }
    void clear_selection() { view_->clear_selection(); }
    void parse_colorflash(const char *arguments) { view_->parse_colorflash(arguments); }
    // Where the view sends selected text and clicked links.
    void set_pick_handler(xirr_text_pick_handler *handler) { view_->set_pick_handler(handler); }
    // The character options its view reads (see xirr_textctrl_core).
    void set_options(const SkiffConfig *options) { view_->set_options(options); }

    // The render list, oldest first; close_pending_run() first makes it
    // complete (the log export does).
    void close_pending_run() { render_.close_pending_run(); }
    const xirr_render_list *render_list() const { return render_.head(); }
    int render_list_entries() const { return render_.entries(); }
    // Calls f(const xirr_render_list &) for each entry of the render list
    // in order, without building the list.
    template <typename F> void for_each_render_entry(F f) const { render_.for_each_entry(f); }
    xirr_ansi_parser::state parser_state() const { return parser_.current_state(); }

    // The frame: border flag, blink, and its pixels in a W x H area.
    void set_border_flag(int on) { frame_.set_border(on != 0); }
    int border_flag() const { return frame_.border(); }
    void flash_border();
    bool animate_frame(int elapsed_ms);
    void paint_frame(xirr_bitmap &surface, int width, int height);

    // Writes 100000 random rows straight into the view; string_size is
    // reported as the size of the toolkit's string type.
    void debug_fill(int string_size);

    // Called with each completed line of text (without its newline).
    virtual void on_line(const char *text) {}

protected:
    // Toolkit services; the defaults do nothing so the core runs alone.
    virtual void set_scrollbar(int position, int thumb, int range, int page);
    virtual void want_view_repaint() {}
    virtual void want_panel_repaint() {}
    virtual void want_panel_redraw_now() {}
    virtual void want_panel_animation() {}
    // The status bar shows the scroll lock; its owner overrides this.
    virtual void want_status_bar_repaint() {}
    // Gives the keyboard focus back to the input line after the scrollbar.
    virtual void want_focus_back() {}

    int scrollbar_position_ = 0;

private:
    // What the parser reports.
    void ansi_text(const char *text, size_t n) override { show_text(text, n); }
    void ansi_line_end() override { process_ansi_color(); }
    void ansi_control_sequence(int value, int final_byte) override { process_ansi_code(value, final_byte); }
    void ansi_single_escape(unsigned char byte) override;

    void rerender();
    void give_view_colors(uint32_t color, int flags);
    // The rows the paging keys and the wheel move: half the visible rows,
    // at most limit, at least 1.
    int half_page_step(int limit) const;

    xirr_textctrl_core *view_;
    const text_context &looks_;
    xirr_ansi_parser parser_;
    bool following_ = true;
    bool lock_disabled_ = false;
    int scroll_ = 0;
    wheel_notches wheel_;
    bool suspended_ = false;
    bool new_data_ = false;

    int flags_ = 0, code_ = 0;
    int last_flags_ = 0, last_code_ = 0;
    xirr_render_list_recorder render_;
    xirr_line_splitter lines_;
    xirr_display_frame frame_;
};

#endif

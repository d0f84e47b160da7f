// The "window_create" record as the tagged-stream parser hands it on (a
// payload without ';' or CR, up to 14999 bytes): the record's parser, and a
// few records run through the popup manager with stand-in windows, opened,
// written to and destroyed, checking every bound the manager keeps.
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "config/skiff_config.h"
#include "fuzz/fuzz_support.h"
#include "panels/window_create_record.h"
#include "panels/xirr_popup_host.h"
#include "panels/xirr_popup_manager_core.h"
#include "text/xirr_ansi_display_core.h"
#include "text/xirr_textctrl_core.h"

namespace {

const int screen_width = 1280, screen_height = 1024;

struct stand_in : popup_view {
    std::set<stand_in *> &live;
    bool shown = false;
    int x = 0, y = 0, width = 0, height = 0;

    explicit stand_in(std::set<stand_in *> &l) : live(l) { live.insert(this); }
    bool has_window() const override { return true; }
    bool window_shown() const override { return shown; }
    void show_window(bool show) override { shown = show; }
    void window_position(int *px, int *py) const override { *px = x, *py = y; }
    void window_client_size(int *w, int *h) const override { *w = width, *h = height; }
    void move_window(int px, int py) override { x = px, y = py; }
    void set_window_client_size(int w, int h) override
    {
        FUZZ_CHECK(w >= 1 && w <= screen_width && h >= 1 && h <= screen_height);
        width = w, height = h;
    }
    void char_size(int *w, int *h) const override { *w = 9, *h = 17; }
    // One display stands in for every window's: making a view costs far
    // more than the records themselves, and each divert clears it.
    xirr_ansi_display_core *display() override
    {
        static xirr_textctrl_core view;
        static xirr_ansi_display_core text(&view);
        return &text;
    }
    void set_display_font(const xirr_glyph_font *) override {}
    void set_button_state(int) override {}
    void show_button(bool) override {}
    void place_button(int, int, int) override {}
    void flash_button() override {}
    void restyle_button() override {}
    void destroy() override
    {
        live.erase(this);
        delete this;
    }
};

struct manager : xirr_popup_manager_core {
    std::set<stand_in *> live;
    manager(const xirr_popup_host &host, SkiffConfig &config) : xirr_popup_manager_core(nullptr, host, config) {}
    ~manager() override { destroy_all(); }
    popup_view *make_popup_view(const window_create_record &) override { return new stand_in(live); }
};

struct host : frame_services, xirr_focus_hand_off {
    void process_command_line(const char *text, bool) override { FUZZ_CHECK(std::strlen(text) < 520); }
    login_status login_state() const override { return login_status::logged_in; }
    void queue_message(const char *) override {}
    void open_url(const char *) override {}
    void set_clipboard_data(const char *) override {}
    bool get_clipboard_data(char *, int) override { return false; }
    void transfer_focus_main() override {}
    bool transfer_focus_main(wxWindow *) override { return false; }
    xirr_popup_host links()
    {
        return {*this, *this, [](int *w, int *h) { *w = screen_width, *h = screen_height; }};
    }
};

void check_record(const std::string &payload)
{
    window_create_record r;
    if (parse_window_create(payload.data(), static_cast<int>(payload.size()), r) != window_create_fault::none)
        return;
    FUZZ_CHECK(!r.name.empty() && r.name.size() <= 99 && r.name.find('\n') == std::string::npos);
    FUZZ_CHECK(r.title.size() <= 400 && r.command.size() <= 400);
    FUZZ_CHECK(r.columns >= 1 && r.columns <= 500 && r.rows >= 1 && r.rows <= 500);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_log();
    SkiffConfig::instance().setup_default_config(nullptr);
    // Every line the manager logs is a fixed text or takes the name, the
    // sizes and the position; at level 1 the millions of runs are spent on
    // the records, not on writing to /dev/null.
    debug_level = log_errors;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    SkiffConfig &config = SkiffConfig::instance();
    host h;
    manager m(h.links(), config);
    std::string last_name;
    while (fdp.remaining_bytes() > 0) {
        std::string payload = fdp.ConsumeRandomLengthString(14999);
        check_record(payload);
        m.create_window(payload.data(), static_cast<int>(payload.size()));
        last_name = payload.substr(0, payload.find('\n'));
        if (xirr_ansi_display_core *d = m.find_display(last_name.c_str())) {
            d->suspend_updates();
            d->clear_display();
            d->write_ansi_data(payload.data(), static_cast<int>(payload.size()));
            d->resume_updates();
        }
        m.toggle_number(fdp.ConsumeIntegralInRange<int>(0, 40));
        m.menu_command(fdp.ConsumeIntegralInRange<int>(6110, 6129));
    }
    FUZZ_CHECK(m.popup_count() <= xirr_popup_manager_core::max_popups);
    FUZZ_CHECK(m.live.size() == size_t(m.popup_count()));
    FUZZ_CHECK(m.menu().count() <= popup_menu_model::max_entries);
    m.reset_window_positions();
    m.destroy_all();
    FUZZ_CHECK(m.live.empty() && m.menu().shows_not_connected());
    FUZZ_CHECK(config.current_char_cfg->popup_windows.size() <= size_t(char_config::max_popup_windows));
    return 0;
}

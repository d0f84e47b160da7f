#include <wx/display.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/background_ahead.h"
#include "app/background_pattern.h"
#include "app/command_line.h"
#include "app/config_directory.h"
#include "app/client_looks.h"
#include "app/display_size.h"
#include "app/frame_automap.h"
#include "app/shared_fonts.h"
#include "app/soundpack_server.h"
#include "app/startup_work.h"
#include "app/toolkit_start.h"
#include "app/xirr_app.h"
#include "app/xirr_mw.h"
#include "config/skiff_config.h"
#include "draw/xirr_font.h"
#include "draw/themes.h"
#include "draw/xirr_image_button_model.h"
#include "sound/audio_output.h"
#include "sound/xirr_audio_noise_tick.h"
#include "sound/xirr_audio_wall_bump.h"
#include "support/debug_log.h"
#include "support/random.h"
#include "support/ssl_context.h"

static std::vector<std::string> raw_arguments;

void remember_command_line(int argc, char **argv)
{
    raw_arguments.clear();
    for (int i = 0; i < argc && argv && argv[i]; i++)
        raw_arguments.push_back(argv[i]);
}

// The arguments as 8-bit text: the raw ones when main kept them, otherwise
// the toolkit's, converted back through ISO-8859-1.
static void read_arguments(const wxCmdLineArgsArray &args, int argc)
{
    std::vector<std::string> texts = raw_arguments;
    if (texts.empty())
        for (int i = 0; i < argc; i++)
            texts.push_back(std::string(args[i].mb_str(wxConvISO8859_1)));
    std::vector<const char *> pointers;
    for (const std::string &t : texts)
        pointers.push_back(t.c_str());
    read_command_line(static_cast<int>(pointers.size()), pointers.data());
}

// Audio starts once the frame exists, with the device probed on a worker
// so that text arriving meanwhile is not held up.
void xirr_app::start_sound()
{
    button_click_sound_hook = play_button_click_sound;
    automap_bump_sound_hook = play_wall_bump_sound;
    if (!SkiffConfig::instance().system_audio_enable())
        return;
    sound_starting_ = true;
    wxFrame *frame = frame_;
    // Queued on the frame: a frame gone by then takes the call with it.
    start_audio_in_background([this, frame](int) { frame->CallAfter([this] { sound_started(); }); });
}

// A device that would not open turns sound off for this run only (the
// saved switch stays as the player left it) and the player is told once
// why the game is silent.
void xirr_app::sound_started()
{
    if (!sound_starting_)
        return;
    sound_starting_ = false;
    if (finish_audio_start() == 1)
        return;
    if (debug_level >= log_warnings)
        debug_log("Warning in xirr_mw::delayed_initialization() - unable to open audio path.  Disabling in config.\n");
    SkiffConfig::instance().suspend_system_audio();
    static_cast<xirr_mw *>(frame_)->queue_message("No audio device could be opened: sound is off until the next start.\n");
}

xirr_app::xirr_app() : looks_(new client_looks) {}

xirr_app::~xirr_app() = default;

bool xirr_app::OnInit()
{
    if (debug_level >= log_warnings)
        debug_log("--------------------------- BOOT START --------------------------\n");
    // A write to a closed socket must fail with an error, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    if (!init_ssl()) {
        if (debug_level >= log_errors)
            debug_log("Boot failed, SSL startup is broken.\n");
        // The worker may still be in the SSL library, which exit cleans up.
        finish_startup_work();
        exit(1);
    }
    load_system_config_directory();
    random_seed(static_cast<uint32_t>(time(nullptr)));
    build_theme_tables();
    wxImage::AddHandler(new wxPNGHandler);
    load_builtin_images(looks_->draw.images);
    // The worker still draws the glyph tables while the rest runs; it is
    // waited for only here, where the fonts need them.
    for (ready_glyph_table &table : finish_startup_work())
        xirr_font::offer_ready_glyphs(table.description, std::move(table.glyphs));
    // With the worker gone nothing else reads the environment meanwhile.
    toolkit_started();
    create_shared_fonts(8);
    xirr_font::drop_ready_glyphs();
    looks_->use_fonts(main_font, fixed_font, small_fixed_font);
    SkiffConfig::instance().load_system_config(config_directory);
    read_arguments(argv, argc);
    looks_->apply_themes(SkiffConfig::instance(), false);
    show_main_frame();
    read_display_size();
    return true;
}

// Opening the audio device probes every sound card and the soundpack
// updater starts a thread: both wait until the window is on screen.  The
// connection does not wait for them (the frame's first tick makes it).
void xirr_app::start_after_first_paint()
{
    if (after_paint_started_)
        return;
    after_paint_started_ = true;
    paint_fallback_.Stop();
    start_sound();
    start_soundpack_updater();
    if (debug_level >= log_verbose)
        debug_log("xirr_app::start_after_first_paint() - audio and soundpack updater started.\n");
}

void xirr_app::on_frame_paint(wxPaintEvent &event)
{
    // The frame paints itself after this; the work runs once that is done.
    event.Skip();
    if (!after_paint_started_)
        CallAfter(&xirr_app::start_after_first_paint);
}

void xirr_app::show_main_frame()
{
    // The panels are laid out for a client area of 984 x 728; the window
    // itself is that plus the menu bar.
    const wxSize client(984, 728);
    // The frame's first layout takes its background from a worker that
    // draws it while the toolkit makes the frame.
    SkiffConfig &config = SkiffConfig::instance();
    const int style = config.get_theme_bg_setting(), theme = config.get_current_background_theme();
    int w = 0, h = 0;
    if (background_needs_rebuild(background_record(), client.x, client.y, style, theme, false, &w, &h))
        draw_background_ahead(w, h, style, frame_background_colors(looks_->draw, theme));
    frame_ = new xirr_mw("Veymoor", wxDefaultPosition, client, *looks_, true);
    scrollback_features::restore_window_geometry(frame_, SkiffConfig::instance());
    // Bound after the frame's own paint handler, so it runs first and skips.
    frame_->Bind(wxEVT_PAINT, &xirr_app::on_frame_paint, this);
    paint_fallback_.Bind(wxEVT_TIMER, [this](wxTimerEvent &) { start_after_first_paint(); });
    paint_fallback_.StartOnce(1000);
    // A server that answers before the first paint still learns at login
    // whether this client plays sound.
    login_start_ = static_cast<xirr_mw *>(frame_)->session().events().subscribe(client_event::login_record, [this] {
        start_after_first_paint();
        sound_started();
    });
    frame_->Show(true);
    SetTopWindow(frame_);
}

void xirr_app::read_display_size()
{
    int index = wxDisplay::GetFromWindow(frame_);
    wxDisplay display(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
    wxRect area = display.GetClientArea();
    set_display_size(area.GetWidth(), area.GetHeight());
}

int xirr_app::OnExit()
{
    if (debug_level >= log_warnings)
        debug_log("--------------------------- PROGRAM EXIT --------------------------\n");
    return 0;
}

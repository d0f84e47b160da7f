/*
 * Runs the soundpack download loop on its own thread: run_loop waits first_wait_ms, then calls
 * run_once and pauses for the milliseconds it returns until stop() is called. run_once makes the
 * directory and takes download.lck, and update_run configures an mzu_file_updater with the
 * settings, reserved paths, temporary file, local manifest and exclude list before running it
 * against the host's manifest. Messages and progress come back through the free callbacks.
 */
#include "sound/xirr_soundpack_updater.h"

#include <chrono>

#include "support/debug_log.h"
#include "support/files.h"
#include "support/lock_file.h"
#include "support/mzu_file_updater.h"
#include "support/threads.h"

namespace {

const char *const remote_root = "/soundpack";
const char *const remote_manifest = "file_manifest_audio.txt.gz";

// The updater's own files; the server may never write over them.
const char *const reserved_paths[] = {"download.lck", "update_manifest.lst", "update_exclude.lst", "tmp/"};

// The updater's text messages go to the debug log at verbose level; the user pointer is unused.
void log_message(void *, const char *text)
{
    if (debug_level >= log_verbose)
        debug_log("%s\n", text);
}

void log_overall(void *user, double done, double total)
{
    static_cast<xirr_soundpack_updater *>(user)->overall_progress(done, total);
}

void *thread_main(void *argument)
{
    static_cast<xirr_soundpack_updater *>(argument)->run_loop();
    return nullptr;
}

}  // namespace

xirr_soundpack_updater::xirr_soundpack_updater(const xirr_soundpack_updater_settings &settings)
    : settings_(settings), last_report_(0), stopped_(false)
{
}

int xirr_soundpack_updater::start_updater(const xirr_soundpack_updater_settings &settings)
{
    // Lives as long as the process: the thread never ends.
    xirr_soundpack_updater *updater = new xirr_soundpack_updater(settings);
    if (xirr_thread_create("soundpack updater", thread_main, updater))
        return 1;
    delete updater;
    if (debug_level >= log_errors)
        debug_log("Error in xirr_soundpack::start_updater(), unable to create downloader thread.\n");
    return 0;
}

void xirr_soundpack_updater::overall_progress(double done, double total)
{
    time_t now = time(nullptr);
    // At most one line per wall-clock second; update_run sets last_report_ to the start time, so
    // progress within the first second is not logged.
    if (now == last_report_)
        return;
    last_report_ = now;
    // A zero or negative total becomes 1 to avoid dividing by zero; done 50 of total 200 logs
    // 25.0%.
    if (total <= 0)
        total = 1;
    if (debug_level >= log_verbose)
        debug_log("Soundpack %5.1f%% complete.\n", done * 100 / total);
}

int xirr_soundpack_updater::update_run()
{
    std::string dir = soundpack_directory();
    mzu_file_updater updater;
    updater.set_verbose(false);
    updater.set_delay_ms(0);
    updater.set_message_callback(log_message);
    updater.set_port(settings_.port);
    updater.set_idle_limit_ms(settings_.idle_limit_ms);
    for (const char *reserved : reserved_paths)
        updater.add_reserved_path(reserved);
    if (!updater.set_destination(dir.c_str())) {
        if (debug_level >= log_verbose)
            debug_log("Unable to access destination directory '%s', aborting update.\n", dir.c_str());
        return 0;
    }
    // soundpack_directory ends in a slash, so these joins need none; tmp/ is among the reserved
    // paths the server may not write.
    std::string temporary = dir + "tmp/update.tmp";
    if (!updater.set_temporary_file(temporary.c_str())) {
        if (debug_level >= log_verbose)
            debug_log("Unable to access temporary download file '%s', aborting update.\n", temporary.c_str());
        return 0;
    }
    std::string manifest = dir + "update_manifest.lst";
    // A missing or unreadable local manifest is not fatal: the update goes on with a new one.
    if (!updater.load_manifest(manifest.c_str()) && debug_level >= log_verbose)
        debug_log("Error loading manifest file '%s', creating new.\n", manifest.c_str());
    updater.load_exclude_list((dir + "update_exclude.lst").c_str());
    updater.set_user_data(this);
    updater.set_overall_progress_callback(log_overall);
    last_report_ = time(nullptr);
    if (!updater.run_update(settings_.host.c_str(), remote_root, remote_manifest))
        return 0;
    if (updater.files_to_update() > 0 && debug_level >= log_verbose)
        debug_log("%d/%d files successfully updated.\n", updater.files_updated(), updater.files_to_update());
    return 1;
}

int xirr_soundpack_updater::run_once()
{
    std::string dir = soundpack_directory();
    if (!xirr_create_and_check_writeable_directory(dir.c_str(), 0700, nullptr)) {
        if (debug_level >= log_errors)
            debug_log("Unable to create soundpack directory '%s'.\n", dir.c_str());
        return settings_.failure_pause_ms;
    }
    // A negative handle means the lock could not be taken; this round is skipped with the failure
    // pause.
    int lock = xirr_lock_file((dir + "download.lck").c_str());
    if (lock < 0) {
        if (debug_level >= log_warnings)
            debug_log("Soundpack update already in progress, doing nothing.\n");
        return settings_.failure_pause_ms;
    }
    int pause_ms = settings_.failure_pause_ms;
    if (update_run()) {
        if (debug_level >= log_verbose)
            debug_log("Soundpack update success, sleeping six hours.\n");
        pause_ms = settings_.success_pause_ms;
    } else if (debug_level >= log_errors) {
        debug_log("Soundpack update failed?  Trying again in ten minutes.\n");
    }
    // Released after every update, successful or not, before the next pause is returned.
    xirr_unlock_file(lock);
    return pause_ms;
}

bool xirr_soundpack_updater::pause(int ms)
{
    std::unique_lock<std::mutex> hold(stop_lock_);
    // The predicate ends the wait as soon as stop() sets stopped_ and guards against spurious
    // wakeups; otherwise the wait times out after ms.
    stop_signal_.wait_for(hold, std::chrono::milliseconds(ms), [this] { return stopped_; });
    return !stopped_;
}

void xirr_soundpack_updater::run_loop()
{
    if (!pause(settings_.first_wait_ms))
        return;
    // Each round's returned pause is waited out before the next round; a stop during the wait ends
    // the loop.
    while (pause(run_once())) {
    }
}

void xirr_soundpack_updater::stop()
{
    // Setting the flag under the lock means a pause that is about to wait cannot miss it.
    std::lock_guard<std::mutex> hold(stop_lock_);
    stopped_ = true;
    stop_signal_.notify_all();
}

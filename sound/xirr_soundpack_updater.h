#ifndef SKIFF_SOUND_XIRR_SOUNDPACK_UPDATER_H
#define SKIFF_SOUND_XIRR_SOUNDPACK_UPDATER_H

#include <condition_variable>
#include <ctime>
#include <mutex>
#include <string>

// Where the soundpack comes from and how often it is checked.
struct xirr_soundpack_updater_settings {
    std::string config_directory;  // the soundpack is config_directory + "/soundpack/"
    std::string host;              // the web host
    int port = 80;
    int first_wait_ms = 3000;
    int success_pause_ms = 21600000;  // six hours
    int failure_pause_ms = 600000;    // ten minutes
    int idle_limit_ms = 60000;        // a download that sends nothing this long fails
};

// The background thread that keeps the soundpack directory in step with the
// manifest the web host publishes under "/soundpack".  A lock file in the
// soundpack keeps a second client process from updating at the same time.
// Every outcome goes to the debug log; nothing is shown to the player.
//
// The thread shares nothing with the user-interface thread but the debug
// log and the files, which it replaces by renaming.
class xirr_soundpack_updater {
public:
    explicit xirr_soundpack_updater(const xirr_soundpack_updater_settings &settings);

    // Starts the detached thread named "soundpack updater", which runs for
    // the life of the process.  Main thread, once.  1 started, 0 when the
    // thread could not be made (logged; no update in this run).
    static int start_updater(const xirr_soundpack_updater_settings &settings);

    // One round: make the directory, take the lock, run the update, release
    // the lock.  The milliseconds to pause before the next round.
    int run_once();
    // The update itself, lock held: 1 when it ran.
    int update_run();
    // Waits first_wait_ms, then runs rounds with their pauses until stop().
    void run_loop();
    // Ends run_loop at its next wait.  Any thread.
    void stop();

    // Overall progress of a run: logs the percentage at most once a second.
    void overall_progress(double done, double total);

    std::string soundpack_directory() const { return settings_.config_directory + "/soundpack/"; }

private:
    // False when stopped.
    bool pause(int ms);

    xirr_soundpack_updater_settings settings_;
    time_t last_report_;
    std::mutex stop_lock_;
    std::condition_variable stop_signal_;
    bool stopped_;
};

#endif

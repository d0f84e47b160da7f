#ifndef SKIFF_SUPPORT_MZU_FILE_UPDATER_H
#define SKIFF_SUPPORT_MZU_FILE_UPDATER_H

#include <ctime>
#include <string>
#include <vector>

#include "support/mzu_file_manifest.h"

// Keeps a directory in step with a gzip manifest on a web server.  A file is
// fetched when the server lists it with another hash or size than the local
// manifest, or the local manifest lacks it (also because the file has gone).
// Each file arrives in a temporary file, limited to the size its entry
// names, and is renamed over the old one only when it arrived whole.
//
// Paths from the server are written only when they are safe relative paths
// (mzu_path_is_safe) that name none of the reserved paths (the updater's own
// files); others are skipped with a message.
//
// Built for one run on one thread; all callbacks run on that thread.
class mzu_file_updater {
public:
    typedef void (*message_callback)(void *user, const char *text);
    typedef void (*file_progress_callback)(void *user, long long received, long long expected);
    typedef void (*overall_progress_callback)(void *user, double done, double total);

    mzu_file_updater();
    ~mzu_file_updater();
    mzu_file_updater(const mzu_file_updater &) = delete;
    mzu_file_updater &operator=(const mzu_file_updater &) = delete;

    void set_verbose(bool on) { verbose_ = on; }
    void set_delay_ms(int ms) { delay_ms_ = ms; }
    void set_user_data(void *user) { user_ = user; }
    void set_message_callback(message_callback f) { on_message_ = f; }
    void set_file_progress_callback(file_progress_callback f) { on_file_progress_ = f; }
    void set_overall_progress_callback(overall_progress_callback f) { on_overall_progress_ = f; }
    // The web server's port (80 unless set).
    void set_port(int port) { port_ = port; }
    // Milliseconds without data before a download fails (a minute unless set).
    void set_idle_limit_ms(int ms) { idle_limit_ms_ = ms; }
    // A path relative to the destination that the server may never write;
    // one ending in '/' reserves everything below it.
    void add_reserved_path(const char *path) { reserved_.push_back(path ? path : ""); }

    // Creates the directory if missing (mode 0700) and checks it can be
    // written.  0 on failure.
    int set_destination(const char *path);
    // Creates the directories on the way (mode 0700) and the file, empty.
    // 0 on failure.
    int set_temporary_file(const char *path);
    // Remembers the path and reads the local manifest, then drops the
    // entries whose files have gone.  0 when it cannot be read or holds a
    // bad line (the entries before it stay).
    int load_manifest(const char *path);
    // 0 when the file cannot be opened.
    int load_exclude_list(const char *path);

    // 1 when the update ran, even if some files failed; 0 when it could not
    // start (no paths, remote manifest not fetched) or its manifest could not
    // be saved.
    int run_update(const char *host, const char *root, const char *name);

    int files_updated() const { return files_updated_; }
    int files_to_update() const { return files_to_update_; }
    int files_skipped() const { return files_skipped_; }
    int downloads_failed() const { return downloads_failed_; }
    int other_failures() const { return other_failures_; }
    int entries_loaded() const { return entries_loaded_; }
    int entries_remaining() const { return entries_remaining_; }
    int remote_records() const { return remote_records_; }
    double bytes_done() const { return bytes_done_; }
    double bytes_to_fetch() const { return bytes_to_fetch_; }
    double bytes_updated() const { return bytes_updated_; }
    const mzu_file_manifest &local_manifest() const { return local_; }

    // Progress of the file being fetched (called by the downloader).
    void file_progress(long long received, long long expected);

private:
    void send(const char *text);
    void send_about(const char *before, const char *path, const char *after);
    bool is_excluded(const char *path) const;
    bool is_reserved(const char *path) const;
    bool wants_update(const mzu_manifest_entry *remote);
    bool update_file(const char *host, const char *root, const mzu_manifest_entry *remote);
    bool save_check();
    bool save_manifest(const char *verbose_message);
    void report_overall(double done);

    std::vector<std::string> exclude_;
    std::vector<std::string> reserved_;
    mzu_file_manifest local_;
    std::string manifest_path_;
    std::string temporary_path_;
    std::string destination_;
    bool manifest_changed_;
    time_t last_save_;
    bool save_failed_;
    bool verbose_;
    int delay_ms_;
    int port_;
    int idle_limit_ms_;
    long long file_bytes_;
    void *user_;
    message_callback on_message_;
    file_progress_callback on_file_progress_;
    overall_progress_callback on_overall_progress_;

    int entries_loaded_;
    int entries_remaining_;
    int remote_records_;
    int files_skipped_;
    int files_to_update_;
    int files_updated_;
    int downloads_failed_;
    int other_failures_;
    double bytes_done_;
    double bytes_to_fetch_;
    double bytes_updated_;
};

#endif

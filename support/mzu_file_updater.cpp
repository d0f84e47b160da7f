/*
 * Brings a local directory in line with a remote manifest. run_update fetches the manifest, then
 * filters its entries by path safety, reserved paths and the exclude list. It compares what
 * remains with the local manifest and downloads each file that differs. set_destination,
 * set_temporary_file and load_manifest must succeed first, or run_update refuses to start. Each
 * file downloads into the one temporary file, is renamed into place and is recorded in the local
 * manifest. That manifest is saved at intervals through the progress reports and once more at the
 * end.
 */
#include "support/mzu_file_updater.h"

#include <cstdio>
#include <cstring>

#include "support/debug_log.h"
#include "support/files.h"
#include "support/fixed_text.h"
#include "support/http_fetch_remote_manifest_data.h"
#include "support/threads.h"
#include "support/xirr_http_downloader.h"

namespace {

// A changed manifest is saved at most this often while files arrive, so an
// interrupted run keeps most of what it fetched.
const int save_interval_s = 10;

// Adapts the downloader's plain-function callback: user is the updater that update_file registers.
void pass_file_progress(void *user, long long received, long long expected)
{
    static_cast<mzu_file_updater *>(user)->file_progress(received, expected);
}

}  // namespace

mzu_file_updater::mzu_file_updater()
    : manifest_changed_(false), last_save_(0), save_failed_(false), verbose_(false), delay_ms_(0), port_(80),
      idle_limit_ms_(xirr_http_downloader::default_idle_limit_ms), file_bytes_(0), user_(nullptr),
      on_message_(nullptr), on_file_progress_(nullptr), on_overall_progress_(nullptr), entries_loaded_(0),
      entries_remaining_(0), remote_records_(0), files_skipped_(0), files_to_update_(0), files_updated_(0),
      downloads_failed_(0), other_failures_(0), bytes_done_(0), bytes_to_fetch_(0), bytes_updated_(0)
{
}

mzu_file_updater::~mzu_file_updater() = default;

void mzu_file_updater::send(const char *text)
{
    if (on_message_)
        on_message_(user_, text);
}

void mzu_file_updater::send_about(const char *before, const char *path, const char *after)
{
    fixed_text text(before);
    text.append(path);
    text.append(after);
    send(text.c_str());
}

int mzu_file_updater::set_destination(const char *path)
{
    // destination_ changes only when the directory call succeeds; otherwise the previous value
    // stays.
    if (!path || !xirr_create_and_check_writeable_directory(path, 0700, nullptr))
        return 0;
    destination_ = path;
    return 1;
}

int mzu_file_updater::set_temporary_file(const char *path)
{
    if (!path || !xirr_recursive_mkdir(path, 0700, nullptr))
        return 0;
    // The file is created or emptied and closed once, so a path that cannot be written is refused
    // here rather than at the first download.
    FILE *file = fopen(path, "wb");
    if (!file)
        return 0;
    if (fclose(file) != 0)
        return 0;
    temporary_path_ = path;
    return 1;
}

int mzu_file_updater::load_manifest(const char *path)
{
    if (!path)
        return 0;
    // The path is recorded before loading, so save_manifest writes back there even when loading
    // fails. remove_missing needs destination_, so set_destination must come first or no file is
    // checked.
    manifest_path_ = path;
    local_.clear();
    int ok = local_.load_file(path);
    entries_loaded_ = local_.count();
    // Also after a bad line: a file that has gone must come back either way.
    int removed = destination_.empty() ? 0 : local_.remove_missing(destination_.c_str());
    entries_remaining_ = local_.count();
    if (verbose_ && ok) {
        fixed_text text;
        text.appendf("Loaded %d entries from current manifest file '", entries_loaded_);
        text.append(path);
        text.append("'.");
        send(text.c_str());
        if (removed > 0) {
            text.clear();
            text.appendf("Some files were deleted.  Only %d entries remain.", entries_remaining_);
            send(text.c_str());
        }
    }
    return ok;
}

int mzu_file_updater::load_exclude_list(const char *path)
{
    FILE *file = path ? fopen(path, "rb") : nullptr;
    if (!file)
        return 0;
    char line[mzu_file_manifest::max_line + 1];
    while (fget_line(file, line, sizeof line) > 0) {
        const char *p = line;
        while (*p == ' ' || *p == '\t')
            p++;
        // Entries build up over calls and are kept whole for exact comparison in is_excluded.
        if (*p && *p != '#')
            exclude_.push_back(p);
    }
    fclose(file);
    return 1;
}

bool mzu_file_updater::is_excluded(const char *path) const
{
    for (const std::string &e : exclude_)
        if (e == path)
            return true;
    return false;
}

bool mzu_file_updater::is_reserved(const char *path) const
{
    for (const std::string &r : reserved_) {
        // An entry without a trailing '/' must equal the whole path.
        if (r.empty() || r.back() != '/') {
            if (r == path)
                return true;
            continue;
        }
        // "tmp/" reserves the directory itself as well as what is below it.
        size_t n = r.size() - 1;
        // n is the length without the slash, so for "tmp/" n is 3 and path[3] must end the string
        // or be '/'; "tmpx" does not match.
        if (std::strncmp(path, r.c_str(), n) == 0 && (path[n] == 0 || path[n] == '/'))
            return true;
    }
    return false;
}

void mzu_file_updater::file_progress(long long received, long long expected)
{
    if (on_file_progress_)
        on_file_progress_(user_, received, expected);
    // Until a download reaches its expected size, overall progress is bytes_done_ plus the current
    // file's bytes; a negative expected counts as still running. After that, update_file reports
    // the whole file.
    if (expected < 0 || received < expected) {
        file_bytes_ = received;
        report_overall(bytes_done_ + static_cast<double>(received));
    }
}

bool mzu_file_updater::save_manifest(const char *verbose_message)
{
    if (verbose_)
        send(verbose_message);
    // A failure sets save_failed_, which run_update checks after each file to stop the run;
    // success clears manifest_changed_.
    if (!local_.save_file(manifest_path_.c_str())) {
        send("Error - unable to save manifest file.  Bailing out.");
        save_failed_ = true;
        return false;
    }
    manifest_changed_ = false;
    return true;
}

// Saves a changed manifest once ten seconds have passed since the mark.
bool mzu_file_updater::save_check()
{
    time_t now = time(nullptr);
    // While nothing has changed, the mark follows the clock, so the wait counts from the first
    // change. With a change at 100 s, a save happens on the first call later than 110 s.
    if (!manifest_changed_) {
        last_save_ = now;
        return true;
    }
    if (now - last_save_ <= save_interval_s)
        return true;
    last_save_ = now;
    return save_manifest("Saving file manifest.");
}

void mzu_file_updater::report_overall(double done)
{
    // Every progress report also gives save_check a turn, so saves happen while downloads run. The
    // result is ignored here and shows up through save_failed_.
    save_check();
    if (on_overall_progress_)
        on_overall_progress_(user_, done, bytes_to_fetch_);
}

bool mzu_file_updater::wants_update(const mzu_manifest_entry *remote)
{
    // Only the local manifest is consulted, not the file on disk; a file is fetched when its path
    // is absent or its size or hash differs.
    const mzu_manifest_entry *local = local_.find(remote->path);
    if (!local) {
        if (verbose_)
            send_about("File '", remote->path, "' missing, should update.");
        return true;
    }
    if (local->size == remote->size && std::strcmp(local->hash, remote->hash) == 0)
        return false;
    if (verbose_) {
        fixed_text text;
        text.appendf("Expected %8d, ", remote->size);
        text.append(remote->hash);
        send(text.c_str());
        text.clear();
        text.appendf("Previous %8d, ", local->size);
        text.append(local->hash);
        text.append(" - file '");
        text.append(remote->path);
        text.append("'");
        send(text.c_str());
    }
    return true;
}

bool mzu_file_updater::update_file(const char *host, const char *root, const mzu_manifest_entry *remote)
{
    std::string target = destination_ + "/" + remote->path;
    if (verbose_)
        send_about("Updating file '", remote->path, "'.");
    if (!xirr_recursive_mkdir(target.c_str(), 0700, nullptr)) {
        send_about("Unable to update file '", remote->path, "' - cannot create directory.");
        other_failures_++;
        return false;
    }
    // Joins root and path with one '/', so root "/files" and path "a/b" give "/files/a/b".
    fixed_text path(root);
    if (remote->path[0] != '/')
        path.append("/");
    path.append(remote->path);
    if (verbose_)
        send_about("Starting download of file '", path.c_str(), "'.");
    xirr_http_downloader downloader;
    int ok = downloader.set_connection(host, port_, 0);
    if (ok) {
        downloader.set_progress_callback(pass_file_progress, this);
        downloader.set_size_limit(remote->size);
        downloader.set_idle_limit_ms(idle_limit_ms_);
        file_bytes_ = 0;
        ok = downloader.download(host, path.c_str(), temporary_path_.c_str());
    }
    // bytes_done_ advances by the manifest size whether or not the download worked, so overall
    // progress still reaches bytes_to_fetch_ after failures.
    bytes_done_ += remote->size;
    file_bytes_ = 0;
    if (verbose_) {
        fixed_text text;
        text.appendf("Received %10.0f / %10.0f bytes.", bytes_done_, bytes_to_fetch_);
        send(text.c_str());
    }
    if (!ok) {
        send_about("Unable to update file '", remote->path, "' - download failed.");
        downloads_failed_++;
        return false;
    }
    // rename replaces the old file in one step: a reader sees the old
    // version or the new one, never none.
    if (rename(temporary_path_.c_str(), target.c_str()) != 0) {
        send_about("Unable to update file '", remote->path, "' - cannot write new version.");
        other_failures_++;
        return false;
    }
    // The manifest is updated only after the rename, so it never names a version that is not in
    // place.
    local_.set(remote->path, remote->hash, remote->size);
    files_updated_++;
    bytes_updated_ += remote->size;
    manifest_changed_ = true;
    // Reports with the whole file counted, which may also set off a timed save of the manifest
    // just changed.
    report_overall(bytes_done_);
    return true;
}

int mzu_file_updater::run_update(const char *host, const char *root, const char *name)
{
    if (manifest_path_.empty() || temporary_path_.empty() || destination_.empty()) {
        // The message names the first missing setting, in the order manifest, temporary file,
        // destination.
        send(manifest_path_.empty()    ? "No manifest filename set."
             : temporary_path_.empty() ? "No temporary download filename set."
                                       : "No destination path set to store downloaded files.");
        return 0;
    }
    http_fetch_remote_manifest_data fetch;
    remote_records_ = fetch.fetch(host, port_, root, name, idle_limit_ms_, nullptr, nullptr);
    if (remote_records_ < 0) {
        // Reset to 0 so the count never stays negative after a failed fetch.
        remote_records_ = 0;
        send_about("Error fetching update file '", name, "' from remote server, aborting update.");
        return 0;
    }
    if (verbose_) {
        fixed_text text;
        text.appendf("Retrieved %d records from remote server.", remote_records_);
        send(text.c_str());
    }
    std::vector<const mzu_manifest_entry *> todo;
    for (const mzu_manifest_entry *e = fetch.entries().first(); e; e = e->next) {
        // Safety and reserved paths are tested before the exclude list, so an unsafe path is
        // always reported as not allowed. Skipped entries never reach wants_update.
        if (!mzu_path_is_safe(e->path) || is_reserved(e->path)) {
            send_about("Skipping file '", e->path, "' - path not allowed.");
            files_skipped_++;
        } else if (is_excluded(e->path)) {
            send_about("Skipping file '", e->path, "'.");
            files_skipped_++;
        } else if (wants_update(e)) {
            todo.push_back(e);
        }
    }
    files_to_update_ = static_cast<int>(todo.size());
    if (todo.empty()) {
        if (verbose_)
            send("Everything appears to be up to date already.");
        return 1;
    }
    if (todo.size() == 1) {
        send("One file to update.");
    } else {
        fixed_text text;
        text.appendf("%d files to update.", files_to_update_);
        send(text.c_str());
    }
    for (const mzu_manifest_entry *e : todo)
        bytes_to_fetch_ += e->size;
    // The save clock starts here, so the first timed save comes more than ten seconds into the
    // downloads.
    manifest_changed_ = false;
    last_save_ = time(nullptr);
    for (const mzu_manifest_entry *e : todo) {
        // A failed file is counted and passed over; only a failed manifest save stops the loop.
        update_file(host, root, e);
        if (save_failed_)
            return 0;
        if (delay_ms_ > 0)
            xirr_sleep_ms(delay_ms_);
    }
    // The final save catches changes since the last timed save; if it fails the run answers 0 even
    // though the files are in place.
    if (manifest_changed_ && !save_manifest("Saving file manifest due to completion."))
        return 0;
    return 1;
}

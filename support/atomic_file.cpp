/*
 * Writes a replacement file through a uniquely named temporary file beside the target. open
 * creates the temporary file; commit flushes, syncs and closes it, renames it over the path, then
 * syncs the directory. abandon, or a commit that fails, removes the temporary file.
 */
#include "support/atomic_file.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

FILE *atomic_file::open()
{
    // A second open first drops any earlier unfinished temporary file.
    abandon();
    std::string pattern = path_ + ".XXXXXX";
    int fd = mkostemp(&pattern[0], O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    file_ = fdopen(fd, "w");
    if (!file_) {
        close(fd);
        unlink(pattern.c_str());
        return nullptr;
    }
    temp_path_ = pattern;
    return file_;
}

// The rename is only durable once the directory entry has reached the disk
// too; a failure here cannot undo it, so it is not reported.
static void sync_directory_of(const std::string &path)
{
    size_t slash = path.rfind('/');
    // For "logs/a.txt" the directory is "logs", for "/a.txt" it is "/", and for a bare "a.txt" it
    // is ".".
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

bool atomic_file::commit(bool writes_ok)
{
    if (!file_)
        return false;
    // Each call comes first in its expression, so a step that failed earlier never skips the later
    // flush, sync or close.
    bool ok = writes_ok && !ferror(file_);
    ok = fflush(file_) == 0 && ok;
    ok = fsync(fileno(file_)) == 0 && ok;
    ok = fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (ok)
        ok = rename(temp_path_.c_str(), path_.c_str()) == 0;
    if (!ok) {
        unlink(temp_path_.c_str());
        temp_path_.clear();
        return false;
    }
    temp_path_.clear();
    sync_directory_of(path_);
    return true;
}

void atomic_file::abandon()
{
    if (file_) {
        fclose(file_);
        file_ = nullptr;
    }
    if (!temp_path_.empty()) {
        unlink(temp_path_.c_str());
        temp_path_.clear();
    }
}

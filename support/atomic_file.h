#ifndef SKIFF_SUPPORT_ATOMIC_FILE_H
#define SKIFF_SUPPORT_ATOMIC_FILE_H

#include <cstdio>
#include <string>

// Replaces a file as a whole or not at all: the new content goes to a
// temporary file in the same directory, which is flushed, synced and renamed
// over the old file only when every step worked.  A crash, a full disk or a
// second writer leaves either the old file or the new one, and no temporary
// file stays behind.  One owner thread.
class atomic_file {
public:
    explicit atomic_file(const std::string &path) : path_(path) {}
    atomic_file(const atomic_file &) = delete;
    atomic_file &operator=(const atomic_file &) = delete;
    // An open or uncommitted temporary file is closed and removed.
    ~atomic_file() { abandon(); }

    // The stream to write the new content to (mode 0600), or null when the
    // temporary file cannot be created.
    FILE *open();
    // Ends the write: with writes_ok (the caller saw every write succeed),
    // flushes, syncs and closes the temporary file and renames it to the
    // path.  True when all of that worked; otherwise the temporary file is
    // removed and the file at the path is untouched.
    bool commit(bool writes_ok);
    // Drops the new content; the old file stays.
    void abandon();

    const std::string &path() const { return path_; }

private:
    std::string path_;
    std::string temp_path_;
    FILE *file_ = nullptr;
};

#endif

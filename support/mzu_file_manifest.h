#ifndef SKIFF_SUPPORT_MZU_FILE_MANIFEST_H
#define SKIFF_SUPPORT_MZU_FILE_MANIFEST_H

#include "support/VoidPointerHashTable.h"

// One file of a manifest: a path relative to the managed directory (may hold
// spaces and '/'), the server's opaque hash text and the size in bytes.
struct mzu_manifest_entry {
    char *path;
    char *hash;
    int size;
    mzu_manifest_entry *next;
};

// A list of files in file order, with a hash table over the paths (exact
// comparison).
//
// The file format: lines of at most 1023 bytes; leading blanks skipped;
// empty lines and lines beginning with '#' are comments; an entry is
//   HASH SIZE PATH
// where the hash is a word whose first ten characters are lower-case
// hexadecimal digits, the size a number from 0 to INT_MAX and the path the
// rest of the line after the blanks that follow the size.  An entry whose
// saved line ("%s %10d %s") would pass 1023 bytes is a bad line, so that
// every entry the client saves reads back the same.
//
// One owner thread.
class mzu_file_manifest {
public:
    enum { max_line = 1023 };

    mzu_file_manifest();
    ~mzu_file_manifest();
    mzu_file_manifest(const mzu_file_manifest &) = delete;
    mzu_file_manifest &operator=(const mzu_file_manifest &) = delete;

    // Parses one line (without its line end).  1 an entry was made (*entry
    // set, owned by the caller until added), 0 comment or empty line, -1 bad
    // line: reported as "Syntax error in " + source + the reason, then the
    // line itself.
    static int parse_line(const char *line, const char *source, mzu_manifest_entry **entry);
    static void free_entry(mzu_manifest_entry *entry);

    // Reads a manifest file, appending its entries.  1 on success; 0 when it
    // cannot be opened or holds a bad line (the entries before it stay).
    int load_file(const char *path);
    // Writes the four comment lines, an empty line and every entry.  1 on
    // success; 0 when the file cannot be written, flushed or closed.
    int save_file(const char *path) const;

    // Takes ownership of entry: at the end of the list, or at the front.
    void append(mzu_manifest_entry *entry);
    void prepend(mzu_manifest_entry *entry);
    // Sets hash and size for path, updating its entry or making a new one at
    // the front.  False when memory runs out.
    bool set(const char *path, const char *hash, int size);
    mzu_manifest_entry *find(const char *path) const;
    // Removes and frees the entry.
    void remove(mzu_manifest_entry *entry);
    // Drops every entry whose file (directory + "/" + path) does not exist;
    // the number dropped.
    int remove_missing(const char *directory);
    void clear();

    mzu_manifest_entry *first() const { return head_; }
    int count() const { return count_; }

private:
    mzu_manifest_entry *head_;
    mzu_manifest_entry *tail_;
    int count_;
    VoidPointerHashTable table_;
};

// True when a path from a server may be written below the managed
// directory: relative, non-empty, no empty, "." or ".." component, no
// backslash and no control byte (below 32, or 127).
bool mzu_path_is_safe(const char *path);

#endif

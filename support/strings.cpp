/*
 * Null-tolerant C-string helpers: a bounded copy into a caller's buffer, heap duplicates, and
 * replace-or-free of heap strings. The heap results come from strdup or calloc, so they are
 * released with free, as free_string and replace_string do. Null inputs are logged at the current
 * debug level instead of being dereferenced.
 */
#include "support/strings.h"

#include <cstdlib>
#include <cstring>

#include "support/debug_log.h"

char *safe_strcpy(char *dest, const char *src, size_t size)
{
    if (!dest || size == 0)
        return dest;
    if (!src) {
        dest[0] = 0;
        if (debug_level >= log_warnings)
            debug_log("Error in safe_strcpy(), null src?\n");
        return dest;
    }
    size_t len = std::strlen(src);
    // If it fits, the copy includes the terminator; otherwise size - 1 bytes are kept and
    // terminated, so 'hello' into size 4 gives 'hel'.
    if (len < size) {
        std::memcpy(dest, src, len + 1);
        return dest;
    }
    std::memcpy(dest, src, size - 1);
    dest[size - 1] = 0;
    if (debug_level >= log_warnings)
        debug_log("Error in safe_strcpy(), src overflow, string was '%s'.\n", src);
    return dest;
}

char *copy_string(const char *src)
{
    if (!src) {
        if (debug_level >= log_errors)
            debug_log("Error in copy_string() 1, null src.\n");
        return nullptr;
    }
    return strdup(src);
}

char *copy_string(const char *src, size_t length)
{
    // length + 1 would wrap to 0 and the copy below would run off the end.
    if (length == static_cast<size_t>(-1))
        return nullptr;
    char *copy = static_cast<char *>(std::calloc(length + 1, 1));
    if (!copy)
        return nullptr;
    if (!src) {
        if (debug_level >= log_errors)
            debug_log("Error in copy_string() 2, null src.\n");
        return copy;
    }
    // calloc zeroed all length + 1 bytes, so the result is terminated even when strncpy stops at
    // length: ('abcdef', 3) gives 'abc'.
    std::strncpy(copy, src, length);
    return copy;
}

void replace_string(char **dest, const char *src)
{
    if (!dest) {
        if (debug_level >= log_errors)
            debug_log("Error in replace_string(), null dest.\n");
        return;
    }
    // The old text is freed first, so a null src leaves *dest null, not the old value.
    std::free(*dest);
    *dest = nullptr;
    if (!src) {
        if (debug_level >= log_errors)
            debug_log("Error in replace_string(), null src.\n");
        return;
    }
    *dest = strdup(src);
}

void free_string(char **text)
{
    if (!text)
        return;
    std::free(*text);
    *text = nullptr;
}

char *duplicate_string(const char *text)
{
    return text ? strdup(text) : nullptr;
}

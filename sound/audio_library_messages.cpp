/*
 * Sends the probe messages of ALSA, and of JACK when built in, to the debug log instead of
 * standard error. route_audio_library_messages installs the handlers only once, guarded by routed.
 * Each handler formats its message and passes it to log_library_line, which drops it below the
 * warning level.
 */
#include "sound/audio_library_messages.h"

#include <alsa/asoundlib.h>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef SKIFF_HAVE_JACK
#include <jack/jack.h>
#endif

#include "support/debug_log.h"

namespace {

// One log line from a library's message, its own line end dropped.
void log_library_line(const char *library, const char *text)
{
    if (debug_level < log_warnings)
        return;
    size_t length = strlen(text);
    // Trailing CR and LF bytes are trimmed because the format below adds its own line end.
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r'))
        length--;
    debug_log("%s: %.*s\n", library, static_cast<int>(length), text);
}

void alsa_message(const char *file, int line, const char *function, int error, const char *format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    char located[700];
    // snd_strerror's text is added only for a nonzero error code; snprintf cuts a located line
    // longer than 700 bytes.
    if (error != 0)
        snprintf(located, sizeof located, "%s:%d:(%s) %s: %s", file ? file : "?", line, function ? function : "?",
                 text, snd_strerror(error));
    else
        snprintf(located, sizeof located, "%s:%d:(%s) %s", file ? file : "?", line, function ? function : "?", text);
    log_library_line("ALSA lib", located);
}

#ifdef SKIFF_HAVE_JACK
void jack_message(const char *text)
{
    log_library_line("JACK", text ? text : "");
}
#endif

bool routed = false;

}  // namespace

void route_audio_library_messages()
{
    if (routed)
        return;
    routed = true;
    snd_lib_error_set_handler(alsa_message);
#ifdef SKIFF_HAVE_JACK
    // Probing must never start a JACK server the player did not start.
    setenv("JACK_NO_START_SERVER", "1", 0);
    // Both JACK channels share jack_message, which logs an empty text in place of a null one.
    jack_set_error_function(jack_message);
    jack_set_info_function(jack_message);
#endif
}

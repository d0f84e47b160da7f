#include "text/log_export.h"

#include <cstring>

#include "ports/ansi_color_code.h"
#include "support/debug_log.h"
#include "text/xirr_ansi_display_core.h"
#include "text/xirr_ansi_palette.h"

namespace {

// In the order of the "default" palette's first 21 entries: each family
// dim, normal, bold.  The style sheet takes its colours from that palette
// whichever palette the player uses, so a saved page looks the same for
// everybody.
const char *const html_classes[] = {
    "dwhite", "white", "bwhite", "dred", "red", "bred", "dyellow", "yellow", "byellow",
    "dgreen", "green", "bgreen", "dcyan", "cyan", "bcyan", "dblue", "blue", "bblue",
    "dpurple", "purple", "bpurple",
};
const int html_class_count = sizeof html_classes / sizeof html_classes[0];

// The family's first class (its dim one) in html_classes, or -1.
int family_of(int code)
{
    switch (code) {
    case ansi_default:
    case ansi_white:
        return 0;
    case ansi_red:
        return 3;
    case ansi_yellow:
        return 6;
    case ansi_green:
        return 9;
    case ansi_cyan:
        return 12;
    case ansi_blue:
        return 15;
    case ansi_magenta:
        return 18;
    default:
        return -1;
    }
}

// The log is written from the main thread only, so stdio's per-call
// locking is skipped: a long log is millions of small writes.
bool put(FILE *file, const char *text)
{
    return fputs_unlocked(text, file) >= 0;
}

bool put_bytes(FILE *file, const char *data, size_t n)
{
    return n == 0 || fwrite_unlocked(data, 1, n, file) == n;
}

const char *escape_of(char c)
{
    switch (c) {
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '&':
        return "&amp;";
    default:
        return nullptr;
    }
}

// The bytes between the three escaped characters go out in one write each.
// strcspn finds them fast but stops at a zero byte too, which is then
// written as it is.
bool put_escaped(FILE *file, const char *text, size_t n)
{
    bool ok = true;
    size_t at = 0;
    while (at < n) {
        size_t run = std::strcspn(text + at, "<>&");
        if (run > n - at)
            run = n - at;
        ok = put_bytes(file, text + at, run) && ok;
        at += run;
        if (at >= n)
            break;
        const char *escape = escape_of(text[at]);
        ok = (escape ? put(file, escape) : put_bytes(file, text + at, 1)) && ok;
        at++;
    }
    return ok;
}

bool put_header(FILE *file, time_t when)
{
    char stamp[64];
    struct tm local;
    if (!localtime_r(&when, &local) || !asctime_r(&local, stamp))
        stamp[0] = 0;
    // asctime ends its text with a line break, which has no place in a title.
    size_t length = std::strlen(stamp);
    if (length > 0 && stamp[length - 1] == '\n')
        stamp[length - 1] = 0;
    bool ok = put(file, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n");
    ok = fprintf(file, "<html>\n<head>\n<title>Veymoor Logfile - %s</title>\n", stamp) > 0 && ok;
    ok = put(file, "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\" >\n") && ok;
    ok = put(file, "<style type=\"text/css\">\n") && ok;
    ok = put(file, "body     {background-color:#000000}\n") && ok;
    for (int i = 0; i < html_class_count; i++)
        ok = fprintf(file, ".%-8s{color:#%06x}\n", html_classes[i], ansi_palettes[0].colors[i] & 0xFFFFFF) > 0 && ok;
    ok = put(file, "</style>\n</head>\n<body><pre><tt>\n") && ok;
    return ok;
}

}  // namespace

const char *render_get_html_color(int code, int flags)
{
    int family = family_of(code);
    if (family < 0) {
        if (debug_level >= log_warnings)
            debug_log("error in render_get_html_color() - bad color '%d'?\n", code);
        return "bogus";
    }
    if (flags & xirr_ansi_display_core::attr_bold)
        return html_classes[family + 2];
    if (flags & xirr_ansi_display_core::attr_dim)
        return html_classes[family];
    return html_classes[family + 1];
}

namespace {

bool put_html_entry(FILE *file, const xirr_render_list &r)
{
    bool ok = put(file, "<span class=\"");
    ok = put(file, render_get_html_color(r.code, r.flags)) && ok;
    ok = put(file, "\">") && ok;
    ok = put_escaped(file, r.text, static_cast<size_t>(r.length)) && ok;
    return put(file, "</span>") && ok;
}

const char html_footer[] = "\n</tt></pre></body>\n</html>\n";

}  // namespace

bool write_html_render_list(const xirr_render_list *head, FILE *file, time_t when)
{
    bool ok = put_header(file, when);
    for (const xirr_render_list *r = head; r; r = r->next)
        ok = put_html_entry(file, *r) && ok;
    return put(file, html_footer) && ok;
}

bool write_text_render_list(const xirr_render_list *head, FILE *file)
{
    bool ok = true;
    for (const xirr_render_list *r = head; r; r = r->next)
        ok = put_bytes(file, r->text, static_cast<size_t>(r->length)) && ok;
    return ok;
}

// The display's entries are written one at a time: a long scrollback is
// not copied into a list first.
bool write_html_log(xirr_ansi_display_core &display, FILE *file)
{
    display.close_pending_run();
    bool ok = put_header(file, time(nullptr));
    display.for_each_render_entry([&ok, file](const xirr_render_list &r) { ok = put_html_entry(file, r) && ok; });
    return put(file, html_footer) && ok;
}

bool write_text_log(xirr_ansi_display_core &display, FILE *file)
{
    display.close_pending_run();
    bool ok = true;
    display.for_each_render_entry(
        [&ok, file](const xirr_render_list &r) { ok = put_bytes(file, r.text, static_cast<size_t>(r.length)) && ok; });
    return ok;
}

/*
 * Maps a finished record's name to a tag_kind and handles the kinds the session acts on itself:
 * login, dirs, event, divert and append, and their undo. Every other record goes to the record
 * registry, under its own name or a family key. classify_tag tries the exact names first, then the
 * "votemenu" prefix, then "bf" followed by a number, then "b" followed by a number. record_key
 * gives the numbered families their wildcard keys. A record whose name is itself a wildcard key
 * gets no key, so it never reaches a family's handler.
 */
#include "protocol/xirr_tag_dispatch.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ports/client_events.h"
#include "ports/main_output_port.h"
#include "ports/record_registry.h"
#include "support/debug_log.h"
#include "support/words.h"

namespace {

struct named_tag {
    const char *name;
    tag_kind kind;
};

// The rows matched by the whole name, in table order.
const named_tag exact_tags[] = {
    {"login", tag_kind::login},
    {"map", tag_kind::map},
    {"walkfail", tag_kind::walkfail},
    {"dirs", tag_kind::dirs},
    {"areaname", tag_kind::areaname},
    {"combat", tag_kind::combat},
    {"ncombat", tag_kind::ncombat},
    {"uuid", tag_kind::uuid},
    {"enemyhp", tag_kind::enemyhp},
    {"group", tag_kind::group},
    {"xpp", tag_kind::xpp},
    {"event", tag_kind::event},
    {"hp", tag_kind::hp},
    {"sound", tag_kind::sound},
    {"bclear", tag_kind::bclear},
    {"window_create", tag_kind::window_create},
    {"append", tag_kind::append},
    {"unappend", tag_kind::unappend},
    {"chdiv", tag_kind::chdiv},
    {"chudiv", tag_kind::chudiv},
    {"divert", tag_kind::divert},
    {"undivert", tag_kind::undivert},
    {"config", tag_kind::config},
    {"skystate", tag_kind::skystate},
    {"icons", tag_kind::icons},
};

// The decimal number a button tag carries, read like atoi but without
// overflow (values past INT_MAX stay INT_MAX).
int button_number(const char *digits)
{
    // Leading digits only: "12x" gives 12 and non-digits give 0; negative values become 0.
    long value = std::strtol(digits, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    return value < 0 ? 0 : static_cast<int>(value);
}

void warn_no_handler(const char *name)
{
    if (debug_level >= log_warnings)
        debug_log("Warning in xirr_mw::process_tagged_data(), no handler for tag '%s'.\n", name);
}

void process_login(xirr_tag_host &host, const tag_session &session, const char *payload)
{
    // An empty payload leaves the title and the character config unchanged.
    if (payload[0]) {
        // The player name stops at the first newline: "abc\nrest" gives "abc".
        std::string name(payload, std::strcspn(payload, "\n"));
        host.set_frame_title(("Veymoor - Player " + name).c_str());
        host.select_character_config(name.c_str());
    }
    host.note_login_time();
    session.login.set_login_state(login_status::logged_in);
    host.select_history_set(history_set::logged_in);
    host.apply_automap_visibility();
    host.show_logged_in_panels();
    host.set_normal_input();
    host.relayout_frame(true);
    host.request_status_report();
}

void process_dirs(xirr_tag_host &host, const char *payload)
{
    // The first word sets the direction buttons; a second word, when present, sets the exit mask
    // whatever the first word was.
    if (word_equals(payload, "on"))
        host.set_direction_buttons(true);
    else if (word_equals(payload, "off"))
        host.set_direction_buttons(false);
    else if (debug_level >= log_warnings)
        debug_log("Warning in xirr_mw::process_tagged_data(), bad dirs string '%s'.\n", payload);
    const char *second = next_arg(payload);
    if (second && *second)
        host.set_exit_mask(exit_mask_from_word(second));
}

void process_event(xirr_tag_host &host, const tag_session &session, const char *payload)
{
    // Only colorflash is matched by its first word, and it is parsed only when colorflash is
    // enabled; the other events need the whole payload to match.
    if (word_equals(payload, "colorflash")) {
        if (host.colorflash_enabled()) {
            const char *rest = next_arg(payload);
            host.parse_colorflash(rest ? rest : "");
        }
    } else if (std::strcmp(payload, "skpong") == 0) {
        host.show_ping_time(session.pings.ping_elapsed_ms());
    } else if (std::strcmp(payload, "newcreate") == 0) {
        session.login.set_login_state(login_status::creating_character);
    } else if (std::strcmp(payload, "logoff") == 0) {
        session.login.set_login_state(login_status::logging_off);
    } else if (debug_level >= log_warnings) {
        debug_log("Warning in xirr_mw::process_tagged_data(), got unhandled event '%s'.\n", payload);
    }
}

void process_divert(xirr_tag_host &host, main_output_port &output, const char *payload, bool clear)
{
    // False means no popup has that name, so the player is told so on the main output.
    if (host.divert_to_popup(payload, clear))
        return;
    output.reset_attributes();
    output.print("\n");
    output.print("Sorry, no popup window by that name has been defined.\n");
    output.print("\n");
    output.refresh();
}

}  // namespace

tag_kind classify_tag(const char *name, int *number)
{
    for (const named_tag &t : exact_tags)
        if (std::strcmp(name, t.name) == 0)
            return t.kind;
    // Any name beginning with "votemenu" is a vote-menu record.
    if (std::strncmp(name, "votemenu", 8) == 0)
        return tag_kind::votemenu;
    // "bf" is tested before "b": "bf3" is function-key button 3, "b7" is hint button 7, and "b0"
    // or "bx" is no button at all.
    if (name[0] == 'b' && name[1] == 'f' && button_number(name + 2) > 0) {
        *number = button_number(name + 2);
        return tag_kind::fkey_button;
    }
    if (name[0] == 'b' && button_number(name + 1) > 0) {
        *number = button_number(name + 1);
        return tag_kind::hint_button;
    }
    return tag_kind::none;
}

int exit_mask_from_word(const char *word)
{
    if (!word || !word[0] || is_word_end(word[0]))
        return 0;
    // Each of the first two letters becomes (letter - 'A') & 31, packed five bits apiece. "CB"
    // gives 2 << 5 | 1 = 65, a lone "C" gives 64, and lower case maps like upper case ('c' - 'A' =
    // 34, & 31 = 2).
    int high = (static_cast<unsigned char>(word[0]) - 'A') & 31;
    int low = is_word_end(word[1]) ? 0 : (static_cast<unsigned char>(word[1]) - 'A') & 31;
    return (high << 5) | low;
}

const char *record_key(tag_kind kind, const char *name)
{
    switch (kind) {
    case tag_kind::votemenu:
        return "votemenu*";
    case tag_kind::fkey_button:
        return "bf*";
    case tag_kind::hint_button:
        return "b*";
    default:
        break;
    }
    // A name that equals a family key is refused with a null key, which leads to the no-handler
    // warning.
    for (const char *family : {"votemenu*", "bf*", "b*"})
        if (std::strcmp(name, family) == 0)
            return nullptr;
    return name;
}

void dispatch_tagged_data(xirr_tag_host &host, const tag_session &session, record_registry &records,
                          main_output_port &output, const char *name, const char *payload, int length,
                          client_events *events)
{
    // Null name or payload become empty strings with length 0, so the handlers never get a null.
    if (!name)
        name = "";
    if (!payload) {
        payload = "";
        length = 0;
    }
    int number = 0;
    tag_kind kind = classify_tag(name, &number);
    switch (kind) {
    case tag_kind::login:
        // The login event is published before the login is processed.
        if (events)
            events->publish(client_event::login_record);
        process_login(host, session, payload);
        return;
    case tag_kind::dirs:
        process_dirs(host, payload);
        return;
    case tag_kind::event:
        process_event(host, session, payload);
        return;
    case tag_kind::divert:
        process_divert(host, output, payload, true);
        return;
    case tag_kind::append:
        process_divert(host, output, payload, false);
        return;
    case tag_kind::undivert:
        host.undivert();
        return;
    case tag_kind::unappend:
        host.unappend();
        return;
    default:
        break;
    }
    const char *key = record_key(kind, name);
    // No key, or no handler that takes the record, leads to the warning.
    if (!key || !records.dispatch(key, tagged_record{name, number, payload, length}))
        warn_no_handler(name);
}

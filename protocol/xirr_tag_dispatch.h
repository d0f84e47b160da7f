#ifndef SKIFF_PROTOCOL_XIRR_TAG_DISPATCH_H
#define SKIFF_PROTOCOL_XIRR_TAG_DISPATCH_H

#include "ports/client_state.h"
#include "ports/login_state_setter.h"
#include "ports/normal_input_request.h"
#include "ports/ping_clock.h"
#include "protocol/xirr_connection_host.h"

class client_events;
class record_registry;

class main_output_port;

// The dispatch of the server's tagged records to the parts of the client
// that own them, and the records the main frame handles itself (login,
// directions, events, output diversion).  Main thread only.

// The rows of the dispatch table, in the order they are tried.
enum class tag_kind {
    login,
    map,
    walkfail,
    dirs,
    areaname,
    combat,
    ncombat,
    uuid,
    enemyhp,
    group,
    xpp,
    event,
    hp,
    sound,
    bclear,
    window_create,
    append,
    unappend,
    chdiv,
    chudiv,
    divert,
    undivert,
    config,
    skystate,
    icons,
    votemenu,     // any name starting with "votemenu"
    fkey_button,  // "bf" + N, N > 0
    hint_button,  // "b" + N, N > 0
    none,         // no handler
};

// The first row a tag name matches (names are case-sensitive).  For the
// numbered rows *number gets N; it is left alone otherwise.
tag_kind classify_tag(const char *name, int *number);

// The exit mask of a "dirs" record's second word: ((c1 - 'A') << 5) |
// (c2 - 'A'), each character limited to its five bits, a missing second
// character counting as 'A'; 0 for an empty word.
int exit_mask_from_word(const char *word);

// What the records the dispatch handles itself do to the client, beyond
// what the connection does to it (the frame title, the history set and the
// layout are shared).  The main frame implements it.  Every other record
// goes to the handlers registered for its name in a record_registry.
class xirr_tag_host : public xirr_connection_host, public virtual normal_input_request {
public:
    // --- login ---------------------------------------------------------
    // Loads or creates the named character configuration and applies it
    // (fonts included).
    virtual void select_character_config(const char *name) = 0;
    virtual void note_login_time() = 0;
    virtual void apply_automap_visibility() = 0;
    // The function-key bar's logged-in state; the status bar, sky display
    // and status display shown per the options.
    virtual void show_logged_in_panels() = 0;
    virtual void request_status_report() = 0;

    // --- dirs ----------------------------------------------------------
    virtual void set_direction_buttons(bool on) = 0;
    // To the direction buttons and the automap.
    virtual void set_exit_mask(int mask) = 0;

    // --- event ---------------------------------------------------------
    virtual bool colorflash_enabled() = 0;
    // The colour flash arguments, to the output target's text view.
    virtual void parse_colorflash(const char *arguments) = 0;
    // The ping's round trip (milliseconds) becomes the status bar's ping
    // value.
    virtual void show_ping_time(long long elapsed_ms) = 0;

    // --- output diversion ----------------------------------------------
    // Makes the named popup's display the output target; with clear, its
    // updates are suspended and its content cleared.  False when there is
    // no such popup: the output target is then the main output, where the
    // dispatcher says "Sorry, no popup...".
    virtual bool divert_to_popup(const char *name, bool clear) = 0;
    // "undivert" (restore the scroll line) and "unappend" (scroll to end).
    virtual void undivert() = 0;
    virtual void unappend() = 0;
};

// What the dispatch asks of the session itself: the login state the login
// and event records set, and the ping's round trip when its answer comes.
struct tag_session {
    login_state_setter &login;
    ping_clock &pings;
};

// The registry key of a record of this kind and name: the name itself, or
// the family's key for the numbered and prefixed rows ("b*" for b + N,
// "bf*" for bf + N, "votemenu*" for votemenu...); null for a name that can
// have no handler (a family key sent as a name).
const char *record_key(tag_kind kind, const char *name);

// process_tagged_data: one complete record.  A null name or payload counts
// as empty.  Login, dirs, event and the popup diversion records go to host
// (the login state and the ping's round trip to session);
// every other record, including names the table does not know, to the
// handlers records holds for its key; a record nobody takes ends in the
// "no handler" warning.  The dispatcher's own messages go to output.  A
// login record is announced to events (when given) as login_record before
// the host handles it.
void dispatch_tagged_data(xirr_tag_host &host, const tag_session &session, record_registry &records,
                          main_output_port &output, const char *name, const char *payload, int length,
                          client_events *events = nullptr);

#endif

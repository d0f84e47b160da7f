#ifndef SKIFF_PROTOCOL_SERVER_PIN_POLICY_H
#define SKIFF_PROTOCOL_SERVER_PIN_POLICY_H

#include <functional>
#include <string>

#include "config/known_servers.h"
#include "support/server_certificate.h"

class main_output_port;

// What the policy decided about a server's certificate.
enum class pin_verdict {
    unchecked,              // pinning is off (--no-pin): nothing compared or stored
    first_use,              // no pin yet: stored and announced
    matched,                // the pinned certificate: silent
    replaced_by_authority,  // different, but a trusted authority signed it for the host
    refused,                // different and unverified: the connection must close
};

// Trust on first use for the game connection: remembers each server's
// certificate in known_servers (loaded on the first check), compares every
// later one before the connection may send anything, and keeps a refused
// certificate until the player trusts it.  Every message goes to the main
// output.  Main thread only.
class server_pin_policy {
public:
    // path: the known_servers file ("" keeps pins in memory only).
    // pinning false: every certificate is unchecked.
    server_pin_policy(const std::string &path, bool pinning);

    // Checks the certificate that the server at address ("host:port", host
    // in lower case) showed.  authority_trusts is called only when the
    // certificate differs from the pin.  Prints the first-use notice, the
    // replacement notice or the damaged-file report; a refusal prints
    // nothing yet (see show_refusal) and is kept for trust_refused.
    pin_verdict check(const std::string &address, const server_certificate &seen,
                      const std::function<bool()> &authority_trusts, main_output_port &out);
    // The refusal in the warning colours: both fingerprints and what to do.
    void show_refusal(main_output_port &out) const;

    // Whether a refused certificate waits for the player's word; *address
    // gets its "host:port".
    bool trust_pending(std::string *address = nullptr) const;
    // Stores the refused certificate as the pin (and says so); false with a
    // message when none is waiting.
    bool trust_refused(main_output_port &out);

    // The //certificate text: the certificate seen on the latest connection
    // to address (seen may be null or empty) and the pin.
    void show_certificate(const std::string &address, const server_certificate *seen,
                          main_output_port &out);

    bool pinning() const { return pinning_; }
    const known_servers &store() const { return store_; }

private:
    known_servers store_;
    bool pinning_;
    bool loaded_ = false;
    std::string pending_address_;
    server_certificate pending_;
    server_certificate pinned_before_;

    void load_once(main_output_port &out);
    void remember(const std::string &address, const server_certificate &seen, main_output_port &out);
};

#endif

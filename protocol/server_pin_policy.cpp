/*
 * Decides, for each certificate a server shows, whether the game connection may go on, by
 * comparing its fingerprint with the pin kept in the known_servers store. check loads the store
 * once and then takes one of four paths: it matches the pin, stores a first pin, lets a trusted
 * authority replace the pin, or refuses. On a refusal it keeps the offered certificate and the old
 * pin as pending state. show_refusal and trust_refused work from that pending state, so they only
 * have something to show or store after a refusal. Every message goes to the main output through
 * two helpers that set the colours.
 */
#include "protocol/server_pin_policy.h"

#include "ports/ansi_color_code.h"
#include "support/debug_log.h"
#include "ports/main_output_port.h"

namespace {

const int sgr_bold = 1;
const int sgr_plain = 0;

// Bold yellow for the warning, then back to plain white so that the text after it is not coloured.
void warning_text(main_output_port &out, const std::string &text)
{
    out.apply_sgr(sgr_bold, ansi_yellow);
    out.print(text.c_str());
    out.apply_sgr(sgr_plain, ansi_white);
}

void plain_text(main_output_port &out, const std::string &text)
{
    out.apply_sgr(sgr_plain, ansi_white);
    out.print(text.c_str());
}

}  // namespace

server_pin_policy::server_pin_policy(const std::string &path, bool pinning) : store_(path), pinning_(pinning)
{
}

void server_pin_policy::load_once(main_output_port &out)
{
    // The flag is set before loading, so a failed load is reported once and never retried.
    if (loaded_)
        return;
    loaded_ = true;
    if (store_.load())
        return;
    if (debug_level >= log_errors)
        debug_log("Error in server_pin_policy::load_once(), %s\n", store_.problem().c_str());
    out.print("\n");
    warning_text(out, store_.problem());
    // A failed load is reported but does not stop check, which goes on afterwards and treats
    // servers missing from the store as new.
    plain_text(out, " Servers not listed there will be treated as new.\n");
}

void server_pin_policy::remember(const std::string &address, const server_certificate &seen,
                                 main_output_port &out)
{
    // An empty expiry or subject is stored as "unknown".
    known_server entry{address, seen.fingerprint, seen.expiry.empty() ? "unknown" : seen.expiry,
                       seen.subject.empty() ? "unknown" : seen.subject};
    // The store is saved on every change; a failure only prints a warning, and check's verdict
    // stands.
    if (store_.remember(entry) && store_.save())
        return;
    warning_text(out, "The certificate could not be saved in " + store_.path() + ".\n");
}

pin_verdict server_pin_policy::check(const std::string &address, const server_certificate &seen,
                                     const std::function<bool()> &authority_trusts, main_output_port &out)
{
    // Each check drops any earlier refusal, so only the latest refused certificate can be trusted.
    pending_address_.clear();
    if (!pinning_) {
        if (debug_level >= log_warnings)
            debug_log("Warning in server_pin_policy::check(), certificate of %s not checked (--no-pin): %s.\n",
                      address.c_str(), seen.fingerprint.c_str());
        return pin_verdict::unchecked;
    }
    load_once(out);
    const known_server *pin = store_.find(address);
    // An empty fingerprint never matches and is never pinned, so it always falls through to a
    // refusal.
    if (pin && !seen.fingerprint.empty() && pin->fingerprint == seen.fingerprint)
        return pin_verdict::matched;
    if (!pin && !seen.fingerprint.empty()) {
        remember(address, seen, out);
        plain_text(out, "\nNew server " + address + ", certificate SHA-256 " + seen.fingerprint +
                            "; it will be checked from now on.\n");
        return pin_verdict::first_use;
    }
    // authority_trusts runs only when a pin exists and the two fingerprints differ.
    if (pin && !seen.fingerprint.empty() && authority_trusts()) {
        remember(address, seen, out);
        plain_text(out, "\nThe server " + address + " has a new certificate signed by a trusted authority, SHA-256 " +
                            seen.fingerprint + "; it replaces the one remembered.\n");
        return pin_verdict::replaced_by_authority;
    }
    // With no pin, the remembered fingerprint shown in the refusal is empty.
    pinned_before_ = server_certificate();
    if (pin)
        pinned_before_ = server_certificate{pin->fingerprint, pin->subject, pin->expiry};
    pending_address_ = address;
    pending_ = seen;
    if (debug_level >= log_errors)
        debug_log("Error in server_pin_policy::check(), certificate of %s changed from %s to %s; refused.\n",
                  address.c_str(), pinned_before_.fingerprint.c_str(), seen.fingerprint.c_str());
    return pin_verdict::refused;
}

void server_pin_policy::show_refusal(main_output_port &out) const
{
    // An empty offered fingerprint is shown as "(none)".
    const std::string shown = pending_.fingerprint.empty() ? "(none)" : pending_.fingerprint;
    warning_text(out, "WARNING: the certificate of " + pending_address_ +
                          " is not the one remembered, and no trusted authority vouches for it.\n");
    // A fingerprint on a line of its own, so that a narrow window wraps it
    // nowhere and the two compare at a glance.
    plain_text(out, "Remembered:\n  SHA-256 " + pinned_before_.fingerprint + "\n");
    plain_text(out, "Offered now: " + pending_.subject + ", expires " + pending_.expiry + "\n  SHA-256 " + shown +
                        "\n");
    plain_text(out, "Nothing was sent: someone may be standing in for the game server to read your password.\n");
    warning_text(out, "If the game announced a new certificate, type //trust to accept it.\n");
    out.refresh();
}

bool server_pin_policy::trust_pending(std::string *address) const
{
    if (address)
        *address = pending_address_;
    // A refusal with an empty fingerprint is kept but can never be trusted.
    return !pending_address_.empty() && !pending_.fingerprint.empty();
}

bool server_pin_policy::trust_refused(main_output_port &out)
{
    if (!trust_pending()) {
        plain_text(out, "\nNo refused certificate is waiting to be trusted.\n");
        out.refresh();
        return false;
    }
    // The pending state is cleared after storing, so a second //trust reports that nothing is
    // waiting.
    remember(pending_address_, pending_, out);
    plain_text(out, "\nCertificate SHA-256 " + pending_.fingerprint + " is now trusted for " + pending_address_ +
                        ".\n");
    out.refresh();
    pending_address_.clear();
    pending_ = server_certificate();
    return true;
}

void server_pin_policy::show_certificate(const std::string &address, const server_certificate *seen,
                                         main_output_port &out)
{
    load_once(out);
    const known_server *pin = store_.find(address);
    out.print("\n");
    // When a certificate was seen, the pin is mentioned only while pinning is on; when none was
    // seen, the pin itself is shown.
    if (seen && !seen->fingerprint.empty()) {
        plain_text(out, "Server " + address + "\nCertificate SHA-256 " + seen->fingerprint + "\nSubject: " +
                            seen->subject + "\nExpires: " + seen->expiry + "\n");
        if (!pinning_)
            warning_text(out, "Certificates are not checked (--no-pin).\n");
        else if (pin && pin->fingerprint == seen->fingerprint)
            plain_text(out, "It is the certificate remembered for this server.\n");
        else if (pin)
            warning_text(out, "The certificate remembered for this server is SHA-256 " + pin->fingerprint + ".\n");
    } else if (pin) {
        plain_text(out, "Remembered for " + address + ": certificate SHA-256 " + pin->fingerprint +
                            "\nSubject: " + pin->subject + "\nExpires: " + pin->expiry + "\n");
    } else {
        plain_text(out, "No certificate is known for " + address + ".\n");
    }
    out.refresh();
}

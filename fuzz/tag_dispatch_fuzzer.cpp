// The dispatch of tagged records, fed records with names and payloads the
// input picks, as the tagged-stream parser hands them on.  The host does
// nothing except what the main frame does with record text itself: the
// colour flash arguments go to a text view, the button records to their
// decoders, registered with a record registry as the panels do.  Whether
// a popup or an owner takes a record is picked by the input too.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "input/button_records.h"
#include "ports/record_registry.h"
#include "protocol/xirr_tag_dispatch.h"
#include "tests/common/fake_main_output.h"
#include "tests/common/null_frame_services.h"
#include "text/xirr_textctrl_core.h"

namespace {

// The session: only the states a record can set, a ping answered at once.
struct fuzz_session : login_state_setter, ping_clock {
    void set_login_state(login_status state) override
    {
        FUZZ_CHECK(state == login_status::creating_character || state == login_status::logged_in ||
                   state == login_status::logging_off);
    }
    long long ping_elapsed_ms() const override { return 0; }
};

class fuzz_host : public xirr_tag_host, public null_frame_services {
public:
    explicit fuzz_host(FuzzedDataProvider &fdp) : fdp_(fdp) {}

    void set_frame_title(const char *title) override { FUZZ_CHECK(title); }
    void select_character_config(const char *name) override { FUZZ_CHECK(!std::strchr(name, '\n')); }
    void note_login_time() override {}
    void select_history_set(history_set) override {}
    void apply_automap_visibility() override {}
    void show_logged_in_panels() override {}
    void set_normal_input() override {}
    void relayout_frame(bool) override {}
    void request_status_report() override {}
    void set_direction_buttons(bool) override {}
    void set_exit_mask(int mask) override { FUZZ_CHECK(mask >= 0 && mask < 1024); }
    bool colorflash_enabled() override { return answer(); }
    void parse_colorflash(const char *arguments) override
    {
        // Made on first use: a view costs a megabyte of row table.
        if (!view_)
            view_.reset(new xirr_textctrl_core);
        view_->parse_colorflash(arguments);
        for (int i = 0; i < 4; i++)
            view_->animate(20);
    }
    void show_ping_time(long long) override {}
    bool divert_to_popup(const char *, bool) override { return answer(); }
    void undivert() override {}
    void unappend() override {}

    // What only the connection asks of the host.
    void show_connect_hints() override {}
    void direction_buttons_off() override {}
    void show_logged_out_panels() override {}
    void clear_automap() override {}
    void close_popup_windows() override {}
    void check_vote_reminder() override {}

    bool clear_hints() override { return answer(); }

    // The owners of the other records, as the panels register them; one
    // more, on a name the table does not know, registers and drops a
    // handler while records are dispatched.
    void register_owners(record_registry &records)
    {
        for (const char *key : {"chdiv", "chudiv", "bclear", "uuid", "config", "votemenu*"})
            owners_.push_back(records.add(key, [this](const tagged_record &) { return answer(); }));
        for (const char *key : {"map", "walkfail", "areaname", "combat", "ncombat", "enemyhp", "xpp", "hp", "group",
                                "sound", "window_create", "skystate", "icons"})
            owners_.push_back(records.add(key, [this](const tagged_record &r) { return payload(r.payload, r.length); }));
        owners_.push_back(records.add("bf*", [this](const tagged_record &r) {
            FUZZ_CHECK(r.number > 0);
            parse_fkey_record(r.name, r.payload, fkey_);
            return answer();
        }));
        owners_.push_back(records.add("b*", [this](const tagged_record &r) {
            FUZZ_CHECK(r.number > 0);
            parse_hint_record(r.name, r.payload, hint_);
            return answer();
        }));
        owners_.push_back(records.add("x", [this, &records](const tagged_record &) {
            if (answer())
                extra_.push_back(records.add("x", [this](const tagged_record &) { return answer(); }));
            else if (!extra_.empty())
                extra_.erase(extra_.begin());
            return answer();
        }));
    }

private:
    bool answer() { return fdp_.ConsumeBool(); }
    // Owners read the whole payload by its length.
    bool payload(const char *p, int n)
    {
        FUZZ_CHECK(n >= 0 && p && p[n] == 0);
        unsigned sum = 0;
        for (int i = 0; i < n; i++)
            sum += static_cast<unsigned char>(p[i]);
        (void)sum;
        return answer();
    }

    FuzzedDataProvider &fdp_;
    std::unique_ptr<xirr_textctrl_core> view_;
    hint_record hint_;
    fkey_record fkey_;
    std::vector<record_registry::subscription> owners_;
    std::vector<record_registry::subscription> extra_;
};

// A name as the parser gives it: at most 63 bytes, ended by its first zero.
std::vector<char> record_name(FuzzedDataProvider &fdp)
{
    std::string s = fdp.ConsumeRandomLengthString(70);
    s.resize(std::strlen(s.c_str()));
    if (s.size() > 63)
        s.resize(63);
    return std::vector<char>(s.c_str(), s.c_str() + s.size() + 1);
}

// A payload as the parser gives it: no ';' or CR (zero bytes may occur),
// terminated, with its length.
std::vector<char> record_payload(FuzzedDataProvider &fdp)
{
    std::string s = fdp.ConsumeRandomLengthString(14999);
    std::vector<char> v;
    for (char c : s)
        if (c != ';' && c != '\r')
            v.push_back(c);
    v.push_back(0);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    record_registry registry;
    fuzz_host host(fdp);
    fuzz_session session;
    host.register_owners(registry);
    fake_main_output output;
    for (int records = 0; records < 64 && fdp.remaining_bytes() > 0; records++) {
        std::vector<char> name = record_name(fdp);
        std::vector<char> payload = record_payload(fdp);
        dispatch_tagged_data(host, {session, session}, registry, output, name.data(), payload.data(), static_cast<int>(payload.size()) - 1);
        int number = -1;
        tag_kind kind = classify_tag(name.data(), &number);
        if (kind == tag_kind::fkey_button || kind == tag_kind::hint_button)
            FUZZ_CHECK(number > 0);
        exit_mask_from_word(payload.data());
    }
    dispatch_tagged_data(host, {session, session}, registry, output, nullptr, nullptr, 5);
    return 0;
}

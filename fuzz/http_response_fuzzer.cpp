// The HTTP message engine in the client role over a server's response (any
// framing: length, chunked, until close), fed whole and again in pieces of
// fuzzer-chosen sizes: both feeds must report the same events and body, a
// body never passes its Content-Length, and a failed engine stays failed.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "support/xirr_http_data_processor_oline.h"

namespace {

struct record {
    std::string events;
    std::string body;
    long long limit = -1;
};

int on_head(xirr_http_data_processor_oline *e, void *user)
{
    record *r = static_cast<record *>(user);
    r->events += "H" + std::to_string(e->status_code());
    // A transfer coding other than chunked makes the body run until the
    // connection closes, whatever Content-Length says (as HTTP/1.1 wants);
    // only a plain body is bounded by its length.
    bool coded = e->transfer_coding()[0] && !std::strstr(e->transfer_coding(), "identity");
    r->limit = e->is_chunked() || coded ? -1 : e->content_length();
    r->body.clear();
    return 1;
}

int on_data(xirr_http_data_processor_oline *, void *user, const char *data, int n)
{
    record *r = static_cast<record *>(user);
    FUZZ_CHECK(n > 0);
    r->body.append(data, static_cast<size_t>(n));
    if (r->limit >= 0)
        FUZZ_CHECK(static_cast<long long>(r->body.size()) <= r->limit);
    return 1;
}

int on_complete(xirr_http_data_processor_oline *, void *user)
{
    static_cast<record *>(user)->events += "C";
    return 1;
}

void on_close(xirr_http_data_processor_oline *, void *user)
{
    static_cast<record *>(user)->events += "X";
}

// The outcome of one exchange: events, last body and the last feed result.
std::string run(const std::string &bytes, const std::vector<size_t> &cuts, bool close, bool head)
{
    xirr_http_data_processor_oline e;
    record r;
    e.set_user_data(&r);
    e.set_callback_message_received(on_head);
    e.set_callback_content_data_received(on_data);
    e.set_callback_message_complete(on_complete);
    e.set_callback_close_connection(on_close);
    e.set_close_requested(close);
    if (head)
        FUZZ_CHECK(e.start_http_HEAD("fuzz.test", "/x") == 1);
    else
        FUZZ_CHECK(e.start_http_GET("fuzz.test", "/x y") == 1);
    char out[256];
    while (e.get_tx_data(out, sizeof out) > 0) {
    }
    int result = 1;
    size_t at = 0;
    for (size_t i = 0; i <= cuts.size() && result == 1; i++) {
        size_t end = i < cuts.size() ? cuts[i] : bytes.size();
        result = e.process_rx_data(bytes.data() + at, static_cast<int>(end - at));
        FUZZ_CHECK(result >= -1 && result <= 1);
        at = end;
    }
    if (result < 0) {
        FUZZ_CHECK(e.failed());
        FUZZ_CHECK(e.process_rx_data("x", 1) == -1);
        FUZZ_CHECK(e.get_tx_data(out, sizeof out) == -1);
        return "error";
    }
    if (result == 1 && e.connection_closed() == 1)
        r.events += "E";
    return r.events + "|" + r.body;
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
    bool close = fdp.ConsumeBool();
    bool head = fdp.ConsumeBool();
    std::vector<size_t> sizes;
    int pieces = fdp.ConsumeIntegralInRange<int>(0, 16);
    for (int i = 0; i < pieces; i++)
        sizes.push_back(fdp.ConsumeIntegralInRange<size_t>(0, 64));
    std::string bytes = fdp.ConsumeRemainingBytesAsString();
    std::vector<size_t> cuts;
    size_t at = 0;
    for (size_t s : sizes) {
        at += s;
        if (at > bytes.size())
            break;
        cuts.push_back(at);
    }
    std::string whole = run(bytes, {}, close, head);
    std::string split = run(bytes, cuts, close, head);
    FUZZ_CHECK(whole == split);
    return 0;
}

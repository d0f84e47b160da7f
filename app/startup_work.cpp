#include "app/startup_work.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <system_error>
#include <thread>

#include "draw/xirr_pango_glyph_source.h"

const char *const startup_glyph_fonts[2] = {"Monospace 8", "Monospace 6"};

namespace {

// The worker and what it leaves.  A process that ends without taking them
// (the toolkit found no display) still waits for the worker before its
// statics go.
struct startup_worker {
    std::thread thread;
    std::vector<ready_glyph_table> tables;

    void join()
    {
        if (thread.joinable())
            thread.join();
    }
    ~startup_worker() { join(); }
};

startup_worker worker;

// Loads the library's strings and providers and its client method table,
// which is most of what the first context costs; they are the process's
// and stay.  What goes wrong is left for init_ssl to find and report.
void warm_ssl()
{
    OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
    if (const SSL_METHOD *method = TLS_client_method()) {
        SSL_CTX *context = SSL_CTX_new(method);
        SSL_CTX_free(context);
    }
    ERR_clear_error();
}

}  // namespace

std::vector<ready_glyph_table> do_startup_work()
{
    // The SSL set-up first: the GUI thread needs it first.
    warm_ssl();
    std::vector<ready_glyph_table> tables;
    for (const char *description : startup_glyph_fonts) {
        xirr_pango_glyph_source source(description);
        std::unique_ptr<xirr_glyph_font> glyphs(new xirr_glyph_font);
        if (!source.description().empty() && glyphs->build_glyphs_from(source) > 0)
            tables.push_back({source.description(), std::move(glyphs)});
    }
    return tables;
}

void start_startup_work()
{
    if (worker.thread.joinable())
        return;
    // Without a thread the GUI thread simply does the work itself later.
    try {
        worker.thread = std::thread([] { worker.tables = do_startup_work(); });
    } catch (const std::system_error &) {
    }
}

std::vector<ready_glyph_table> finish_startup_work()
{
    worker.join();
    std::vector<ready_glyph_table> tables;
    tables.swap(worker.tables);
    return tables;
}

#include "app/startup_work.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include "draw/xirr_pango_glyph_source.h"
#include "support/one_shot_work.h"

const char *const startup_glyph_fonts[2] = {"Monospace 8", "Monospace 6"};

namespace {

// A process that ends without taking the tables (the toolkit found no
// display) still waits for the worker before its statics go.
one_shot_work<std::vector<ready_glyph_table>> worker;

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
    // Without a thread the GUI thread simply does the work itself later.
    if (!worker.started())
        worker.start(do_startup_work);
}

std::vector<ready_glyph_table> finish_startup_work()
{
    return worker.take();
}

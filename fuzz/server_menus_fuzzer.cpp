// The server's "config" and "votemenu" records: config_cmd_process,
// setup_vote_menu and the vote menu built from the entries, fed payloads
// and index texts the input picks, against a configuration whose options
// must stay inside their ranges.
#include <cstdint>
#include <string>

#include "app/server_config_commands.h"
#include "app/vote_menu.h"
#include "app/xirr_menu_model.h"
#include "config/skiff_config.h"
#include "fuzz/fuzz_support.h"

namespace {

// Stands in for the command host: each blink request must name a target numbered 0 to 5, and is
// counted.
struct counting_blinks : config_command_host {
    int blinks = 0;
    void blink(blink_target target) override
    {
        FUZZ_CHECK(static_cast<int>(target) >= 0 && static_cast<int>(target) <= 5);
        blinks++;
    }
};

// The menu model follows the configuration as the main frame's does.
struct menu_listener : config_listener {
    xirr_menu_model *model = nullptr;
    // The model is dereferenced unconditionally, so it must be set before the configuration
    // reports any option; the test wires it before loading defaults.
    void option_changed(char_option option, int value) override { model->option_changed(option, value); }
};

// Each vote menu item built from the current entries must carry an id inside the vote range and a
// non-empty, single-line label.
void check_vote_entries(const SkiffConfig &config)
{
    for (const vote_menu_item &item : vote_menu_items(config)) {
        FUZZ_CHECK(item.id >= menu_id::vote_first && item.id <= menu_id::vote_last);
        FUZZ_CHECK(!item.label.empty());
        FUZZ_CHECK(item.label.find('\n') == std::string::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // With no LLVMFuzzerInitialize here, the static's initialiser runs fuzz_quiet_log once per
    // process.
    static bool quiet = (fuzz_quiet_log(), true);
    (void)quiet;
    FuzzedDataProvider fdp(data, size);
    SkiffConfig config;
    xirr_menu_model model;
    menu_listener listener;
    listener.model = &model;
    // The listener is attached before defaults are loaded, and sync then copies the loaded state,
    // so the model starts equal to the configuration.
    config.listener = &listener;
    config.setup_default_config(nullptr);
    model.sync(config);
    counting_blinks host;
    // Each round a bool picks a "config" record (up to 200 bytes, sometimes passed as null) or a
    // "votemenu" record with an index of up to 16 bytes.
    while (fdp.remaining_bytes() > 0) {
        if (fdp.ConsumeBool()) {
            std::string payload = fdp.ConsumeRandomLengthString(200);
            config_cmd_process(host, config, fdp.ConsumeBool() ? payload.c_str() : nullptr);
        } else {
            std::string index = fdp.ConsumeRandomLengthString(16);
            std::string payload = fdp.ConsumeRandomLengthString(300);
            setup_vote_menu(config, index.c_str(), payload.c_str());
            check_vote_entries(config);
        }
    }
    // Options loaded as bits must still hold only 0 or 1, whatever records were applied.
    for (int i = 0; i < char_option_count; i++) {
        char_option option = static_cast<char_option>(i);
        const char_option_info &info = option_info(option);
        if (info.load == option_load_check::bit)
            FUZZ_CHECK(config.get_option(option) == 0 || config.get_option(option) == 1);
    }
    // The menu state must still follow the automap and hint-button options through option_changed
    // alone.
    FUZZ_CHECK(model.checked(menu_id::automap) == (config.get_automap_display() != 0));
    FUZZ_CHECK(model.enabled(menu_id::big_map) == (config.get_automap_display() != 0));
    FUZZ_CHECK(model.checked(menu_id::hint_buttons) == (config.get_hint_button_enable() != 0));
    // The listener and the model are destroyed before the configuration, so the configuration must
    // no longer reach them.
    config.listener = nullptr;
    return 0;
}

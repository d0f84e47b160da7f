// The system configuration loader over arbitrary file content: it must
// never crash, and what it loaded must save to a document that loads back
// to the very same values (the saved form is a fixed point).
#include <cstdint>
#include <cstdio>
#include <string>

#include "config/skiff_config.h"
#include "fuzz/fuzz_support.h"
#include "support/xirr_xml_string_reader.h"
#include "support/xirr_xml_string_writer.h"

namespace {

// The system document followed by every named character's file.
std::string saved_form(SkiffConfig &config)
{
    xirr_xml_string_writer writer;
    FUZZ_CHECK(config.write_system_config(writer));
    for (const auto &record : config.char_configs())
        if (!record->name.empty())
            SkiffConfig::write_char_config(writer, *record);
    return writer.text();
}

void load(SkiffConfig &config, const std::string &bytes)
{
    // fmemopen wants at least one byte of buffer.
    std::string buffer = bytes.empty() ? std::string(1, '\n') : bytes;
    FILE *file = fmemopen(&buffer[0], buffer.size(), "r");
    FUZZ_CHECK(file);
    std::string curr_config;
    config.read_system_config(file, &curr_config);
    fclose(file);
    config.setup_default_config(curr_config.c_str());
    FUZZ_CHECK(config.current_char_cfg);
    FUZZ_CHECK(std::string(config.uuid()).size() <= 33);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SkiffConfig first;
    load(first, std::string(reinterpret_cast<const char *>(data), size));
    std::string once = saved_form(first);

    // The saved system document holds no character records; they come from
    // their own files, which get_or_load would read.
    SkiffConfig second;
    load(second, once);
    for (const auto &record : first.char_configs()) {
        if (record->name.empty())
            continue;
        xirr_xml_string_writer writer;
        SkiffConfig::write_char_config(writer, *record);
        xirr_xml_string_reader reader(writer.text());
        second.read_char_config_file(reader, record->name.c_str());
    }
    second.setup_default_config(first.current_char_cfg->name.c_str());
    FUZZ_CHECK(saved_form(second) == once);
    return 0;
}

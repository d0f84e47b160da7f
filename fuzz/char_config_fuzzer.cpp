// The character configuration loader over arbitrary file content, with and
// without an expected name: it must never crash, every stored record must
// pass the load checks, and a saved record must load back to the same
// record.
#include <cstdint>
#include <string>

#include "config/skiff_config.h"
#include "fuzz/fuzz_support.h"
#include "support/xirr_xml_string_reader.h"
#include "support/xirr_xml_string_writer.h"

namespace {

std::string saved_record(const char_config &record)
{
    xirr_xml_string_writer writer;
    SkiffConfig::write_char_config(writer, record);
    return writer.text();
}

void check_ranges(const char_config &record)
{
    FUZZ_CHECK(!record.name.empty());
    FUZZ_CHECK(record.font_size >= 2 && record.font_size <= 150);
    for (int i = 0; i < char_option_count; i++) {
        char_option option = static_cast<char_option>(i);
        FUZZ_CHECK(apply_load_check(option, record.get(option)) == record.get(option));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the expected name: none, or one of a few.
    static const char *const expected_names[] = {nullptr, "Tester", "a/b", "Ca\xe9l"};
    const char *expected = expected_names[data[0] % 4];
    SkiffConfig config;
    config.set_default_fonts("Monospace 8", 8, "Monospace 6", 6);
    xirr_xml_string_reader reader(std::string(reinterpret_cast<const char *>(data) + 1, size - 1));
    config.read_char_config_file(reader, expected);

    for (const auto &record : config.char_configs()) {
        check_ranges(*record);
        if (expected)
            FUZZ_CHECK(record->name == expected);
        std::string saved = saved_record(*record);
        SkiffConfig again;
        xirr_xml_string_reader reader_again(saved);
        again.read_char_config_file(reader_again, record->name.c_str());
        char_config *back = again.find(record->name.c_str());
        FUZZ_CHECK(back);
        FUZZ_CHECK(saved_record(*back) == saved);
    }
    return 0;
}

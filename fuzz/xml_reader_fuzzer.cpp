// The XML reader over arbitrary bytes, walked the way the configuration
// loaders walk it: each element is read as text, as an integer, as a byte
// block, skipped or descended into, chosen by its tag's first byte.  Every
// text that the strict read accepts must survive the writer and a second
// read unchanged.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "support/files.h"
#include "support/xirr_xml_string_reader.h"
#include "support/xirr_xml_string_writer.h"

namespace {

void check_round_trip(const char *text)
{
    for (const char *p = text; *p; p++)
        FUZZ_CHECK(*p >= 32 && *p <= 126);
    xirr_xml_string_writer writer;
    writer.write_string_element("v", text, nullptr);
    xirr_xml_string_reader reader(writer.text());
    char tag[8], back[1000];
    FUZZ_CHECK(reader.read_tag(tag, sizeof tag) == 1);
    FUZZ_CHECK(reader.read_data(back, sizeof back) == 1);
    FUZZ_CHECK(std::strcmp(back, text) == 0);
    FUZZ_CHECK(reader.depth() == 0);
}

void walk(xirr_xml_reader &reader, int level, int *budget)
{
    char tag[64];
    while (reader.read_tag(tag, sizeof tag)) {
        FUZZ_CHECK(std::strlen(tag) < sizeof tag);
        FUZZ_CHECK(--*budget > 0);
        char text[40];
        int value = 0;
        unsigned char bytes[16];
        switch (static_cast<unsigned char>(tag[0]) % 6) {
        case 0:
            if (reader.read_data(text, sizeof text))
                check_round_trip(text);
            break;
        case 1:
            reader.read_data(&value);
            break;
        case 2:
            FUZZ_CHECK(reader.read_cdata(bytes, sizeof bytes) <= static_cast<int>(sizeof bytes));
            break;
        case 3:
            reader.skip_data();
            break;
        case 4:
            reader.read_raw_data(text, sizeof text);
            FUZZ_CHECK(std::strlen(text) < sizeof text);
            break;
        default:
            if (level < 50)
                walk(reader, level + 1, budget);
            else
                reader.skip_data();
            break;
        }
        FUZZ_CHECK(reader.depth() >= 0);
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
    std::string bytes(reinterpret_cast<const char *>(data), size);
    std::string line = bytes.substr(0, bytes.find('\n'));
    int header = xirr_xml_reader::check_xml_header_string(line.c_str());
    FUZZ_CHECK(header == 0 || header == 1);

    xirr_xml_string_reader reader(bytes);
    // Every accepted tag consumes at least its two brackets.
    int budget = static_cast<int>(size) / 2 + 2;
    while (reader.remaining() > 0) {
        size_t before = reader.remaining();
        walk(reader, 0, &budget);
        FUZZ_CHECK(reader.remaining() < before || reader.remaining() == 0);
    }
    return 0;
}

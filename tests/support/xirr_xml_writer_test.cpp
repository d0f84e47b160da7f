/*
 * Tests the XML writer through its string-backed variant and through a local sink that refuses
 * writes after a set count. It covers indentation of nested blocks, escaping of names and text,
 * unescaped attributes, hex byte blocks, misuse of the tag stack, and the remembered failure flag.
 * All output reaches a sink through write_text, which failing_writer overrides. Two tests feed the
 * written text back into the string reader to show that escaped text and byte blocks read back
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/xirr_xml_file_writer.h"
#include "support/xirr_xml_string_reader.h"
#include "support/xirr_xml_string_writer.h"
#include "tests/common/log_tail.h"
#include "tests/common/report_category.h"

namespace {

// A sink that refuses every write after the first `allowed` ones.
struct failing_writer : xirr_xml_writer {
    // Writes still accepted. It is decremented on every call, including refused ones.
    int allowed;
    std::string text;
    explicit failing_writer(int n) : allowed(n) {}
    int write_text(const char *t) override
    {
        // A negative answer is the failure signal the base records for write_failed.
        if (allowed-- <= 0)
            return -1;
        text += t;
        return 1;
    }
};

}  // namespace

TEST(xirr_xml_writer, document_of_a_block_with_two_leaves)
{
    xirr_xml_string_writer writer;
    // 44 is the 43-character declaration plus its newline.
    EXPECT_EQ(writer.write_header(), 44);
    // With 1 as the second argument, the opening tag ends its line and children are indented two
    // spaces per level. With 0, as in later tests, the next output follows on the same line.
    writer.write_tag("system_config_list", 1, nullptr);
    writer.write_string_element("uuid", "DFLT0123abcd", nullptr);
    writer.write_int_element("system_audio_enable", 1, nullptr);
    writer.end_tag("system_config_list", 1);
    writer.write_newline();
    EXPECT_EQ(writer.text(),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
              "<system_config_list>\n"
              "  <uuid>DFLT0123abcd</uuid>\n"
              "  <system_audio_enable>1</system_audio_enable>\n"
              "</system_config_list>\n"
              "\n");
    EXPECT_FALSE(writer.write_failed());
}

TEST(xirr_xml_writer, nesting_escapes_and_attributes)
{
    xirr_xml_string_writer writer;
    // The attribute text is written exactly as given, brackets included, while tag names and text
    // below are escaped.
    writer.write_tag("a", 1, "k=\"<raw>\"");
    writer.write_tag("b", 1, nullptr);
    // The high byte and the newline pass through unchanged; only <, > and & are replaced.
    writer.write_string_element("x<y", "1 < 2 & 3 > \xe9\n", nullptr);
    writer.write_empty_tag("e&", nullptr);
    // A null name closes the innermost open tag, here b.
    writer.end_tag(nullptr, 1);
    writer.end_tag("a", 1);
    EXPECT_EQ(writer.text(),
              "<a k=\"<raw>\">\n"
              "  <b>\n"
              "    <x&lt;y>1 &lt; 2 &amp; 3 &gt; \xe9\n</x&lt;y>\n"
              "    <e&amp; />\n"
              "  </b>\n"
              "</a>\n");

    // What the writer escapes, the reader gives back.
    xirr_xml_string_writer plain;
    plain.write_string_element("v", "<a href=\"x\">&amp;</a>", nullptr);
    xirr_xml_string_reader reader(plain.text());
    char tag[100], text[100];
    ASSERT_EQ(reader.read_tag(tag, sizeof tag), 1);
    ASSERT_EQ(reader.read_data(text, sizeof text), 1);
    // The writer turns "&amp;" into "&amp;amp;", and the reader turns that back into "&amp;".
    EXPECT_STREQ(text, "<a href=\"x\">&amp;</a>");
}

TEST(xirr_xml_writer, misuse_is_reported_and_survived)
{
    xirr_xml_string_writer writer;
    EXPECT_TRUE(reported_with_category([&] { writer.end_tag(nullptr, 0); },
                                       "Error in xirr_xml_writer::end_tag(), tag stack empty.\n", 4));
    EXPECT_EQ(writer.text(), "</_BOGUS_ENDING_TAG_>\n</_BOGUS_ENDING_TAG_>\n");

    xirr_xml_string_writer w2;
    EXPECT_TRUE(reported_with_category([&] { w2.write_tag(nullptr, 0, nullptr); },
                                       "Error in xirr_xml_writer::write_tag(), NULL tag.\n", 4));
    EXPECT_TRUE(reported_with_category([&] { w2.write_string(nullptr); },
                                       "Error in xirr_xml_writer::write_string(), NULL data.\n", 4));
    // A null tag and null data write nothing at all.
    EXPECT_EQ(w2.text(), "");
    EXPECT_TRUE(reported_with_category(
        [&] {
            w2.write_tag("open", 0, nullptr);
            w2.end_tag("other", 0);
        },
        "Warning in xirr_xml_writer::end_tag(), tried to close wrong tag.\n", 64));
    EXPECT_EQ(w2.text(), "<open></open>\n<open></open>\n");
    EXPECT_TRUE(reported_with_category([] { xirr_xml_file_writer w(nullptr); EXPECT_LT(w.write_text("x"), 0); },
                                       "Error in xirr_xml_file_writer::xirr_xml_file_writer(), NULL file handle.\n", 1));
}

TEST(xirr_xml_writer, byte_block_lines_and_round_trip)
{
    unsigned char bytes[33];
    for (int i = 0; i < 33; i++)
        bytes[i] = static_cast<unsigned char>(i * 8 + 1);
    xirr_xml_string_writer writer;
    writer.write_tag("data", 0, nullptr);
    writer.write_cdata(bytes, 33);
    writer.end_tag("data", 0);
    std::string hex;
    for (int i = 0; i < 32; i++) {
        char pair[3];
        snprintf(pair, sizeof pair, "%02x", bytes[i]);
        hex += pair;
    }
    // Lines hold 32 bytes (64 hex digits), so 33 bytes make one full line and a one-byte line.
    EXPECT_EQ(writer.text(), "<data><![CDATA[\n" + hex + "\n01\n]]>\n</data>\n");

    xirr_xml_string_reader reader(writer.text());
    char tag[10];
    unsigned char back[40] = {0};
    ASSERT_EQ(reader.read_tag(tag, sizeof tag), 1);
    // The 40-byte buffer has room to spare, so the count of 33 comes from the data, not the
    // capacity.
    ASSERT_EQ(reader.read_cdata(back, sizeof back), 33);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(back), 33), std::string(reinterpret_cast<char *>(bytes), 33));
    EXPECT_EQ(reader.depth(), 0);
}

TEST(xirr_xml_writer, a_failed_write_is_remembered)
{
    failing_writer writer(3);
    // With three writes allowed, only "<name>" is written before the refusal. The element is left
    // unfinished, and the flag stays set.
    writer.write_string_element("name", "value", nullptr);
    EXPECT_TRUE(writer.write_failed());
    EXPECT_EQ(writer.text, "<name>");

    failing_writer none(0);
    // With no writes allowed, the header write itself fails and answers a negative value.
    EXPECT_LT(none.write_header(), 0);
    EXPECT_TRUE(none.write_failed());
}

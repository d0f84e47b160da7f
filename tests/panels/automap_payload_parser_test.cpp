#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "panels/automap_payload_parser.h"
#include "tests/common/log_watch.h"
#include "tools/lib/automap_payload_writer.h"

namespace {

// n lines of the same text.
std::string lines(int n, const std::string &text)
{
    std::string out;
    for (int i = 0; i < n; i++)
        out += text + "\n";
    return out;
}

// Every section full of zeros, so a test can put its own section after them.
const std::string section_1 = lines(12, "@@@@@@@@@@@");
const std::string section_2 = lines(11, "@@@@@@@@@@@@");
const std::string section_2a = lines(12, "@@@@@@@@@@@@");
const std::string section_2b = section_2a;

struct parsed {
    xirr_automap_grid grid;
    int slide = -1;
    int zoom = -1;
};

parsed parse(const std::string &payload)
{
    parsed p;
    parse_automap_payload(payload.data(), static_cast<int>(payload.size()), p.grid, &p.slide, &p.zoom);
    return p;
}

bool same_grid(const xirr_automap_grid &a, const xirr_automap_grid &b)
{
    return std::memcmp(a.cells, b.cells, sizeof(a.cells)) == 0;
}

automap_grid_builder sample_map()
{
    automap_grid_builder b;
    b.room(11, 11, 3, 1, 17).room(11, 13, 8, 2 | 8, 40).room(9, 11, 25, 16, 191).room(1, 21, 34, 4, -63);
    b.between(11, 11, 11, 13, 2).between(9, 11, 11, 11, 4).between(1, 21, 3, 21, 1);
    b.corner(10, 12, 3, 4).corner(0, 0, 63, 2).corner(22, 22, 4, 0);
    b.grid.cells[21][21][room_extra] = 99;
    return b;
}

}  // namespace

TEST(AutomapPayload, WrittenGridReadsBackWithItsCodes)
{
    automap_grid_builder b = sample_map();
    parsed p = parse(write_automap_payload(b.grid, 'C', 'B'));
    EXPECT_TRUE(same_grid(p.grid, b.grid));
    EXPECT_EQ(p.slide, 'C');
    EXPECT_EQ(p.zoom, 'B');
    EXPECT_EQ(p.grid.diagonal_1(0, 0), 63);
    EXPECT_EQ(p.grid.diagonal_2(0, 0), 2);
    EXPECT_EQ(p.grid.seed(1, 21), -63);
}

TEST(AutomapPayload, SameGridWhateverTheSplit)
{
    automap_grid_builder b = sample_map();
    std::string payload = write_automap_payload(b.grid, 'A', 'A') + "\nAAAAAAAAAAAAAAX";
    for (size_t cut = 0; cut <= payload.size(); cut++) {
        xirr_automap_grid grid;
        automap_payload_parser parser(grid);
        parser.begin();
        parser.feed(payload.data(), static_cast<int>(cut));
        parser.feed(payload.data() + cut, static_cast<int>(payload.size() - cut));
        parser.finish();
        ASSERT_TRUE(same_grid(grid, b.grid)) << "split at " << cut;
        ASSERT_EQ(parser.slide_code(), 'A');
        ASSERT_EQ(parser.zoom_code(), 'A');
    }
    // One byte at a time, through a malformed line too.
    std::string bad = "Z" + section_1.substr(0, 5) + "ABCDEFGHIJKL\nB\n";
    parsed whole = parse(bad);
    xirr_automap_grid grid;
    automap_payload_parser parser(grid);
    parser.begin();
    for (char ch : bad)
        parser.feed(&ch, 1);
    parser.finish();
    EXPECT_TRUE(same_grid(grid, whole.grid));
}

TEST(AutomapPayload, LineRules)
{
    // A short line leaves the rest of its row at 0; line feeds between lines
    // are skipped, so an empty line is not a row.
    parsed p = parse("ZBC\n\n\n\nD\n");
    EXPECT_EQ(p.slide, 'Z');
    EXPECT_EQ(p.grid.connector(0, 1), 2);
    EXPECT_EQ(p.grid.connector(0, 3), 3);
    EXPECT_EQ(p.grid.connector(0, 5), 0);
    EXPECT_EQ(p.grid.connector(2, 1), 4);
    EXPECT_EQ(p.zoom, 0);

    // The first line may itself be empty: row 0 stays 0 and the next line
    // is row 2.
    p = parse("Z\nD\n");
    EXPECT_EQ(p.grid.connector(0, 1), 0);
    EXPECT_EQ(p.grid.connector(2, 1), 4);

    // Sections follow each other; a room entry cut short by the line feed
    // ends that line.
    p = parse("Z" + section_1 + lines(11, "@A@@@@@@@@@@") + section_2a + section_2b + "CAQ\nDBR@E\n" +
              lines(9, "") + "B");
    EXPECT_EQ(p.grid.connector(1, 2), 1);
    EXPECT_EQ(p.grid.terrain(1, 1), 3);
    EXPECT_EQ(p.grid.flags(1, 1), 1);
    EXPECT_EQ(p.grid.seed(1, 1), 17);
    EXPECT_EQ(p.grid.cells[1][1][room_extra], 0);  // the group ended after its third character...
    EXPECT_EQ(p.grid.terrain(1, 3), 0);
    EXPECT_EQ(p.grid.terrain(3, 1), 4);  // ...and the next line is row 3
    EXPECT_EQ(p.grid.seed(3, 1), 18);
    EXPECT_EQ(p.grid.terrain(3, 3), 5);
    // Empty lines are not rows: the last character is row 5, not a zoom code.
    EXPECT_EQ(p.grid.terrain(5, 1), 2);
    EXPECT_EQ(p.zoom, 0);

    // A zero byte ends the payload.
    std::string with_zero("ZB\0C\n", 5);
    p = parse(with_zero);
    EXPECT_EQ(p.grid.connector(0, 1), 2);
    EXPECT_EQ(p.grid.connector(0, 3), 0);

    // Characters are 8-bit: 0xFF is 191.
    p = parse("Z\xff\n");
    EXPECT_EQ(p.grid.connector(0, 1), 191);
}

TEST(AutomapPayload, OverLongLinesAreLoggedAndSkipped)
{
    struct {
        std::string before;     // the sections before the long line
        std::string long_line;  // its maximum length plus one character
        std::string section;
    } cases[] = {
        {"", "ABCDEFGHIJKL", "1"},
        {section_1, "ABCDEFGHIJKLM", "2"},
        {section_1 + section_2, "ABCDEFGHIJKLM", "2a"},
        {section_1 + section_2 + section_2a, "ABCDEFGHIJKLM", "2b"},
        {section_1 + section_2 + section_2a + section_2b, std::string(44, 'A') + "~", "3"},
    };
    for (const auto &c : cases) {
        log_watch log;
        int code = static_cast<unsigned char>(c.long_line.back());
        parsed p = parse("Z" + c.before + c.long_line + "XYZ\nA\n");
        EXPECT_EQ(log.text(), "Error in xirr_automap_renderer::display_socket_data() - bogus char '" +
                                  std::to_string(code) + "' found in section " + c.section + ".\n");
        // Parsing went on at the next line, which is the section's second.
        if (c.section == "1") {
            EXPECT_EQ(p.grid.connector(0, 21), 11);
            EXPECT_EQ(p.grid.connector(2, 1), 1);
        }
        if (c.section == "3") {
            EXPECT_EQ(p.grid.seed(1, 21), 1);
            EXPECT_EQ(p.grid.terrain(3, 1), 1);
        }
    }
    // A full line that the payload ends logs the code 0.
    log_watch log;
    parse("Z" + std::string(11, 'A'));
    EXPECT_EQ(log.text(), "Error in xirr_automap_renderer::display_socket_data() - bogus char '0' found in section 1.\n");
}

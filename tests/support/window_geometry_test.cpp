// Where a saved main window opens on the displays there are now.
#include <gtest/gtest.h>

#include "support/window_geometry.h"

namespace {

struct placement_case {
    const char *name;
    screen_rect saved;
    bool placed;
    screen_rect expected;
};

// Makes gtest print the case name in failure messages instead of the struct's bytes.
void PrintTo(const placement_case &c, std::ostream *os)
{
    *os << c.name;
}

class WindowPlacement : public testing::TestWithParam<placement_case> {};

// Two side-by-side displays; the right one is smaller and lower.
const std::vector<screen_rect> displays = {{0, 0, 1280, 1024}, {1280, 200, 800, 600}};

TEST_P(WindowPlacement, ClampsOntoADisplay)
{
    const placement_case &c = GetParam();
    // Preset to -1, so output that is never written cannot pass.
    screen_rect placed{-1, -1, -1, -1};
    EXPECT_EQ(place_saved_window(c.saved, displays, &placed), c.placed);
    if (c.placed) {
        EXPECT_EQ(placed.x, c.expected.x);
        EXPECT_EQ(placed.y, c.expected.y);
        EXPECT_EQ(placed.width, c.expected.width);
        EXPECT_EQ(placed.height, c.expected.height);
    }
}

// PartlyOffTheRight overlaps only the right display, which spans x 1280 to 2080, so x becomes 2080
// - 400 = 1680. The last case overlaps the left display by 80 x 500 and the right by 620 x 500, so
// it moves onto the right one at x 1280.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacement,
    testing::Values(placement_case{"InsideStaysPut", {100, 50, 800, 600}, true, {100, 50, 800, 600}},
                    placement_case{"NothingSaved", {0, 0, 0, 0}, false, {}},
                    placement_case{"OffEveryDisplay", {5000, 5000, 640, 480}, false, {}},
                    placement_case{"PartlyOffTheRightIsPulledIn", {1900, 300, 400, 300}, true, {1680, 300, 400, 300}},
                    placement_case{"AboveTheTopIsPulledDown", {10, -40, 400, 300}, true, {10, 0, 400, 300}},
                    placement_case{"TooBigShrinks", {-10, -10, 3000, 2000}, true, {0, 0, 1280, 1024}},
                    placement_case{"GoesToTheDisplayItOverlapsMost", {1200, 250, 700, 500}, true,
                                   {1280, 250, 700, 500}}),
    [](const testing::TestParamInfo<placement_case> &i) { return std::string(i.param.name); });

} // namespace

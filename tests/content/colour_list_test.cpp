#include "content/colour_list.h"

#include <gtest/gtest.h>

namespace berrova::colour_list {
namespace {

TEST(ColourListTest, LessonStagesHaveTheirFixedOpening) {
    for (int stage : {1, 2, 11, 22, 23, 26, 31, 42, 70}) {
        const auto colours = FixedColours(stage);
        ASSERT_TRUE(colours.has_value()) << stage;
        EXPECT_EQ(colours->size(), stage == 1 ? 35u : 49u) << stage;
        for (char c : *colours) EXPECT_TRUE(c >= '0' && c <= '4') << stage;
    }
    for (int stage : {0, 3, 10, 9901}) EXPECT_FALSE(FixedColours(stage).has_value()) << stage;
}

TEST(ColourListTest, QuotaDrawTakesTheLargestQuotaLowestColourOnATie) {
    struct Case {
        int total;
        std::array<int, 5> quotas;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {5, {1, 2, 0, 0, 2}, {1, 4, 0, 1, 4}},
        {4, {2, 2, 0, 0, 0}, {0, 1, 0, 1}},
        // Quotas used up: the colour drawn last repeats.
        {4, {0, 0, 1, 0, 0}, {2, 2, 2, 2}},
        {3, {0, 0, 0, 0, 0}, {0, 0, 0}},
        {0, {3, 3, 3, 3, 3}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(DrawByQuota(c.total, c.quotas), c.expected);
}

}  // namespace
}  // namespace berrova::colour_list

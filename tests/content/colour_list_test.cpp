/*
 * Checks that the listed lesson stages have a fixed opening, 35 colour digits for stage 1 and 49
 * for the others, and that four further stages have none.
 */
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

}  // namespace
}  // namespace berrova::colour_list

/*
 * Checks the portrait area fitted into windows of various shapes, then the picture scale that
 * follows from such an area. The fitting cases are a table run through one parameterised test; the
 * scale is checked on two of the same rectangles.
 */
#include "app/viewport.h"

#include <algorithm>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace berrova {
namespace {

struct FitCase {
    int windowWidth;
    int windowHeight;
    // Left, top, width, height; a window without a positive size expects the default PixelRect.
    PixelRect expected;
};

class FitPortraitViewportTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitPortraitViewportTest, KeepsThePortraitShapeCentred) {
    const FitCase& c = GetParam();
    EXPECT_EQ(FitPortraitViewport(c.windowWidth, c.windowHeight), c.expected);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in FitCase's namespace.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.windowWidth << "x" << c.windowHeight; }

// For 800x800 the height limits: 800 * 720 / 1280 = 450 wide, leaving (800 - 450) / 2 = 175 at the
// left.
INSTANTIATE_TEST_SUITE_P(Windows, FitPortraitViewportTest,
                         testing::Values(FitCase{720, 1280, {0, 0, 720, 1280}},   // the reference screen
                                         FitCase{450, 800, {0, 0, 450, 800}},     // same shape, smaller
                                         FitCase{1440, 1280, {360, 0, 720, 1280}},  // wide: bars left and right
                                         FitCase{720, 2000, {0, 360, 720, 1280}},   // tall: bars above and below
                                         FitCase{800, 800, {175, 0, 450, 800}},
                                         FitCase{0, 0, {}},                          // minimised
                                         FitCase{-5, 100, {}}),
                         [](const testing::TestParamInfo<FitCase>& p) {
                             // Test names can't hold a minus sign, so -5 becomes 0, giving
                             // W6_0x100; the index keeps names unique.
                             return "W" + std::to_string(p.index) + "_" + std::to_string(std::max(0, p.param.windowWidth)) +
                                    "x" + std::to_string(p.param.windowHeight);
                         });

TEST(PictureScaleTest, OnePictureUnitIsOneReferencePixel) {
    EXPECT_FLOAT_EQ(PictureScaleFor({0, 0, 720, 1280}), 1.0f);
    // 450 / 720 and 800 / 1280 both give 0.625; the 175 offset plays no part.
    EXPECT_FLOAT_EQ(PictureScaleFor({175, 0, 450, 800}), 0.625f);
}

}  // namespace
}  // namespace berrova

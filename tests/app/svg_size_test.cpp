/*
 * Checks how the size of an SVG picture is read from the text of its root element. Each case is a
 * piece of markup with the size it should give, run through one parameterised test. Width and
 * height attributes come first, the viewBox stands in when they are missing or relative, and
 * markup without a usable size gives no value.
 */
#include "app/svg_size.h"

#include <gtest/gtest.h>

namespace berrova {
namespace {

struct SvgSizeCase {
    const char* name;
    const char* svg;
    float width;  // 0: no size expected
    float height;
};

class SvgSizeTest : public testing::TestWithParam<SvgSizeCase> {};

TEST_P(SvgSizeTest, ReadsTheRootSize) {
    const SvgSizeCase& c = GetParam();
    const auto size = ReadSvgSize(c.svg);
    // A width of 0 marks a case that expects no size, so its height is not looked at.
    if (c.width == 0.0f) {
        EXPECT_FALSE(size.has_value());
        return;
    }
    ASSERT_TRUE(size.has_value());
    EXPECT_FLOAT_EQ(size->x, c.width);
    EXPECT_FLOAT_EQ(size->y, c.height);
}

// From a viewBox the third and fourth numbers are the size, whatever the origin: "-10 -10 50 60"
// is 50 by 60, not 40 by 50.
INSTANTIATE_TEST_SUITE_P(
    Svgs, SvgSizeTest,
    testing::Values(
        SvgSizeCase{"WidthAndHeight", R"(<svg xmlns="x" width="160" height="120" viewBox="0 0 16 12">)", 160, 120},
        SvgSizeCase{"PixelUnits", R"(<svg width="24px" height = '960px'>)", 24, 960},
        SvgSizeCase{"ViewBoxWhenRelative", R"(<svg width="100%" height="100%" viewBox="0 0 720,1280">)", 720, 1280},
        SvgSizeCase{"ViewBoxOnly", R"(<?xml version="1.0"?><svg viewBox="-10 -10 50 60"></svg>)", 50, 60},
        // "stroke-width" must not be taken for the width.
        SvgSizeCase{"NotAPartOfAnotherName", R"(<svg stroke-width="5" viewBox="0 0 10 20">)", 10, 20},
        SvgSizeCase{"SkipsLookalikeTags", R"(<svgx width="1" height="1"/><svg width="8" height="9">)", 8, 9},
        SvgSizeCase{"NoSvgElement", R"(<html width="10" height="10">)", 0, 0},
        SvgSizeCase{"ZeroSize", R"(<svg width="0" height="10">)", 0, 0},
        SvgSizeCase{"BrokenViewBox", R"(<svg viewBox="0 0 ten 10">)", 0, 0},
        SvgSizeCase{"UnclosedTag", R"(<svg width="10" height="10")", 0, 0},
        SvgSizeCase{"Empty", "", 0, 0}),
    [](const testing::TestParamInfo<SvgSizeCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace berrova

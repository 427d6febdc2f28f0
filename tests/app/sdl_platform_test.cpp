/*
 * Checks how a language and a country from SDL become the game's language tag, and how the
 * platform object behaves without a window. The locale cases run through one parameterised test,
 * while the others build an SdlPlatform directly. Chinese is told apart by country: TW and HK give
 * the traditional script, CN or no country the simplified one.
 */
#include "app/sdl_platform.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace berrova {
namespace {

struct LocaleCase {
    const char* language;
    const char* country;
    const char* tag;
};

class LocaleTagTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTagTest, MapsSdlLocales) {
    EXPECT_EQ(LocaleTag(GetParam().language, GetParam().country), GetParam().tag);
}

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LocaleCase.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.language << "_" << c.country; }

INSTANTIATE_TEST_SUITE_P(Locales, LocaleTagTest,
                         testing::Values(LocaleCase{"en", "", "en"}, LocaleCase{"pt", "BR", "pt-BR"},
                                         LocaleCase{"KO", "kr", "ko-KR"}, LocaleCase{"zh", "CN", "zh-Hans"},
                                         LocaleCase{"zh", "", "zh-Hans"}, LocaleCase{"zh", "TW", "zh-Hant"},
                                         LocaleCase{"zh", "HK", "zh-Hant"}, LocaleCase{"", "US", "en"}),
                         [](const testing::TestParamInfo<LocaleCase>& p) {
                             // Test names must be unique and may not hold a hyphen. The index
                             // separates the four zh cases, and cutting zh-Hans to two letters
                             // gives L3_zh.
                             return "L" + std::to_string(p.index) + "_" + std::string(p.param.tag).substr(0, 2);
                         });

TEST(SdlPlatformTest, EachBackKeyPressIsConsumedOnce) {
    SdlPlatform platform;
    EXPECT_FALSE(platform.ConsumeBackKey());
    platform.PressBackKey();
    // Presses are counted, not kept as a flag: two presses satisfy two reads and the third read
    // finds none.
    platform.PressBackKey();
    EXPECT_TRUE(platform.ConsumeBackKey());
    EXPECT_TRUE(platform.ConsumeBackKey());
    EXPECT_FALSE(platform.ConsumeBackKey());
}

TEST(SdlPlatformTest, WithoutAWindowTheScreenIsTheReference) {
    const engine::ScreenInfo screen = SdlPlatform().Screen();
    EXPECT_EQ(screen.width, 720);
    EXPECT_EQ(screen.height, 1280);
}

}  // namespace
}  // namespace berrova

/*
 * Checks the HUD's layout, sprite and counting rules as plain functions with literal inputs, so no
 * scene or fixture is needed. Tables pair inputs with exact results, often on both sides of a
 * threshold, and print the input on a mismatch. Moving a threshold in a rule means changing its
 * pairs here.
 */
#include "hud/hud_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace berrova::hud {
namespace {

TEST(HudRules, GoalRowAndInformationRowPlaces) {
    struct Case {
        int n;
        std::vector<float> slots;
        std::vector<float> info;
    };
    // Slots sit 75 apart, centred on 0. The information row uses 150 for two or three entries,
    // then 120 and 90, so that four and five both end at 180. A count of 7 gets zeros.
    const Case cases[] = {
        {0, {}, {}},
        {1, {0.0f}, {0.0f}},
        {2, {-37.5f, 37.5f}, {-75.0f, 75.0f}},
        {3, {-75.0f, 0.0f, 75.0f}, {-150.0f, 0.0f, 150.0f}},
        {4, {-112.5f, -37.5f, 37.5f, 112.5f}, {-180.0f, -60.0f, 60.0f, 180.0f}},
        {5, {-150.0f, -75.0f, 0.0f, 75.0f, 150.0f}, {-180.0f, -90.0f, 0.0f, 90.0f, 180.0f}},
        {7, std::vector<float>(7, 0.0f), std::vector<float>(7, 0.0f)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlotRowX(c.n), c.slots) << "n = " << c.n;
        EXPECT_EQ(InfoRowX(c.n), c.info) << "n = " << c.n;
    }
}

TEST(HudRules, DigitImagesCarryTheLeadingDigitInImageTwo) {
    struct Case {
        int count;
        std::array<int, 3> digits;  // images 0, 1, 2; -1 hidden
    };
    // 1234 is capped to 999, while 0 and negative counts still show a single 0.
    const Case cases[] = {
        {7, {-1, -1, 7}},
        {42, {-1, 2, 4}},
        {150, {0, 5, 1}},
        {1234, {9, 9, 9}},
        {0, {-1, -1, 0}},
        {-3, {-1, -1, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(DigitImages(c.count), c.digits) << c.count;
}

TEST(HudRules, ExpectedBombIconFollowsTheBombSizes) {
    const std::pair<int, int> cases[] = {{0, -1}, {5, -1}, {6, 0}, {7, 0}, {8, 1}, {9, 1},
                                         {10, 2}, {14, 2}, {15, 3}, {40, 3}};
    for (auto [balls, icon] : cases) EXPECT_EQ(BornBombIcon(balls), icon) << balls << " balls";
}

TEST(HudRules, OverLineAndBossLetterPickTheirSprites) {
    const std::pair<int, int> lines[] = {{5, 1}, {6, 2}, {15, 11}, {18, 0}, {20, 12}, {25, 13}, {30, 14}, {4, 0}, {0, 0}};
    for (auto [line, sprite] : lines) EXPECT_EQ(OverSpriteIndex(line), sprite) << "line " << line;

    const std::pair<char, int> letters[] = {{'1', 1}, {'2', 2}, {'A', 3}, {'B', 4}, {'C', 5}, {'0', 0}, {'z', 0}};
    for (auto [letter, sprite] : letters) EXPECT_EQ(BossSlotIconIndex(letter), sprite) << letter;

    // The first letter decides unless it is '0'; then the second one does, with other indexes: 'C'
    // gives 5.
    EXPECT_EQ(BossInfoIconIndex('C', 'A'), 2);
    EXPECT_EQ(BossInfoIconIndex('B', 'C'), 1);
    EXPECT_EQ(BossInfoIconIndex('0', 'C'), 5);
    EXPECT_EQ(BossInfoIconIndex('0', 'A'), 3);
    EXPECT_EQ(BossInfoIconIndex('0', '0'), 0);
}

TEST(HudRules, ScoreGainStaysWithinTheField) {
    EXPECT_FLOAT_EQ(ClampScoreUpX(3.0f), 2.2f);
    EXPECT_FLOAT_EQ(ClampScoreUpX(-9.0f), -2.2f);
    EXPECT_FLOAT_EQ(ClampScoreUpX(1.5f), 1.5f);
}

TEST(HudRules, CountUpStepShrinksWithTheGap) {
    // Neighbouring gaps pin each bound: 1025 still steps by 512, 1024 already by 256.
    const std::pair<int, int> cases[] = {{5000, 1024}, {2048, 512}, {1025, 512}, {1024, 256}, {513, 256},
                                         {512, 64}, {129, 64}, {128, 16}, {33, 16}, {32, 4}, {9, 4},
                                         {8, 2}, {5, 2}, {4, 1}, {1, 1}};
    for (auto [gap, step] : cases) EXPECT_EQ(ScoreCountStep(gap), step) << "gap " << gap;
}

TEST(HudRules, LimitDrainsByTwoNeverBelowZero) {
    EXPECT_EQ(LimitDrainSteps(7), (std::vector<int>{5, 3, 1, 0}));
    // From 4 the drain reaches 0 and lists it twice.
    EXPECT_EQ(LimitDrainSteps(4), (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(LimitDrainSteps(1), (std::vector<int>{0}));
    EXPECT_TRUE(LimitDrainSteps(0).empty());
}

}  // namespace
}  // namespace berrova::hud

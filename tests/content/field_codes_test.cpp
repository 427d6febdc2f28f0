/*
 * Checks the decoders that turn a stage record's integer codes into sector flags and wall
 * placements, with no scene or game master involved. Members scans spawn numbers against
 * IsInSector, and its result is compared with blocks worked out from grid arithmetic. The
 * remaining tests feed codes to ApplySectorCode and ParseWallCode and compare flags, positions and
 * looks. The two decoders treat a bad length differently: a short sector code leaves the caller's
 * flags as they were, while a wall code yields an empty list.
 */
#include "content/field_codes.h"

#include <gtest/gtest.h>

#include <vector>

namespace berrova::field_codes {
namespace {

// Spawn numbers of one sector, by its 3 x 3 block of the spawn grid.
std::vector<int> Members(int sector) {
    std::vector<int> members;
    // The scan runs past both ends of the grid, whose numbers are 2 to 50, so a sector that also
    // claimed 0, 1 or 51 would fail the comparison.
    for (int n = 0; n <= 60; ++n) {
        if (IsInSector(n, sector)) members.push_back(n);
    }
    return members;
}

TEST(SectorTest, EachSectorIsItsThreeByThreeBlockOfTheSpawnGrid) {
    // Column (n - 2) mod 7, row (n - 2) div 7, row 0 lowest.
    struct Block {
        int firstColumn;
        int firstRow;
    };
    // Neighbouring blocks share a column or row: sector 0 is columns 0 to 2 of rows 4 to 6, that
    // is 30-32, 37-39 and 44-46, and sector 1 starts at column 2, so 32, 39 and 46 belong to both.
    const Block blocks[9] = {{0, 4}, {2, 4}, {4, 4}, {0, 2}, {2, 2}, {4, 2}, {0, 0}, {2, 0}, {4, 0}};
    for (int k = 0; k < 9; ++k) {
        std::vector<int> expected;
        for (int row = blocks[k].firstRow; row < blocks[k].firstRow + 3; ++row) {
            for (int col = blocks[k].firstColumn; col < blocks[k].firstColumn + 3; ++col) {
                expected.push_back(2 + row * 7 + col);
            }
        }
        EXPECT_EQ(Members(k), expected) << "sector " << k;
    }
    EXPECT_FALSE(IsInSector(30, 9));
    EXPECT_FALSE(IsInSector(30, -1));
}

TEST(SectorTest, CodesAllowTheirSectors) {
    struct Case {
        int32_t code;
        SectorFlags expected;
    };
    const SectorFlags all{true, true, true, true, true, true, true, true, true};
    // A 1 allows its sector and a 2 forbids it, yet a code of nothing but 2s allows all nine, the
    // same as all 1s.
    const Case cases[] = {
        {222222222, all},
        {111111111, all},
        {211111111, {false, true, true, true, true, true, true, true, true}},
        {122222221, {true, false, false, false, false, false, false, false, true}},
        // Extra characters past the ninth are not read.
        {1222222222, {true, false, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SectorFlags flags{};
        EXPECT_TRUE(ApplySectorCode(c.code, flags)) << c.code;
        EXPECT_EQ(flags, c.expected) << c.code;
    }
}

TEST(SectorTest, ShortCodeLeavesTheFlagsOfTheLastStage) {
    // Mixed flags make a reset to all true or all false show up as a change.
    SectorFlags flags{true, false, true, false, true, false, true, false, true};
    const SectorFlags before = flags;
    for (int32_t code : {11111111, 0, -1, 2222}) {
        EXPECT_FALSE(ApplySectorCode(code, flags)) << code;
        EXPECT_EQ(flags, before) << code;
    }
}

TEST(SectorTest, ABallIsConvertibleWhenAnyOfItsSectorsIsAllowed) {
    // Spawn number 32 sits in sectors 0, 1, 3 and 4.
    SectorFlags onlyFour{};
    onlyFour[4] = true;
    EXPECT_TRUE(IsInConvertibleSector(32, onlyFour));
    // Number 2 is column 0 of row 0, which lies in sector 6 alone.
    EXPECT_FALSE(IsInConvertibleSector(2, onlyFour));
    EXPECT_FALSE(IsInConvertibleSector(32, SectorFlags{}));
}

TEST(WallCodeTest, PlacesAndLooks) {
    struct Case {
        int32_t code;
        std::vector<WallPlacement> walls;
    };
    const auto at = [](float x, float y, WallLook look) { return WallPlacement{{x, y}, look}; };
    // The rows fit three place digits followed by their three looks after the leading digit:
    // 1137232 gives places 1, 3, 7 with looks 2, 3, 2. Place 0 adds no wall, and in 1520300 the
    // second wall's look 0 comes out as a ball. The minus sign in -152030 does not count as a
    // seventh digit.
    const Case cases[] = {
        {1000000, {}},
        {1520300, {at(0.0f, -1.0f, WallLook::Gear), at(0.0f, 1.4f, WallLook::Ball)}},
        {1137232, {at(-2.5f, 1.4f, WallLook::Skull), at(2.5f, 1.4f, WallLook::Gear),
                   at(-2.5f, -3.4f, WallLook::Skull)}},
        {1900100, {at(2.5f, -3.4f, WallLook::Ball)}},
        // Anything but seven digits makes no walls.
        {152030, {}},
        {15203000, {}},
        {-152030, {}},
    };
    for (const Case& c : cases) {
        const std::vector<WallPlacement> walls = ParseWallCode(c.code);
        ASSERT_EQ(walls.size(), c.walls.size()) << c.code;
        for (size_t i = 0; i < walls.size(); ++i) {
            EXPECT_EQ(walls[i].position, c.walls[i].position) << c.code << " wall " << i;
            EXPECT_EQ(walls[i].look, c.walls[i].look) << c.code << " wall " << i;
        }
    }
}

}  // namespace
}  // namespace berrova::field_codes

// The opening layout on the real play scene: walls from the wall code, sector
// flags from the record, lesson colours, and every obstacle kind spread over
// eligible balls only, one obstacle per ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/content_fixture.h"
#include "content/colour_list.h"
#include "content/field_codes.h"
#include "engine/scene_object.h"
#include "play/ball.h"
#include "play/wall.h"

namespace berrova::testing {
namespace {

using BallType = DataMaster::BallType;
using GoalType = DataMaster::GoalType;
using LimitType = DataMaster::LimitType;

// Tests that need a stage before or after use this number and the next one.
constexpr int kStage = 120;

class LayoutTest : public ContentTest {
protected:
    // A full opening of 49 balls, with a score goal far too high to be won while the layout is
    // examined. Tests then add just the obstacles they are about.
    StageInfo Plain(int stage = kStage) {
        StageInfo info = OneColour(stage, 49, LimitType::Turn, 20);
        info.goalTypes = {GoalType::Score};
        info.scoreGoal = 100'000;
        return info;
    }
    // Balls and obstacles are laid out by a running sequence, so tests that look at them wait here
    // for it to end, for up to 6 seconds. Walls and sector flags are ready when StartStage
    // returns, and their tests call that alone.
    void StartAndLayOut(int stage = kStage) {
        StartStage(stage);
        ASSERT_TRUE(RunUntil([&] { return !gm->IsSequenceRunning("CreateBalls"); }, 6.0));
    }
};

// ---------------------------------------------------------------------------
// Walls and sectors
// ---------------------------------------------------------------------------

struct WallCase {
    std::string name;
    int32_t code;
    std::vector<engine::Vec2> positions;
    std::vector<char> looks;  // '1' ball, '2' skull, '3' gear
};

class WallCodes : public LayoutTest, public ::testing::WithParamInterface<WallCase> {};

// The first stage puts up three walls so that the second starts with something to clear away. The
// new list has to match the case in number, order, place and look, and a wall no longer listed
// must be inactive.
TEST_P(WallCodes, BuildTheirWallsAndNoOthers) {
    const WallCase& c = GetParam();
    StageInfo first = Plain(kStage);
    first.ufoWall = 1137232;  // three walls on the stage before
    AddStage(first);
    StageInfo info = Plain(kStage + 1);
    info.ufoWall = c.code;
    AddStage(info);
    StartStage(kStage);
    ASSERT_EQ(gm->wallList.size(), 3u);
    // A copy of the pointers, because the game's own list changes when the next stage starts.
    const std::vector<Wall*> before = gm->wallList;

    StartStage(kStage + 1);
    ASSERT_EQ(gm->wallList.size(), c.positions.size());
    for (size_t i = 0; i < c.positions.size(); ++i) {
        const Wall* wall = gm->wallList[i];
        EXPECT_TRUE(wall->IsActive());
        EXPECT_EQ(wall->LocalPosition(), c.positions[i]);
        // The three checks together require the expected look to be on and the other two off.
        EXPECT_EQ(wall->objWallBall->activeSelf(), c.looks[i] == '1') << i;
        EXPECT_EQ(wall->objWallSkull->activeSelf(), c.looks[i] == '2') << i;
        EXPECT_EQ(wall->objWallGear->activeSelf(), c.looks[i] == '3') << i;
    }
    for (const Wall* old : before) {
        // A wall object may serve again in the next stage, so an old wall is judged only if it is
        // missing from the new list.
        const bool isReused = std::find(gm->wallList.begin(), gm->wallList.end(), old) != gm->wallList.end();
        if (!isReused) {
            EXPECT_FALSE(old->IsActive()) << "a wall of the stage before is left standing";
        }
    }
}

// Codes of the wrong length must still remove the three earlier walls. This is unlike a short
// sector code, which keeps what the stage before had set.
INSTANTIATE_TEST_SUITE_P(
    Codes, WallCodes,
    ::testing::Values(WallCase{"NoWalls", 1000000, {}, {}},
                      WallCase{"GearAndBall", 1520300, {{0.0f, -1.0f}, {0.0f, 1.4f}}, {'3', '1'}},
                      WallCase{"SixDigits", 152030, {}, {}},
                      WallCase{"EightDigits", 15203000, {}, {}}),
    [](const auto& p) { return p.param.name; });

// Each flag set has its own code in the record, and the two are followed across two stages: the
// UFO code of the second is too short and keeps the earlier flags, while the box code is full
// length and replaces them.
TEST_F(LayoutTest, SectorFlagsComeFromTheRecordAndShortCodesKeepTheLastOnes) {
    StageInfo first = Plain(kStage);
    first.blockSectorUFO = 211111111;
    first.blockSectorBox = 111111112;
    AddStage(first);
    StageInfo second = Plain(kStage + 1);
    second.blockSectorUFO = 11111111;  // eight digits: unchanged
    second.blockSectorBox = 222222222;
    AddStage(second);

    StartStage(kStage);
    const field_codes::SectorFlags noFirst{false, true, true, true, true, true, true, true, true};
    const field_codes::SectorFlags noLast{true, true, true, true, true, true, true, true, false};
    EXPECT_EQ(gm->ufos.convertibleSectorUFO, noFirst);
    EXPECT_EQ(gm->rocks.convertibleSectorBatBox, noLast);
    EXPECT_FALSE(gm->IsInConvertibleSectorUFO(44)) << "44 lies in sector 0 only";
    // 32 also lies in sector 0, which is refused, but sectors 1, 3 and 4 are allowed and one is
    // enough.
    EXPECT_TRUE(gm->IsInConvertibleSectorUFO(32));

    StartStage(kStage + 1);
    EXPECT_EQ(gm->ufos.convertibleSectorUFO, noFirst);
    // 222222222 allows all sectors instead of none, so 50, which lies only in sector 2, can be
    // converted.
    EXPECT_TRUE(gm->IsInConvertibleSectorBatBox(50));
}

TEST_F(LayoutTest, LessonStagesOpenWithTheirFixedColours) {
    StageInfo info = Plain(2);
    // Equal shares for all five colours would give a mixed field, so a match with the list shows
    // that the list decides the colours and not the shares.
    info.starPers = {200, 200, 200, 200, 200};
    AddStage(info);
    StartAndLayOut(2);
    const std::string_view expected = *colour_list::FixedColours(2);
    ASSERT_EQ(view().Balls().size(), expected.size());
    for (const Ball* ball : view().Balls()) {
        // Spawn numbers start at 2, so ball 2 reads character 0. A number below 2 would wrap to a
        // huge index and be stopped by the assert that follows.
        const auto index = static_cast<size_t>(ball->ballNum - 2);
        ASSERT_LT(index, expected.size());
        EXPECT_EQ(ToInt(ball->BallKind()), expected[index] - '0') << "spawn number " << ball->ballNum;
    }
}

// The numbers are compared in the order the view lists the balls, so this also fixes that order as
// ascending, which the tests of "first eligible" balls rely on.
TEST_F(LayoutTest, OpeningBallsTakeSpawnNumbersTwoToFiftyOnTheGrid) {
    AddStage(Plain());
    StartAndLayOut();
    std::vector<int> nums;
    for (const Ball* ball : view().Balls()) nums.push_back(ball->ballNum);
    std::vector<int> expected(49);
    for (int i = 0; i < 49; ++i) expected[static_cast<size_t>(i)] = i + 2;
    EXPECT_EQ(nums, expected);
}

// ---------------------------------------------------------------------------
// Obstacles
// ---------------------------------------------------------------------------

// Which obstacle a field ball carries; "" for none.
std::vector<std::string> ObstaclesOf(const GameMaster& gm, const Ball& ball) {
    // A list and not a single name, so a ball that wrongly carries two obstacles shows both. Plain
    // UFOs, time bombs, snowballs and reapers add nothing here and are checked separately.
    std::vector<std::string> found;
    const auto in = [&](const GameMaster::BallList& list) {
        return std::find(list.begin(), list.end(), &ball) != list.end();
    };
    // Boxes, bat boxes and ghost boxes all have the Rock kind, so the flags tell them apart. Ice
    // and snow balls are excluded first so that they are not taken for boxes.
    if (ball.BallKind() == BallType::Rock && !ball.isIceBall && !ball.isSnowBall) {
        found.push_back(ball.isBatBox ? "bat" : ball.isGhostBox ? "ghost" : "box");
    }
    if (ball.isIceBall) found.push_back("ice");
    if (ball.isCoverFrog) found.push_back("frog");
    if (ball.isCoverWeb) found.push_back("web");
    if (in(gm.jelly.jellyList)) found.push_back("jelly");
    if (ball.BallKind() == BallType::UFO && ball.lockCount > 0) found.push_back("jail");
    return found;
}

// Orders nearly every obstacle at once, so that the kinds compete for the same 49 balls. Each must
// arrive in full, respect its sector code where one is given, and not land on a ball that already
// has another obstacle.
TEST_F(LayoutTest, EveryKindIsPlacedInFullOnEligibleBallsOnly) {
    StageInfo info = Plain();
    info.rockCounts = {2, 1, 0};
    info.blockSectorBox = 222222122;  // bottom-left sector only
    info.batCounts = {1, 0, 0};
    info.ghostCounts = {0, 1, 0};
    info.ufoGoals = {0, 2, 0, 0, 0};
    info.ufoHp = 3;
    info.jellyCounts = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0};
    // No digit is a 1, so no sector is allowed, and the leading 3 keeps it from being the all-2s
    // code that would allow all of them.
    info.blockSectorJelly = 322222222;  // no sector allowed
    info.snowBallCount = 2;
    info.frogCounts = {1, 1, 0};
    info.iceCounts = {1, 0, 1};
    info.timeBombCounts[0] = 1;
    info.timeBombCounts[7] = 1;
    info.timeBombHps = {3, 4, 5};
    info.jailCounts = {2, 0, 0, 0, 0};
    info.jailHp = 2;
    info.reaperCount = 1;
    info.reaperTypes[0] = 101003;
    info.reaperLockCounts[0] = 2;
    info.webCounts = {1, 1};
    AddStage(info);
    StartAndLayOut();

    std::map<std::string, int> counts;
    std::vector<const Ball*> boxes;
    std::vector<const Ball*> jellied;
    for (const Ball* ball : view().Balls()) {
        // The counts below concern the opening balls, so pieces with numbers outside 2 to 50 are
        // left out.
        if (ball->ballNum < 2 || ball->ballNum > 50) continue;  // pieces added by the layout
        const std::vector<std::string> kinds = ObstaclesOf(*gm, *ball);
        EXPECT_LE(kinds.size(), 1u) << "spawn number " << ball->ballNum << " carries " << kinds.size();
        for (const std::string& kind : kinds) ++counts[kind];
        if (!kinds.empty() && kinds.front() == "box") boxes.push_back(ball);
    }
    // Each total is the sum of its record slots: boxes 2 + 1, jelly 2 + 1, frogs 1 + 1.
    EXPECT_EQ(counts["box"], 3);
    EXPECT_EQ(counts["bat"], 1);
    EXPECT_EQ(counts["ghost"], 1);
    EXPECT_EQ(counts["jelly"], 3);
    EXPECT_EQ(counts["frog"], 2);
    EXPECT_EQ(counts["ice"], 2);
    EXPECT_EQ(counts["jail"], 2);
    EXPECT_EQ(counts["web"], 2);
    for (const Ball* box : boxes) EXPECT_TRUE(field_codes::IsInSector(box->ballNum, 6)) << box->ballNum;

    // With no sector allowed, jelly takes the first eligible balls in creation order.
    std::vector<int> firstFree;
    for (const Ball* ball : gm->jelly.jellyList) firstFree.push_back(ball->ballNum);
    std::vector<int> expected;
    for (const Ball* ball : view().Balls()) {
        if (expected.size() == 3) break;
        const std::vector<std::string> kinds = ObstaclesOf(*gm, *ball);
        // Balls that now carry jelly were free when it was placed, so they are accepted along with
        // those still bare. The first three that pass should be the jelly list itself, in the same
        // order.
        if (ball->ballNum >= 2 && ball->ballNum <= 50 && (kinds.empty() || kinds.front() == "jelly")) {
            expected.push_back(ball->ballNum);
        }
    }
    EXPECT_EQ(firstFree, expected);

    int ufos = 0;
    int snow = 0;
    for (const Ball* ball : view().Balls()) {
        // Jails and time bombs share the UFO kind; a plain UFO is one with neither locks nor a
        // timer.
        if (ball->BallKind() == BallType::UFO && ball->lockCount == 0 && ball->timeCount == 0) {
            ++ufos;
            EXPECT_EQ(ball->Hp(), 3);
            EXPECT_EQ(ball->UFOType(), BallType::Green);
        }
        if (ball->isSnowBall) ++snow;
    }
    EXPECT_EQ(ufos, 2);
    EXPECT_EQ(snow, 2);
    // Nothing is left waiting to enter, and placing both UFOs has not lowered the goal, which
    // still stands at 2.
    EXPECT_TRUE(gm->ufos.ufoEntry.empty());
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::UFO), 2);

    ASSERT_EQ(gm->timeBombs.tBombList.size(), 2u);
    std::multiset<int> timers;
    for (const Ball* bomb : gm->timeBombs.tBombList) timers.insert(bomb->timeCount);
    // Timers are compared without regard to order: one bomb starts at 3 and one at 4, and the
    // third value, 5, goes unused.
    EXPECT_EQ(timers, (std::multiset<int>{3, 4}));
    EXPECT_TRUE(gm->timeBombs.timeBombEntry.empty());

    ASSERT_EQ(gm->reapers.reaperList.size(), 1u);
    const Ball* reaper = gm->reapers.reaperList.front();
    EXPECT_TRUE(reaper->isReaperBall);
    EXPECT_EQ(reaper->LocalPosition(), (engine::Vec2{0.0f, -0.5f}));
    EXPECT_EQ(reaper->reaperLockCount, 2);
    // The open marks, shown as false, are 0 and 2, where 101003 has its 1s; the marks whose digit
    // is 0 start as taken.
    EXPECT_EQ(reaper->isJailComp, (std::array<bool, 5>{false, true, false, true, true}));
}

// A sector code steers the choice but does not cancel pieces. With no sector allowed, three bats
// fall back to the first three balls in creation order, 2, 3 and 4.
TEST_F(LayoutTest, ForbiddenSectorsStillGetTheirPiecesOnTheFirstEligibleBalls) {
    StageInfo info = Plain();
    info.batCounts = {3, 0, 0};
    info.blockSectorBat = 322222222;
    AddStage(info);
    StartAndLayOut();
    std::vector<int> bats;
    for (const Ball* ball : view().Balls()) {
        if (ball->isBatBox) bats.push_back(ball->ballNum);
    }
    EXPECT_EQ(bats, (std::vector<int>{2, 3, 4}));
}

TEST_F(LayoutTest, UFOsStartAllAtOnceWhenTheRecordGivesNoStartCount) {
    StageInfo info = Plain();
    info.goalTypes = {GoalType::UFO};
    info.ufoGoals = {1, 0, 1, 0, 1};
    // With a start count of 0 nothing is held back for later, so all three UFOs are on the field
    // after the layout and the remaining count is 0.
    info.ufoStart = 0;
    AddStage(info);
    StartAndLayOut();
    std::multiset<BallType> colours;
    for (const Ball* ball : view().Balls()) {
        if (ball->BallKind() == BallType::UFO) colours.insert(ball->UFOType());
    }
    // Slots 0, 2 and 4 stand for Yellow, Blue and White; a multiset ignores the order in which
    // they were placed.
    EXPECT_EQ(colours, (std::multiset<BallType>{BallType::Yellow, BallType::Blue, BallType::White}));
    EXPECT_EQ(gm->ufos.leftUFOCountAll, 0);
}

// The pool is drained to 50 before the start, which leaves one ball beyond the 49 of the opening
// while the record asks for seven pieces. The layout must still finish, use up the pool and leave
// the stage playable.
TEST_F(LayoutTest, AnEmptyPoolPlacesWhatItCanAndNothingBreaks) {
    StageInfo info = Plain();
    info.ufoGoals = {3, 0, 0, 0, 0};
    info.snowBallCount = 4;
    AddStage(info);
    while (gm->ballPool->available() > 0 && gm->ballPool->available() != 50) gm->ballPool->Pop();
    StartAndLayOut();
    EXPECT_EQ(gm->ballPool->available(), 0);
    EXPECT_TRUE(view().Playable());
}

}  // namespace
}  // namespace berrova::testing

// The play loop around the chains: stage start state, pause and resume, the
// background hook, stars and coins of a won stage, the combo window and the
// score roll-up of the HUD.
#include <gtest/gtest.h>

#include <string>

#include "hud/ui_manager.h"
#include "play/play_fixture.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"

namespace berrova::testing {
namespace {

using GoalType = DataMaster::GoalType;
using LimitType = DataMaster::LimitType;
using RankGameType = DataMaster::RankGameType;

// ---------------------------------------------------------------------------
// Stage start
// ---------------------------------------------------------------------------

TEST_F(PlayTest, RankedStageNumbersMapToTheSevenModesInOrder) {
    // Runs one number past each end of the range: 9900 and 9908 must give End, while 9901 gives
    // the enum value 0 and 9907 the value 6.
    for (int stage = 9900; stage <= 9908; ++stage) {
        profile->InitStageInfo(stage);
        gm->StartGame();
        const RankGameType expected =
            (stage >= 9901 && stage <= 9907) ? static_cast<RankGameType>(stage - 9901) : RankGameType::End;
        EXPECT_EQ(gm->rankGameType, expected) << stage;
    }
}

struct StartCase {
    std::string name;
    int stage;
    // 0 leaves the stage without a record, which makes it a new stage.
    int starRecord;
    int storedFails;
    int failCount;     // after StartGame
    int comboTimeMax;  // ticks
};

class StageStart : public PlayTest, public ::testing::WithParamInterface<StartCase> {};

// The stored count and the star record are both in place before InitStageInfo and StartGame. No
// frame is run, so the checks see exactly what StartGame itself leaves behind.
TEST_P(StageStart, FailuresCountOnlyUntilTheFirstClear) {
    const StartCase& c = GetParam();
    if (c.starRecord > 0) profile->RecordStageResult(c.stage, c.starRecord);
    Write(*prefs, keys::FailCount, c.storedFails);
    prefs->Save();
    profile->InitStageInfo(c.stage);

    gm->StartGame();

    EXPECT_EQ(gm->isNewStageClear, c.starRecord == 0);
    EXPECT_EQ(gm->failCount, c.failCount);
    EXPECT_EQ(gm->comboTimeMax, c.comboTimeMax);
}

// The window is 60 ticks up to stage 1000 in these cases and 40 above it. Three fails add 10, four
// add 20, and five or more add 30, so stage 1200 with four fails gets 40 + 20 = 60.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageStart,
    ::testing::Values(StartCase{"ClearedStageIgnoresStoredFails", 20, 2, 4, 0, 60},
                      StartCase{"NewStageUsesStoredFails", 20, 0, 4, 4, 80},
                      StartCase{"ThreeFailsWidenByTen", 20, 0, 3, 3, 70},
                      StartCase{"FiveOrMoreFailsWidenByThirty", 20, 0, 7, 7, 90},
                      StartCase{"AboveStageThousandIsShorter", 1001, 0, 0, 0, 40},
                      StartCase{"Stage1200WithFourFails", 1200, 0, 4, 4, 60}),
    [](const auto& p) { return p.param.name; });

// ---------------------------------------------------------------------------
// Pause and resume
// ---------------------------------------------------------------------------

class PauseTest : public PlayTest {
protected:
    void SetUp() override {
        // Only the first colour has a weight, so the three balls match and can form one chain.
        AddStage(Record(30, 3, {200, 0, 0, 0, 0}));
        StartStage(30);
    }
};

TEST_F(PauseTest, PauseStopsTouchesUntilResume) {
    // Pinned before the pause, because PinSnake runs a frame and the later drag needs the balls
    // still touching.
    const std::vector<int> row = PinSnake(3);
    gm->OnClickedPauseButton();
    EXPECT_FALSE(view().Playable());
    EXPECT_TRUE(ui->IsActivedPausePopup());

    DownOnBall(row[0]);
    EXPECT_TRUE(gm->checkList.empty()) << "a touch was read while paused";
    // Ends the blocked touch, so the drag after resuming begins with a touch of its own.
    Up();

    gm->OnClickedResumeButton();
    EXPECT_TRUE(view().Playable());
    EXPECT_FALSE(ui->IsActivedPausePopup());
    DragChain(row);
    // Exactly one chain also shows that the touch made during the pause left nothing behind.
    EXPECT_EQ(chains.size(), 1u);
}

TEST_F(PauseTest, PauseWhilePausedDoesNothing) {
    gm->Pause();
    // Hidden through the HUD alone, so the controller still counts as paused. With the popup left
    // open, a second Pause that reopened it would go unnoticed.
    ui->HideGamePauseUI();  // the popup closed some other way
    gm->Pause();
    EXPECT_FALSE(ui->IsActivedPausePopup()) << "a second Pause opened the popup again";
}

TEST_F(PauseTest, PauseButtonDuringStageClearDoesNothing) {
    // The flag is set by hand so the button can be tried during a clear without winning the stage.
    gm->isStageClear = true;
    gm->OnClickedPauseButton();
    EXPECT_TRUE(view().Playable());
    EXPECT_FALSE(ui->IsActivedPausePopup());
}

TEST_F(PauseTest, BackgroundPausesPlayButNotTheStageClear) {
    // Switched on first, so the check below can tell that going to the background hides the frame
    // even while a clear is running.
    gm->objTouchBlockBlackFrame->SetActive(true);
    gm->isStageClear = true;
    gm->OnApplicationPause(true);
    EXPECT_FALSE(ui->IsActivedPausePopup());
    EXPECT_FALSE(gm->objTouchBlockBlackFrame->activeSelf());

    gm->isStageClear = false;
    gm->OnApplicationPause(true);
    EXPECT_TRUE(ui->IsActivedPausePopup());
    EXPECT_FALSE(view().Playable());

    // The argument is true on leaving and false on coming back. Returning must not restart play;
    // that is left to the resume button.
    gm->OnApplicationPause(false);
    EXPECT_TRUE(ui->IsActivedPausePopup()) << "coming back closed the pause popup";
    EXPECT_FALSE(view().Playable());
}

TEST_F(PauseTest, EndStageLeavesTheControllerIdleAndTheFieldEmpty) {
    gm->EndStage();
    EXPECT_FALSE(gm->isGameMode);
    EXPECT_FALSE(view().Playable());
    // Balls() lists pooled balls as well as live ones, so this asks for an empty list and not
    // merely an empty field.
    EXPECT_TRUE(view().Balls().empty());
    // Equal numbers mean that each ball the pool made has been handed back.
    EXPECT_EQ(gm->ballPool->available(), gm->ballPool->count());
    EXPECT_FALSE(profile->IsGaming());
}

// ---------------------------------------------------------------------------
// Stars and coins of a won stage
// ---------------------------------------------------------------------------

struct SaveCase {
    std::string name;
    int stage;
    LimitType limit;
    // Turns or seconds, depending on `limit`.
    int left;
    int score;
    int retry;
    // 0 means the stage has no earlier record.
    int oldStars;
    bool clearAll;
    int stars;   // record afterwards
    // Paid only for stars above the old record.
    int coins;
};

class SaveGameData : public PlayTest, public ::testing::WithParamInterface<SaveCase> {};

// Sets the end state of a stage directly on the controller and calls SaveGameData without playing.
// Gold and star rewards are compared as differences, so what the profile held beforehand does not
// matter.
TEST_P(SaveGameData, StarsAndCoins) {
    const SaveCase& c = GetParam();
    if (c.oldStars > 0) profile->RecordStageResult(c.stage, c.oldStars);
    // A non-zero count, here and on the controller, makes the reset to 0 visible in both places.
    Write(*prefs, keys::FailCount, 3);
    prefs->Save();
    profile->InitStageInfo(c.stage);
    profile->SetScore(c.score);
    gm->limitType = c.limit;
    // The limit not in use is set to 0, so reading the wrong one would look like nothing left.
    gm->leftTurn = c.limit == LimitType::Turn ? c.left : 0;
    gm->leftTime = c.limit == LimitType::Time ? c.left : 0;
    gm->retryCount = c.retry;
    gm->failCount = 3;
    gm->goalTypes = c.clearAll ? GoalSet{GoalType::ClearAllStar} : GoalSet{GoalType::Star};
    // Read after the old stars are recorded, so the differences below belong to SaveGameData
    // alone.
    const int gold = profile->Gold();
    const int reward = profile->StarRewardCount();

    gm->SaveGameData();

    EXPECT_EQ(profile->StageStars(c.stage), c.stars);
    EXPECT_EQ(gm->getCoin, c.coins);
    EXPECT_EQ(profile->Gold() - gold, c.coins);
    // A worse result than the recorded one earns nothing and takes nothing away, hence the floor
    // at 0.
    EXPECT_EQ(profile->StarRewardCount() - reward, std::max(0, c.stars - c.oldStars));
    EXPECT_EQ(gm->failCount, 0);
    EXPECT_EQ(Read(*prefs, keys::FailCount), 0);
}

// The first star pays 3 coins, the second 5 and the third 7, so three new stars give 15, two give
// 8, and going from two to three gives 7. Having continued costs one star, but never the last one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveGameData,
    ::testing::Values(SaveCase{"OneTurnLeftHighScore", 350, LimitType::Turn, 1, 3600, 0, 0, false, 3, 15},
                      SaveCase{"SameClearAfterAContinue", 350, LimitType::Turn, 1, 3600, 1, 0, false, 2, 8},
                      SaveCase{"OnlyTheThirdStarPays", 350, LimitType::Turn, 2, 0, 0, 2, false, 3, 7},
                      SaveCase{"FewerStarsThanRecordedPayNothing", 350, LimitType::Turn, 0, 0, 0, 3, false, 3, 0},
                      SaveCase{"NothingLeftIsOneStar", 5, LimitType::Turn, 0, 0, 0, 0, false, 1, 3},
                      SaveCase{"StageAbove400AddsOne", 401, LimitType::Turn, 0, 3500, 0, 0, false, 2, 8},
                      SaveCase{"TimeCountsSeconds", 20, LimitType::Time, 2, 0, 0, 0, false, 2, 8},
                      SaveCase{"ClearAllColoursIsThree", 20, LimitType::Turn, 0, 0, 0, 0, true, 3, 15},
                      SaveCase{"ContinuedClearAllIsTwo", 20, LimitType::Turn, 0, 0, 1, 0, true, 2, 8},
                      SaveCase{"ContinueNeverGoesBelowOne", 5, LimitType::Turn, 0, 0, 2, 0, false, 1, 3}),
    [](const auto& p) { return p.param.name; });

// ---------------------------------------------------------------------------
// Combo window and score roll-up
// ---------------------------------------------------------------------------

struct ComboCase {
    std::string name;
    int retryCount;
    // The controller's combo count once the window has run out.
    int afterLapse;
};

class ComboWindow : public PlayTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboWindow, ChainsInsideTheWindowAddUpAndALapseFallsBack) {
    AddStage(Record(40, 9, {200, 0, 0, 0, 0}, LimitType::Time, 60));
    StartStage(40);
    ASSERT_TRUE(gm->isComboMode);
    // Set after StartStage, so the value under test is the last one written before the chains.
    gm->retryCount = GetParam().retryCount;
    const std::vector<int> snake = PinSnake(9);
    const int turns = view().TurnsLeft();

    DragChain({snake[0], snake[1], snake[2]});
    // One second is 20 ticks of 0.05 s, well inside the window, so the second chain still joins
    // the first.
    RunSeconds(1.0);
    EXPECT_EQ(view().Combo(), 1);
    DragChain({snake[3], snake[4], snake[5]});
    RunSeconds(1.0);
    EXPECT_EQ(view().Combo(), 2);
    EXPECT_EQ(gm->comboCountTemp, 2);
    EXPECT_EQ(ui->comboShown, 2);

    // Waits the whole window, converted from ticks to seconds, and half a second more. With 60
    // ticks that is 3.5 s.
    RunSeconds(gm->comboTimeMax * 0.05 + 0.5);
    EXPECT_EQ(view().Combo(), GetParam().afterLapse);
    // The HUD drops to 0 in both cases, even when the controller keeps its count of 2 after a
    // continue.
    EXPECT_EQ(ui->comboShown, 0);
    EXPECT_EQ(view().TurnsLeft(), turns) << "a time stage used a turn";
}

INSTANTIATE_TEST_SUITE_P(Cases, ComboWindow,
                         ::testing::Values(ComboCase{"FreshAttemptFallsToZero", 0, 0},
                                           ComboCase{"AfterAContinueKeepsTheBest", 1, 2}),
                         [](const auto& p) { return p.param.name; });

TEST_F(PlayTest, ComboPausesWithTheGame) {
    AddStage(Record(40, 3, {200, 0, 0, 0, 0}, LimitType::Time, 60));
    StartStage(40);
    DragChain(PinSnake(3));
    RunSeconds(0.5);
    gm->Pause();
    const int left = gm->comboTimeCounter;
    // Five seconds are 100 ticks, longer than the widest window of 90 in the start cases, so a
    // counter that kept running would have changed.
    RunSeconds(5.0);
    EXPECT_EQ(gm->comboTimeCounter, left);
    EXPECT_EQ(view().Combo(), 1);
}

TEST_F(PlayTest, ScoreRollUpClosesTheGapInShrinkingSteps) {
    AddStage(Record(30, 3, {200, 0, 0, 0, 0}));
    StartStage(30);
    ASSERT_EQ(ui->uiScore, 0);

    profile->AddScore(100);
    std::vector<int> steps;
    int shown = ui->uiScore;
    // Records only the frames in which the shown score changes. The cap of 200 frames ends the
    // loop if the score never arrives.
    for (int i = 0; i < 200 && ui->uiScore != 100; ++i) {
        Steps();
        if (ui->uiScore != shown) steps.push_back(ui->uiScore - shown);
        shown = ui->uiScore;
    }
    // Five steps of 16 leave a gap of 20, three of 4 leave 8, two of 2 leave 4, and four of 1
    // close it: 80 + 12 + 4 + 4 = 100.
    EXPECT_EQ(steps, (std::vector<int>{16, 16, 16, 16, 16, 4, 4, 4, 2, 2, 1, 1, 1, 1}));

    profile->SetScore(40);
    // Five frames, fewer than the fourteen changes of the roll-up above.
    RunSeconds(0.1);
    EXPECT_EQ(ui->uiScore, 40) << "a lower score is drawn at once";
}

}  // namespace
}  // namespace berrova::testing

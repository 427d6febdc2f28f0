// Turn and time limits and the end of a stage, played through the real loop:
// the low-limit warning, the last turn, the continue offer and its price, the
// bombs the limit left over turns into, stars after continues and the first
// bonus of a new player.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/content_fixture.h"
#include "engine/scene_object.h"
#include "hud/ui_manager.h"
#include "play/ball.h"
#include "play/play_events.h"
#include "profile/daily_bonus.h"
#include "profile/date_source.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"

namespace berrova::testing {
namespace {

using BombType = DataMaster::BombType;
using GoalType = DataMaster::GoalType;
using LimitType = DataMaster::LimitType;

constexpr int kStage = 70 + 1;  // no lesson, no fixed opening
// A chain of three scores 30 in these stages, so no test comes near this score before its limit
// runs out.
constexpr int kOutOfReach = 100'000;

// Adds to the content fixture a stage that can only be lost and the two waits for the end of an
// attempt, one for failure and one for a win.
class LimitTest : public ContentTest {
protected:
    static StageInfo Unwinnable(int stage, LimitType limit, int limitValue) {
        StageInfo info = OneColour(stage, 12, limit, limitValue);
        // Assigning the whole list leaves the score as the only goal, so nothing a chain collects
        // can win the stage by accident.
        info.goalTypes = {GoalType::Score};
        info.scoreGoal = kOutOfReach;
        return info;
    }
    // Plays until the attempt fails and the end of play has decided.
    void RunOutOfTurns() {
        while (view().TurnsLeft() > 0 && view().Playable()) ChainOfThree();
        // Either popup ends the wait, so a test that needs a certain one must still check which
        // came. A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(RunUntil([&] { return ui->isContinuePopup || ui->isGameOverPopup; }, 10.0))
            << "the end of play never came";
    }
    // Returns false if no clear popup comes within 40 seconds. Tests wait for it before they read
    // ui->clearResult or the stored stars.
    bool WaitForClearPopup() { return RunUntil([&] { return ui->isClearPopup; }, 40.0); }
};

// ---------------------------------------------------------------------------
// The warning
// ---------------------------------------------------------------------------

TEST_F(LimitTest, TurnWarningStartsAtFiveTurnsWithTheCharacterOnlyThen) {
    // Seven turns show both sides of the threshold: the first chain leaves 6 without a warning,
    // the second leaves 5 with it.
    AddStage(Unwinnable(kStage, LimitType::Turn, 7));
    StartStage(kStage);

    ChainOfThree();
    EXPECT_EQ(view().TurnsLeft(), 6);
    EXPECT_FALSE(gm->isWarning);

    ChainOfThree();
    EXPECT_EQ(view().TurnsLeft(), 5);
    EXPECT_TRUE(gm->isWarning);
    EXPECT_EQ(ui->timeWarnCharCount, 1);

    ChainOfThree();
    EXPECT_EQ(view().TurnsLeft(), 4);
    EXPECT_TRUE(gm->isWarning);
    EXPECT_EQ(ui->timeWarnCharCount, 1) << "no second slide-in at 4 turns";
}

TEST_F(LimitTest, TimeWarningStartsWhenTheClockShowsTen) {
    AddStage(Unwinnable(kStage, LimitType::Time, 20));
    StartStage(kStage);
    // The first wait stops one second above the threshold. The second one, 1.5 seconds long, has
    // room for a single tick, so the warning is read on the tick that shows 10.
    ASSERT_TRUE(RunUntil([&] { return view().TimeLeft() == 11; }, 15.0));
    EXPECT_FALSE(gm->isWarning);
    ASSERT_TRUE(RunUntil([&] { return view().TimeLeft() == 10; }, 1.5));
    EXPECT_TRUE(gm->isWarning);
    EXPECT_EQ(ui->timeWarnCharCount, 0) << "the character belongs to the turn warning";
}

TEST_F(LimitTest, TheClockRunsInRealSecondsAndStopsAtZero) {
    AddStage(Unwinnable(kStage, LimitType::Time, 4));
    StartStage(kStage);
    ASSERT_TRUE(RunUntil([&] { return view().TimeLeft() == 0; }, 8.0));
    // Reaching zero and offering the continue are waited for separately, because the popup may
    // follow the end of the clock with a delay.
    ASSERT_TRUE(RunUntil([&] { return ui->isContinuePopup; }, 4.0)) << "time out offers a continue";
    EXPECT_EQ(view().TimeLeft(), 0);
    EXPECT_EQ(gm->failCount, 1);
    // A failure is counted twice, in the running game and in the stored preferences, and both must
    // agree.
    EXPECT_EQ(Read(*prefs, keys::FailCount), 1);
}

// ---------------------------------------------------------------------------
// The last turn
// ---------------------------------------------------------------------------

TEST_F(LimitTest, TheLastTurnsChainWinsInsteadOfFailing) {
    // The single chain spends the only turn and also collects the three the goal asks for, so the
    // win and the end of the limit fall together. The win has to take precedence, and no failure
    // may be counted.
    StageInfo info = OneColour(kStage, 12, LimitType::Turn, 1);
    info.goalTypes = {GoalType::Star};
    info.starGoals[0] = 3;
    AddStage(info);
    StartStage(kStage);

    ChainOfThree();
    EXPECT_EQ(view().TurnsLeft(), 0);
    ASSERT_TRUE(WaitForClearPopup());
    EXPECT_FALSE(ui->isContinuePopup);
    EXPECT_FALSE(ui->isGameOverPopup);
    EXPECT_EQ(gm->failCount, 0);
}

TEST_F(LimitTest, AGoalMetWhileTheFieldSettlesAfterTheLastTurnWins) {
    StageInfo info = OneColour(kStage, 12, LimitType::Turn, 1);
    // The chain cannot meet this goal by itself, so the attempt is still undecided when the last
    // turn is spent.
    info.goalTypes = {GoalType::Rock};
    info.rockGoal = 1;
    AddStage(info);
    StartStage(kStage);

    ChainOfThree();
    ASSERT_TRUE(gm->isWaitGameOver) << "the last turn starts the end-of-limit wait";
    // A box broken by the settling field, reported as the rock family does.
    gm->ChangeRockGoalCount(1);
    // Reporting the count and looking for a win are two separate calls. Both come while
    // isWaitGameOver is set, so the win must cancel the pending failure.
    gm->CheckCompleteAll();
    ASSERT_TRUE(WaitForClearPopup());
    EXPECT_FALSE(ui->isContinuePopup);
    EXPECT_EQ(gm->failCount, 0);
}

// ---------------------------------------------------------------------------
// Bombs for the limit left over
// ---------------------------------------------------------------------------

struct LeftoverCase {
    // Becomes the last part of the test's name through the lambda at the end of the list, so it
    // must be unique there and hold only letters, digits or underscores.
    std::string name;
    LimitType limit;
    int left;  // turns or seconds left when the stage is won
    int bombL;
    int bombM;
    int bombS;
    int points;
};

// Plays rows of the kind the arithmetic test checks through the whole loop, where the bombs show
// up as blast events and the points as part of the score.
class LeftoverBombs : public LimitTest, public ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(LeftoverBombs, TheLimitLeftDropsBombsAndScores) {
    const LeftoverCase& c = GetParam();
    const bool isTurn = c.limit == LimitType::Turn;
    // The winning chain spends a turn itself, so a turn stage starts with one more than should be
    // left: 13 for a case of 12. A time stage starts at 60 seconds and has its clock set below.
    AddStage(WonByOneChain(kStage, 20, c.limit, isTurn ? c.left + 1 : 60));
    std::map<BombType, int> blasts;
    int blastScore = 0;
    // Set before the stage starts so that no blast is missed. The blasts' own score is summed
    // apart, because it has to be taken out of the total later.
    scene->Find<PlayEvents>()->onBombBlasted = [&](const BombBlasted& b) {
        ++blasts[b.type];
        blastScore += b.score;
    };
    StartStage(kStage);
    if (!isTurn) {
        // Right after a clock pass, with a second to spare for the chain.
        const int shown = view().TimeLeft();
        // Without this wait a tick could fall within the chain. 45 seconds would become 44, which
        // is 14 units and 2800 points instead of 15 and 3000.
        ASSERT_TRUE(RunUntil([&] { return view().TimeLeft() != shown; }, 2.0));
        gm->leftTime = c.left;
    }

    ChainOfThree();
    ASSERT_TRUE(view().StageClear());
    ASSERT_TRUE(WaitForClearPopup());

    // Indexing the map yields 0 for a type that never blasted, so the case with nothing left needs
    // no special treatment.
    EXPECT_EQ(blasts[BombType::BombL], c.bombL);
    EXPECT_EQ(blasts[BombType::BombM], c.bombM);
    EXPECT_EQ(blasts[BombType::BombS], c.bombS);
    EXPECT_EQ(blasts[BombType::BombXL], 0);
    // The total is made of 30 for the winning chain, the score of the blasts and the points for
    // the limit left. With 12 turns left, the last part must be 12 * 200 = 2400.
    EXPECT_EQ(Score() - 30 - blastScore, c.points);
    EXPECT_EQ(ui->clearResult.score, Score());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftoverBombs,
    ::testing::Values(LeftoverCase{"TwelveTurns", LimitType::Turn, 12, 0, 4, 1, 2400},
                      LeftoverCase{"TwentyTurns", LimitType::Turn, 20, 2, 3, 0, 4000},
                      LeftoverCase{"SixTurns", LimitType::Turn, 6, 0, 0, 5, 1200},
                      LeftoverCase{"NoTurnsLeft", LimitType::Turn, 0, 0, 0, 0, 0},
                      LeftoverCase{"FortyFiveSeconds", LimitType::Time, 45, 0, 5, 0, 3000}),
    [](const auto& p) { return p.param.name; });

// ---------------------------------------------------------------------------
// Continues
// ---------------------------------------------------------------------------

struct ContinueCase {
    std::string name;
    // Decides the price: End makes a continue cost 500, while TurnScore, the other value used
    // here, makes it cost 1000.
    DataMaster::RankGameType rank;
    int gold;
    bool isPaid;
};

class ContinueWithGold : public LimitTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueWithGold, PaysForFiveTurnsOrOpensTheGoldPopup) {
    const ContinueCase& c = GetParam();
    engine::SceneObject chargePopup;
    chargePopup.SetActive(false);
    // The profile gets only the address, so the object must outlive the steps that may open the
    // popup. It starts inactive so that an active state later proves the game opened it.
    profile->Views().chargePopup.objChargePopup = &chargePopup;
    profile->AddGold(c.gold);
    AddStage(Unwinnable(kStage, LimitType::Turn, 1));
    StartStage(kStage);
    // Set on the running game after StartStage and before the attempt fails, so the offer is
    // already priced for this rank type.
    gm->rankGameType = c.rank;
    RunOutOfTurns();
    ASSERT_TRUE(ui->isContinuePopup);

    gm->OnClickedContinueButton();
    gm->OnClickedContinueButton();  // a second tap must not pay again
    RunSeconds(3.0);

    const int cost = c.rank == DataMaster::RankGameType::End ? 500 : 1000;
    EXPECT_EQ(gm->ContinueCost(), cost);
    if (c.isPaid) {
        EXPECT_EQ(profile->Gold(), c.gold - cost);
        EXPECT_EQ(view().TurnsLeft(), 5);
        EXPECT_EQ(gm->retryCount, 1);
        EXPECT_TRUE(view().Playable() && gm->isGameMode);
        EXPECT_FALSE(ui->isContinuePopup);
        // Also guards against the second tap. A paid case has 100 gold or none left, so a second
        // tap that counted would meet a price it cannot pay and could open this popup.
        EXPECT_FALSE(chargePopup.activeSelf());
    } else {
        EXPECT_EQ(profile->Gold(), c.gold);
        EXPECT_TRUE(chargePopup.activeSelf());
        EXPECT_EQ(view().TurnsLeft(), 0);
        EXPECT_EQ(gm->retryCount, 0);
        // A refused payment changes nothing in the attempt: no turns, no retry counted and a
        // closed field, with the offer still there to be used after buying gold.
        EXPECT_FALSE(view().Playable());
        EXPECT_TRUE(ui->isContinuePopup) << "the offer stays open";
    }
}

// The amounts sit on both sides of each price: 499 and 500 for the lower one, 999 and 1000 for the
// ranked one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContinueWithGold,
    ::testing::Values(ContinueCase{"EnoughGold", DataMaster::RankGameType::End, 600, true},
                      ContinueCase{"ExactlyTheCost", DataMaster::RankGameType::End, 500, true},
                      ContinueCase{"NotEnoughGold", DataMaster::RankGameType::End, 499, false},
                      ContinueCase{"RankedCostsMore", DataMaster::RankGameType::TurnScore, 999, false},
                      ContinueCase{"RankedPaid", DataMaster::RankGameType::TurnScore, 1000, true}),
    [](const auto& p) { return p.param.name; });

TEST_F(LimitTest, AnAdContinueGivesFiveTurnsOnlyWhileTheOfferIsOpen) {
    AddStage(Unwinnable(kStage, LimitType::Turn, 1));
    StartStage(kStage);
    // The attempt is still running and nothing is offered, so this call must have no effect. The
    // wait after it gives a delayed continue time to show itself.
    gm->Continue(false);
    RunSeconds(2.5);
    EXPECT_EQ(gm->retryCount, 0) << "no offer, no continue";

    RunOutOfTurns();
    gm->Continue(true);
    // 0.3 seconds end inside the delay of the ad continue; the 2.5 that follow end well beyond it,
    // so the five turns must arrive in between.
    RunSeconds(0.3);
    EXPECT_EQ(view().TurnsLeft(), 0) << "the ad continue waits half a second";
    RunSeconds(2.5);
    EXPECT_EQ(view().TurnsLeft(), 5);
    EXPECT_EQ(gm->retryCount, 1);
    EXPECT_TRUE(view().Playable());
}

TEST_F(LimitTest, GivingUpEndsTheAttemptWithTheGameOverPopup) {
    // Enough for ten continues, so the last check shows that the closed offer, and not a lack of
    // gold, stops the payment.
    profile->AddGold(5000);
    AddStage(Unwinnable(kStage, LimitType::Turn, 1));
    StartStage(kStage);
    RunOutOfTurns();

    gm->OnClickedGiveUpButton();
    RunSeconds(0.2);
    // The value -1 marks an attempt that can no longer be continued; a time bomb that reaches zero
    // leaves the same mark.
    EXPECT_EQ(gm->retryCount, -1);
    EXPECT_FALSE(ui->isContinuePopup);
    EXPECT_TRUE(ui->isGameOverPopup);
    gm->OnClickedContinueButton();
    EXPECT_EQ(profile->Gold(), 5000) << "nothing to pay for after giving up";
}

TEST_F(LimitTest, EveryFailureOfTheAttemptOffersAContinue) {
    profile->AddGold(5000);
    AddStage(Unwinnable(kStage, LimitType::Turn, 1));
    StartStage(kStage);
    // The first round spends the stage's single turn, each later one the five turns just bought.
    // The wait for a playable field matters, because RunOutOfTurns plays no chain while the field
    // is closed.
    for (int failure = 1; failure <= 3; ++failure) {
        RunOutOfTurns();
        ASSERT_TRUE(ui->isContinuePopup) << "failure " << failure;
        EXPECT_EQ(gm->failCount, failure);
        gm->OnClickedContinueButton();
        ASSERT_TRUE(RunUntil([&] { return view().Playable(); }, 3.0));
    }
    // The price stays the same within an attempt: three continues leave 5000 - 1500 = 3500.
    EXPECT_EQ(profile->Gold(), 5000 - 3 * 500);
}

// One row: the turns the stage starts with, the continues bought on the way and the stars expected
// at the end.
struct StarCase {
    std::string name;
    int limit;
    int continues;
    int stars;
};

class StarsAfterContinues : public LimitTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarsAfterContinues, ContinuingCostsOneStar) {
    const StarCase& c = GetParam();
    profile->AddGold(5000);
    StageInfo info = OneColour(kStage, 12, LimitType::Turn, c.limit);
    info.goalTypes = {GoalType::Score};
    // One chain of 30 a turn; the stage is won by the chain that leaves 4 turns.
    const int chainsToWin = c.continues == 0 ? c.limit - 4 : 1 + 5 * (c.continues - 1) + 1;
    // Without a continue, 6 - 4 = 2 chains win at 60 points. One continue also takes 2 chains: the
    // only turn, then the first of five bought. Two continues take 1 + 5 + 1 = 7 chains, so the
    // goal is 210.
    info.scoreGoal = 30 * chainsToWin;
    AddStage(info);
    StartStage(kStage);

    for (int n = 0; n < c.continues; ++n) {
        RunOutOfTurns();
        gm->OnClickedContinueButton();
        ASSERT_TRUE(RunUntil([&] { return view().Playable(); }, 3.0));
    }
    while (!view().StageClear() && view().Playable()) ChainOfThree();
    ASSERT_TRUE(WaitForClearPopup());
    // Every row wins with the same 4 turns left, so a difference in stars can come only from the
    // continues.
    EXPECT_EQ(view().TurnsLeft(), 4);
    EXPECT_EQ(ui->clearResult.starNum, c.stars);
    EXPECT_EQ(profile->StageStars(kStage), c.stars);
}

// One and two continues both give 2 stars: the star is lost once, not again for each continue.
INSTANTIATE_TEST_SUITE_P(Cases, StarsAfterContinues,
                         ::testing::Values(StarCase{"NoContinue", 6, 0, 3}, StarCase{"OneContinue", 1, 1, 2},
                                           StarCase{"TwoContinues", 1, 2, 2}),
                         [](const auto& p) { return p.param.name; });

TEST_F(LimitTest, ATimeBombAtZeroEndsTheAttemptWithoutAContinue) {
    profile->AddGold(5000);
    StageInfo info = OneColour(kStage, 20, LimitType::Turn, 10);
    info.goalTypes = {GoalType::TimeBomb};
    info.timeBombGoal = 1;
    info.timeBombCounts[2] = 1;
    // The first entry gives the bomb its starting count of 2. Against ten turns it runs out long
    // before the limit does, so the loss can only come from the bomb.
    info.timeBombHps = {2, 0, 0};
    AddStage(info);
    StartStage(kStage);
    // The bomb list is read only after the balls have been created; before that the bomb may not
    // be in it yet.
    ASSERT_TRUE(RunUntil([&] { return !gm->IsSequenceRunning("CreateBalls"); }, 5.0));
    ASSERT_EQ(gm->timeBombs.tBombList.size(), 1u);
    EXPECT_EQ(gm->timeBombs.tBombList.front()->timeCount, 2);

    ChainOfThree();
    EXPECT_EQ(gm->timeBombs.tBombList.front()->timeCount, 1);
    ChainOfThree();
    EXPECT_TRUE(gm->timeBombs.tBombList.empty());
    // There is gold for ten continues, yet the attempt gets the same mark as one given up and ends
    // in the game over popup.
    EXPECT_EQ(gm->retryCount, -1);
    ASSERT_TRUE(RunUntil([&] { return ui->isGameOverPopup || ui->isContinuePopup; }, 5.0));
    EXPECT_TRUE(ui->isGameOverPopup);
    EXPECT_FALSE(ui->isContinuePopup);
    EXPECT_EQ(view().TurnsLeft(), 8) << "turns were left";
}

TEST_F(LimitTest, ATimeBombThatBurstNoLongerCountsDown) {
    StageInfo info = OneColour(kStage, 20, LimitType::Turn, 10);
    info.goalTypes = {GoalType::TimeBomb};
    info.timeBombGoal = 1;
    info.timeBombCounts[2] = 1;
    // Four chains are played below, one more than this count, so a bomb that still counted down
    // would go off within the test.
    info.timeBombHps = {3, 0, 0};
    AddStage(info);
    StartStage(kStage);
    ASSERT_TRUE(RunUntil([&] { return !gm->IsSequenceRunning("CreateBalls"); }, 5.0));
    ASSERT_EQ(gm->timeBombs.tBombList.size(), 1u);
    Ball* timeBomb = gm->timeBombs.tBombList.front();

    // Burst the way a defusing hit does: killed, then its burst picture plays and
    // it goes back to the pool, from where refills may bring it back as fruit.
    gm->KillBall(timeBomb);
    gm->RebornBall(timeBomb);
    ChainOfThree();
    // The ball may be in play again as fruit by now, so neither state alone is wrong; only a ball
    // that is active and dead at once is ruled out.
    EXPECT_FALSE(timeBomb->IsActive() && timeBomb->IsDead());
    EXPECT_TRUE(gm->timeBombs.tBombList.empty()) << "a ball back in its pool is still counted as a time bomb";

    for (int turn = 0; turn < 3; ++turn) ChainOfThree();
    EXPECT_EQ(view().TurnsLeft(), 6);
    // Checked as well as the turns, because an exploding bomb ends the attempt while turns are
    // left.
    EXPECT_NE(gm->retryCount, -1) << "the burst time bomb went off";
    EXPECT_TRUE(view().Playable());
}

// ---------------------------------------------------------------------------
// Results of a won stage
// ---------------------------------------------------------------------------

struct FirstBonusCase {
    std::string name;
    int stage;
    int isNewUser;
    int starRecord;  // stars of an earlier clear
    bool isGiven;
};

class FirstBonus : public LimitTest, public ::testing::WithParamInterface<FirstBonusCase> {
protected:
    ManualDateSource dates{2026, 3, 9};
};

TEST_P(FirstBonus, ANewPlayersFirstClearOfStageSevenGivesAHammer) {
    const FirstBonusCase& c = GetParam();
    scene->Emplace<DailyBonus>(*profile, *prefs, scene->GetSequencer(), dates);
    Write(*prefs, keys::IsNewUser, c.isNewUser);
    // Recorded only for a positive count. With 0 the stage has never been cleared, which the bonus
    // requires.
    if (c.starRecord > 0) profile->RecordStageResult(c.stage, c.starRecord);
    AddStage(WonByOneChain(c.stage, 12, LimitType::Turn, 1));
    // Taken before the win, so the check holds however many hammers the profile starts with.
    const int hammers = profile->ItemCount(DataMaster::ItemType::Hammer);
    StartStage(c.stage);

    ChainOfThree();
    ASSERT_TRUE(WaitForClearPopup());

    EXPECT_EQ(ui->isDailyFirstPopup, c.isGiven);
    EXPECT_EQ(profile->ItemCount(DataMaster::ItemType::Hammer), hammers + (c.isGiven ? 1 : 0));
    EXPECT_EQ(Read(*prefs, keys::DailyRewardNum), c.isGiven ? 1 : 0);
    if (c.isGiven) {
        // The day is stored as one number, year * 10000 + month * 100 + day, taken from the fixed
        // date source and not from the system clock.
        EXPECT_EQ(Read(*prefs, keys::DailyRewardTime), 20260309);
    }
}

// Each row after the first changes one condition of the case that is given the bonus: an earlier
// clear, a player who is not new, or another stage.
INSTANTIATE_TEST_SUITE_P(Cases, FirstBonus,
                         ::testing::Values(FirstBonusCase{"FirstClearOfStageSeven", 7, 1, 0, true},
                                           FirstBonusCase{"SecondClear", 7, 1, 2, false},
                                           FirstBonusCase{"NotANewPlayer", 7, 0, 0, false},
                                           FirstBonusCase{"AnotherStage", 6, 1, 0, false}),
                         [](const auto& p) { return p.param.name; });

TEST_F(LimitTest, AWonStageAddsItsRescuedBallsAndShowsNewStarCoins) {
    // Starting from 100 shows that the stage's count is added to the stored total and does not
    // replace it.
    Write(*prefs, keys::TotalRescueStar, 100);
    AddStage(WonByOneChain(kStage, 12, LimitType::Turn, 1));
    StartStage(kStage);
    ChainOfThree();
    // Read straight after the chain, which rescues at least its own three. The stored total is
    // compared with a fresh reading, since the count may grow until the popup.
    const int rescued = gm->rescueStarCount;
    ASSERT_TRUE(WaitForClearPopup());

    EXPECT_GE(rescued, 3);
    EXPECT_EQ(Read(*prefs, keys::TotalRescueStar), 100 + gm->rescueStarCount);
    // No turn left: one star; a first clear shows 2 coins for it.
    EXPECT_EQ(ui->clearResult.starNum, 1);
    EXPECT_EQ(ui->clearResult.preStarNum, 0);
    EXPECT_EQ(ui->clearResult.scoreMax, 3000);
    EXPECT_EQ(profile->StageStars(kStage), 1);
}

TEST_F(LimitTest, NextOpensTheFollowingStageOnceAndLeavesAtTheLastOpenStage) {
    AddStage(WonByOneChain(kStage, 12, LimitType::Turn, 1));
    StartStage(kStage);
    ChainOfThree();
    ASSERT_TRUE(WaitForClearPopup());

    gm->OnClickedNextStageButton();
    // A second tap must do nothing; otherwise the profile would stand at kStage + 2.
    gm->OnClickedNextStageButton();
    EXPECT_EQ(profile->StageNum(), kStage + 1);
    EXPECT_FALSE(ui->isClearPopup);

    // Must equal the last stage the game keeps open, or Next would move on and the check below
    // would fail.
    constexpr int kLastOpenStage = 1700;
    AddStage(WonByOneChain(kLastOpenStage, 12, LimitType::Turn, 1));
    StartStage(kLastOpenStage);
    ChainOfThree();
    ASSERT_TRUE(WaitForClearPopup());
    gm->OnClickedNextStageButton();
    EXPECT_EQ(profile->StageNum(), kLastOpenStage) << "no stage opens past the last open one";
}

TEST_F(LimitTest, AContinueOfferDoesNotOutliveItsStage) {
    profile->AddGold(5000);
    AddStage(Unwinnable(kStage, LimitType::Turn, 1));
    StartStage(kStage);
    RunOutOfTurns();
    // Without an open offer at this point, the checks at the end would pass without testing
    // anything.
    ASSERT_TRUE(gm->IsContinueOffered());

    gm->EndStage();
    StartStage(kStage);
    // Both ways to a continue are tried on the new attempt, the paid button and the direct call.
    // An offer still open would take 500 gold and raise the single turn to 6.
    gm->OnClickedContinueButton();
    gm->Continue(false);
    RunSeconds(2.5);
    EXPECT_EQ(profile->Gold(), 5000);
    EXPECT_EQ(view().TurnsLeft(), 1) << "a stale offer added turns to a new attempt";
    EXPECT_EQ(gm->retryCount, 0);
}

}  // namespace
}  // namespace berrova::testing

// Ranked games played through the real loop on their reserved stages: what each mode measures and
// where it keeps its record, the end (one continue at 1000 gold, then the result), the result's
// grade, record and gold, and what the HUD and the game services are told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_fixture.h"
#include "content/ranked_modes.h"
#include "engine/scene_object.h"
#include "hud/ui_manager.h"
#include "play/ball.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"
#include "stage_data/db_manager.h"

namespace berrova::testing {
namespace {

using LimitType = DataMaster::LimitType;
using RankGameType = DataMaster::RankGameType;

// What the game services were told.
class RecordingServices : public GameServicesCalls {
public:
    // The seven Add calls differ only in the board name they hand to Post. That name is the string
    // ModeCase::board is compared with, so a mode wired to another mode's board fails on the text.
    void AddScoreToLeaderBoardRankTurnScore(int64_t score) override { Post("TurnScore", score); }
    void AddScoreToLeaderBoardRankTurnLink(int64_t score) override { Post("TurnLink", score); }
    void AddScoreToLeaderBoardRankTimeScore(int64_t score) override { Post("TimeScore", score); }
    void AddScoreToLeaderBoardRankTimeLink(int64_t score) override { Post("TimeLink", score); }
    void AddScoreToLeaderBoardRankCombo(int64_t score) override { Post("Combo", score); }
    void AddScoreToLeaderBoardRankTurnDrop(int64_t score) override { Post("TurnDrop", score); }
    void AddScoreToLeaderBoardRankTimeDrop(int64_t score) override { Post("TimeDrop", score); }
    void ShowLeaderBoardRankTurnScore() override { shown.push_back("TurnScore"); }
    void ShowLeaderBoardRankTurnLink() override { shown.push_back("TurnLink"); }
    void ShowLeaderBoardRankTimeScore() override { shown.push_back("TimeScore"); }
    void ShowLeaderBoardRankTimeLink() override { shown.push_back("TimeLink"); }
    void ShowLeaderBoardRankCombo() override { shown.push_back("Combo"); }
    void ShowLeaderBoardRankTurnDrop() override { shown.push_back("TurnDrop"); }
    void ShowLeaderBoardRankTimeDrop() override { shown.push_back("TimeDrop"); }

    // Appends instead of overwriting, so a test can tell one post from two by the size of the
    // list.
    void Post(const std::string& board, int64_t score) { posts.push_back({board, score}); }
    struct Posted {
        std::string board;
        int64_t score;
    };
    std::vector<Posted> posts;
    std::vector<std::string> shown;
};

// Drives a ranked game from its start to its result. A test starts a mode, sets the values it
// wants measured, uses up the limit and then waits for the popups. The services record everything
// posted or shown on the way.
class RankedGameTest : public ContentTest {
protected:
    // The game gets the address of the services member, which is already built when this body
    // runs. The calls must be set before a mode starts, or its posts would not be recorded.
    RankedGameTest() {
        db->InitAdv();  // the modes' built-in records
        PlayOutsideCalls calls;
        calls.services = &services;
        gm->SetOutsideCalls(calls);
    }

    // Ranked stages are numbered in the order of the RankGameType values, so adding the mode's
    // value to the first ranked stage finds its stage. Reordering the enum without the stages
    // would start the wrong mode.
    void StartMode(RankGameType mode, uint64_t seed = 1) { StartStage(DataMaster::firstRankStage + ToInt(mode), seed); }

    // The limit runs out the way play uses it up: the last turn, or the clock's last second.
    void RunOutOfLimit() {
        // Neither branch waits for the end. The turn branch spends its last turn at once, while
        // the time branch only leaves one second on the clock, which runs down once the caller
        // lets the loop run.
        if (gm->limitType == LimitType::Turn) {
            gm->leftTurn = 1;
            gm->FinishTurn();
        } else {
            gm->leftTime = 1;
        }
    }
    bool WaitForRankContinue() { return RunUntil([&] { return ui->IsActivedRankContinuePopup(); }, 10.0); }
    bool WaitForResult() { return RunUntil([&] { return ui->IsActivedRankClearPopup(); }, 20.0); }
    // From the end of the limit through the continue offer, given up, to the result.
    void PlayToResult() {
        // A failed ASSERT leaves only this helper, not the test that called it. The offer has to
        // be open before it is given up, hence the wait between the two steps.
        RunOutOfLimit();
        ASSERT_TRUE(WaitForRankContinue()) << "the continue offer never opened";
        gm->OnClickedGiveUpButton();
        ASSERT_TRUE(WaitForResult()) << "the result never opened";
    }

    RecordingServices services;
};

// ---------------------------------------------------------------------------
// The seven modes
// ---------------------------------------------------------------------------

struct ModeCase {
    // The values one mode must show. The board doubles as the test's name suffix, and the limit
    // counts turns or seconds depending on limitType.
    RankGameType mode;
    const char* board;
    // The two drop modes put the words the other way round in their keys: TurnDrop keeps its
    // record under RankRecordDropTurn.
    const char* recordKey;
    LimitType limitType;
    int limit;
};

class EachMode : public RankedGameTest, public ::testing::WithParamInterface<ModeCase> {};

// Gives every measure a different number, ends the game and then follows one value through the
// result, the preferences, the profile and the leaderboard post.
TEST_P(EachMode, MeasuresItsOwnValueAndKeepsItUnderItsKey) {
    const ModeCase& c = GetParam();
    StartMode(c.mode);
    EXPECT_EQ(gm->rankGameType, c.mode);
    EXPECT_EQ(gm->limitType, c.limitType);
    if (c.limitType == LimitType::Turn) {
        EXPECT_EQ(view().TurnsLeft(), c.limit);
    } else {
        // A time mode starts from 60, so anything from 55 to 60 passes. An exact match would
        // depend on how much of the clock the start itself used.
        EXPECT_LE(view().TimeLeft(), c.limit);
        EXPECT_GE(view().TimeLeft(), c.limit - 5) << "the clock has only just begun";
    }
    EXPECT_TRUE(gm->goalTypes.Empty()) << "a ranked game has no goals";

    // Each measure its own value, so a mode that read another's would keep the wrong one.
    gm->AddScore(4321 - Score());
    gm->maxLinkCount = 23;
    gm->comboCountTemp = 45;
    gm->drops.dropBallCount = 7;
    // Picks the number planted for this mode's measure: TimeLink must keep 23, TurnDrop 7, and the
    // two score modes 4321.
    const int expected = c.mode == RankGameType::TurnLink || c.mode == RankGameType::TimeLink ? 23
                         : c.mode == RankGameType::Combo                                         ? 45
                         : c.mode == RankGameType::TurnDrop || c.mode == RankGameType::TimeDrop  ? 7
                                                                                                 : 4321;
    if (c.mode == RankGameType::Combo) gm->comboCount = 0;  // the window may not raise the best meanwhile
    PlayToResult();

    const int value = gm->ranked.result.value;
    EXPECT_EQ(value, expected);
    // The fallback for a missing key is 0. Since no expected value is 0, a record kept under
    // another key fails here.
    EXPECT_EQ(Read(*prefs, IntKey{c.recordKey, 0}), value);
    EXPECT_EQ(profile->RankRecord(c.mode), value);
    // Must stop the test on failure, because the next lines index the first post.
    ASSERT_EQ(services.posts.size(), 1u);
    EXPECT_EQ(services.posts[0].board, c.board);
    EXPECT_EQ(services.posts[0].score, value);

    gm->OnClickedShowMyRankButton();
    ASSERT_EQ(services.shown.size(), 1u);
    EXPECT_EQ(services.shown[0], c.board);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EachMode,
    ::testing::Values(ModeCase{RankGameType::TurnScore, "TurnScore", "RankRecordTurnScore", LimitType::Turn, 20},
                      ModeCase{RankGameType::TurnLink, "TurnLink", "RankRecordTurnLink", LimitType::Turn, 15},
                      ModeCase{RankGameType::TimeScore, "TimeScore", "RankRecordTimeScore", LimitType::Time, 60},
                      ModeCase{RankGameType::TimeLink, "TimeLink", "RankRecordTimeLink", LimitType::Time, 60},
                      ModeCase{RankGameType::Combo, "Combo", "RankRecordCombo", LimitType::Time, 60},
                      ModeCase{RankGameType::TurnDrop, "TurnDrop", "RankRecordDropTurn", LimitType::Turn, 15},
                      ModeCase{RankGameType::TimeDrop, "TimeDrop", "RankRecordDropTime", LimitType::Time, 60}),
    [](const auto& p) { return std::string(p.param.board); });

// Counts the colours actually lying on the field, over three seeds for each of two modes.
// TurnScore stands in for the modes that leave out two.
TEST_F(RankedGameTest, ComboLeavesOutOneColourAndTheOthersTwo) {
    for (const RankGameType mode : {RankGameType::Combo, RankGameType::TurnScore}) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            StartMode(mode, seed);
            int colours = 0;
            for (int weight : gm->ballTypeNumList) colours += weight > 0 ? 1 : 0;
            // One flag per colour. The IsColorBall check keeps the index within 0 to 4, and
            // setting 1 instead of counting makes the sum the number of different colours: flags
            // 1, 1, 0, 1, 1 give 4.
            int onField[5] = {};
            for (const Ball* ball : LiveBalls()) {
                if (ball->IsColorBall()) onField[ToInt(ball->ballType)] = 1;
            }
            int shown = 0;
            for (int c : onField) shown += c;
            EXPECT_EQ(shown, mode == RankGameType::Combo ? 4 : 3) << "seed " << seed;
            // Six games run on the same fixture, so each one is closed before the next starts.
            gm->EndStage();
        }
    }
}

// ---------------------------------------------------------------------------
// The end: one continue, then the result
// ---------------------------------------------------------------------------

TEST_F(RankedGameTest, TheFirstEndOffersTheRankedContinueWithTheRecordAndTheResult) {
    // The stored record is higher than the 1234 points scored below, so this game ends without
    // beating it.
    profile->SetRankScore(RankGameType::TurnScore, 5000);
    StartMode(RankGameType::TurnScore);
    gm->AddScore(1234 - Score());
    RunOutOfLimit();
    ASSERT_TRUE(WaitForRankContinue());
    EXPECT_FALSE(ui->IsActivedContinuePopup()) << "the ordinary offer answers for itself only";
    EXPECT_TRUE(gm->IsContinueOffered());
    EXPECT_FALSE(view().Playable());
    EXPECT_FALSE(ui->IsActivedRankClearPopup());
    EXPECT_TRUE(services.posts.empty()) << "nothing is posted before the result";
}

// One purse and its outcome; isPaid selects which half of the test's checks applies.
struct ContinueCase {
    std::string name;
    RankGameType mode;
    int gold;
    bool isPaid;
};

class RankedContinue : public RankedGameTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(RankedContinue, CostsAThousandGoldAndTheNextEndGoesStraightToTheResult) {
    const ContinueCase& c = GetParam();
    engine::SceneObject chargePopup;
    // Starts hidden, so finding it active later proves that the refused purchase opened it.
    chargePopup.SetActive(false);
    profile->Views().chargePopup.objChargePopup = &chargePopup;
    // The later checks compare the whole balance with c.gold, which relies on the profile starting
    // with no gold.
    profile->AddGold(c.gold);
    StartMode(c.mode);
    RunOutOfLimit();
    ASSERT_TRUE(WaitForRankContinue());

    gm->OnClickedContinueButton();
    // Gives the continue time to take effect. Part of this may already come off the new clock,
    // which is why the time check below accepts 13 to 15.
    RunSeconds(3.0);
    if (!c.isPaid) {
        EXPECT_EQ(profile->Gold(), c.gold);
        EXPECT_TRUE(chargePopup.activeSelf()) << "too little gold opens the gold popup";
        EXPECT_TRUE(ui->IsActivedRankContinuePopup()) << "and the offer stays";
        EXPECT_EQ(gm->retryCount, 0);
        return;
    }
    // The price is taken once: 1500 gold leaves 500, and exactly 1000 leaves nothing.
    EXPECT_EQ(profile->Gold(), c.gold - 1000);
    EXPECT_EQ(gm->retryCount, 1);
    EXPECT_FALSE(ui->IsActivedRankContinuePopup());
    EXPECT_TRUE(view().Playable() && gm->isGameMode);
    if (gm->limitType == LimitType::Turn) {
        // The continue grants five turns, not the mode's full twenty.
        EXPECT_EQ(view().TurnsLeft(), 5);
    } else {
        EXPECT_GE(view().TimeLeft(), 13) << "fifteen seconds, the clock just restarted";
        EXPECT_LE(view().TimeLeft(), 15);
    }

    // The second end offers nothing: the result follows on its own.
    RunOutOfLimit();
    // No give-up click this time: with the one continue used, the result has to open without any
    // input.
    ASSERT_TRUE(WaitForResult());
    EXPECT_FALSE(ui->IsActivedRankContinuePopup());
    // Two ends but a single post, so the end that was continued must not have posted.
    EXPECT_EQ(services.posts.size(), 1u);
}

// The purses sit on the edge of the price: 1000 is just enough, while the refused case holds 999,
// one short.
INSTANTIATE_TEST_SUITE_P(Cases, RankedContinue,
                         ::testing::Values(ContinueCase{"TurnsForAThousand", RankGameType::TurnScore, 1000, true},
                                           ContinueCase{"SecondsForAThousand", RankGameType::TimeLink, 1500, true},
                                           ContinueCase{"FiveHundredIsNotEnough", RankGameType::TurnScore, 999, false}),
                         [](const auto& p) { return p.param.name; });

// A ranked game has no score goal to reach, so only the clock may end it, whatever the score.
TEST_F(RankedGameTest, AHugeScoreNeverEndsATimeGameEarly) {
    StartMode(RankGameType::TimeScore);
    gm->AddScore(100'000);
    // A real chain follows the added points, so the game also goes through a move while the score
    // is huge.
    ChainOfThree();
    RunSeconds(3.0);
    EXPECT_TRUE(view().Playable());
    EXPECT_FALSE(view().StageClear());
    EXPECT_GT(view().TimeLeft(), 0);
}

// ---------------------------------------------------------------------------
// The result: grade, record, gold
// ---------------------------------------------------------------------------

struct ResultCase {
    // The kept record and final score going in, and what the result must say. Grades run downwards
    // from 0, the best, and a record of 0 means none was stored beforehand.
    std::string name;
    int record;  // kept before the game
    int score;
    int grade;
    bool isNewRecord;
    int gold;
};

class RankedResult : public RankedGameTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(RankedResult, ANewRecordIsStoredAndPaidAndAnyOtherResultOnlyPosted) {
    const ResultCase& c = GetParam();
    if (c.record > 0) profile->SetRankScore(RankGameType::TurnScore, c.record);
    StartMode(RankGameType::TurnScore);
    // Adds only the difference, so the total is exactly c.score whatever the game already holds.
    gm->AddScore(c.score - Score());
    // Taken just before the end, so the difference checked later is what the result paid.
    const int goldBefore = profile->Gold();
    PlayToResult();
    // One point can change the grade, as 29999 and 30000 show, so extra points from the field stop
    // the test before the grades are compared.
    ASSERT_EQ(Score(), c.score) << "the field left a bomb that scored";

    const GameMaster::RankResult& result = gm->ranked.result;
    EXPECT_EQ(result.value, c.score);
    EXPECT_EQ(result.grade, c.grade);
    EXPECT_EQ(result.isNewRecord, c.isNewRecord);
    EXPECT_EQ(result.gold, c.gold);
    EXPECT_EQ(profile->Gold() - goldBefore, c.gold);
    // A lower result must leave the record alone: 6000 against 9000 keeps 9000.
    EXPECT_EQ(profile->RankRecord(RankGameType::TurnScore), c.isNewRecord ? c.score : c.record);
    ASSERT_EQ(services.posts.size(), 1u) << "every result is posted";
    EXPECT_EQ(services.posts[0].score, c.score);
}

// A new record pays 100, and grade 0 adds 1000, making 1100. A result equal to the record is not a
// new one and pays nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankedResult,
    ::testing::Values(ResultCase{"FirstRecordOfGradeEight", 0, 3700, 8, true, 100},
                      ResultCase{"JustBelowGradeEight", 0, 3499, 9, true, 100},
                      ResultCase{"TopGradePaysTheThousandToo", 0, 31000, 0, true, 1100},
                      ResultCase{"TopGradeAtItsThreshold", 0, 30000, 0, true, 1100},
                      ResultCase{"JustBelowTheTopGrade", 0, 29999, 1, true, 100},
                      ResultCase{"AnEqualResultPaysNothing", 6000, 6000, 5, false, 0},
                      ResultCase{"ALowerResultPaysNothing", 9000, 6000, 5, false, 0}),
    [](const auto& p) { return p.param.name; });

// Ends the game without playing a chain. A value of 0 does not beat the empty record of 0, yet the
// result still gets a grade, the lowest one here.
TEST_F(RankedGameTest, AResultWithoutAnyPointsIsNoRecord) {
    StartMode(RankGameType::TurnLink);
    PlayToResult();
    EXPECT_FALSE(gm->ranked.result.isNewRecord);
    EXPECT_EQ(profile->RankRecord(RankGameType::TurnLink), 0);
    EXPECT_EQ(gm->ranked.result.grade, 9);
}

// Stage 71 is an ordinary stage, so there is no mode whose leaderboard could be shown. It has to
// be added before it can be started.
TEST_F(RankedGameTest, TheShowMyRankButtonDoesNothingOutsideARankedGame) {
    StageInfo info = OneColour(71, 12, LimitType::Turn, 10);
    AddStage(info);
    StartStage(71);
    gm->OnClickedShowMyRankButton();
    EXPECT_TRUE(services.shown.empty());
}

}  // namespace
}  // namespace berrova::testing

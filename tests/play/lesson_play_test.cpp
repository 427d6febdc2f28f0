// Lessons through the real loop on the shipped stages: when a panel shows and what moves it on,
// the debug switch, the guided chain's rule on which balls join, the boss and UFO lessons' drops
// and bombs, and the first bomb of stage 13.
#include <algorithm>
#include <vector>

#include "hud/ui_manager.h"
#include "lobby/menu_manager.h"
#include "play_fixture.h"
#include "profile/player_info_manager.h"
#include "services/text_master.h"

namespace berrova::testing {
namespace {

using BombType = DataMaster::BombType;

class LessonPlayTest : public PlayTest {
protected:
    void SetUp() override {
        LoadShippedStages();
        scene->Emplace<TextMaster>();
    }

    void Begin(int stage, uint64_t seed = 1) {
        profile->InitStageInfo(stage);
        gm->rand.Seed(seed);
        gm->StartGame();
    }
    bool FrameButtonShows() const { return gm->objTutoFrameButton != nullptr && gm->objTutoFrameButton->activeSelf(); }
    // Runs until the lesson shows its frame button (at most `seconds`) and taps it.
    void TapPanel(double seconds = 10.0) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02) && !FrameButtonShows(); ++i) Steps();
        ASSERT_TRUE(FrameButtonShows()) << "the lesson never offered its panel's button";
        gm->OnClickedTutoFrameButton();
    }
    void RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02) && !done(); ++i) Steps();
    }
    std::vector<Ball*> Live(BallType kind) const {
        std::vector<Ball*> out;
        for (Ball* ball : LiveBalls()) {
            if (ball->ballType == kind) out.push_back(ball);
        }
        return out;
    }
    std::vector<int> NumsOf(std::vector<Ball*> balls) const {
        std::sort(balls.begin(), balls.end(), [](const Ball* a, const Ball* b) { return a->LocalPosition().x < b->LocalPosition().x; });
        std::vector<int> nums;
        for (const Ball* ball : balls) nums.push_back(ball->ballNum);
        return nums;
    }
};

// Stage 5 shows its chest panel 3.5 s in and its button 2 s later; the tap gives play back with
// ready/go; a retry shows the panel again.
TEST_F(LessonPlayTest, StageFiveShowsItsPanelThenPlaysAfterTheTapAgainOnRetry) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt == 0 ? "start" : "retry");
        if (attempt == 0) {
            Begin(5);
        } else {
            gm->Retry();
        }
        RunSeconds(3.4);
        EXPECT_TRUE(gm->isTutorialMission);
        EXPECT_EQ(ui->LessonPanelShown(), -1);
        RunSeconds(0.2);
        EXPECT_EQ(ui->LessonPanelShown(), 18);
        EXPECT_FALSE(view().Playable());
        RunSeconds(1.7);
        EXPECT_FALSE(FrameButtonShows()) << "the button comes 2 s after the panel";
        TapPanel(1.0);
        RunSeconds(1.0);
        EXPECT_FALSE(gm->isTutorialMission);
        EXPECT_TRUE(view().Playable());
        EXPECT_EQ(ui->LessonPanelShown(), -1);
    }
    EXPECT_EQ(UIManager::LessonPanelText(18, DataMaster::LanguageType::English), "Break the chests to escape!");
}

TEST_F(LessonPlayTest, StageFiftyFourNeedsTwoTaps) {
    Begin(54);
    TapPanel();
    RunSeconds(0.2);
    EXPECT_EQ(ui->LessonPanelShown(), -1);
    RunUntil([this] { return ui->LessonPanelShown() == 36; }, 2.0);
    EXPECT_EQ(ui->LessonPanelShown(), 36);
    EXPECT_TRUE(gm->isTutorialMission) << "one tap is not enough";
    TapPanel();
    RunSeconds(1.0);
    EXPECT_FALSE(gm->isTutorialMission);
    EXPECT_TRUE(view().Playable());
}

TEST_F(LessonPlayTest, TheDebugSwitchStartsAStageWithoutItsLesson) {
    MenuManager::getInstance()->debugMode = true;
    Begin(5);
    RunSeconds(6.0);
    EXPECT_FALSE(gm->isTutorialMission);
    EXPECT_EQ(ui->LessonPanelShown(), -1);
    EXPECT_TRUE(view().Playable());
}

// The web lesson lets only its balls 2-4 join; their chain of three ends the lesson.
TEST_F(LessonPlayTest, StageTwentySixRefusesBallFiveAndEndsOnTheChainOfTwoToFour) {
    Begin(26);
    TapPanel();
    RunUntil([this] { return gm->tutorialStep == 96 && view().Playable(); }, 5.0);
    ASSERT_EQ(gm->tutorialStep, 96);
    Settle();
    // The field is dimmed and the lesson's balls glow over it.
    EXPECT_GT(gm->aniSelectBlack->Owner().alpha(), 0.4f);
    for (int num : {2, 3, 4}) EXPECT_TRUE(BallByNum(num)->IsGlowShown()) << "ball " << num;
    // Ball 5 made the colour of ball 4 and laid beside it: outside the lesson it would join.
    Ball* four = BallByNum(4);
    Ball* five = BallByNum(5);
    ASSERT_NE(four, nullptr);
    ASSERT_NE(five, nullptr);
    five->InitBall(four->ballType, 5);
    Pin(five, four->LocalPosition() + engine::Vec2{0.0f, 0.8f});
    Steps(2);
    ASSERT_TRUE(gm->IsLinkable(four, five));
    DownOnBall(4);
    Steps(2);
    MoveToBall(5);
    Steps(2);
    EXPECT_FALSE(BallByNum(5)->isMarked) << "ball 5 does not join the lesson's chain";
    Up();
    Steps(2);
    DragChain({4, 3, 2});
    Steps(2);
    EXPECT_EQ(gm->tutorialStep, 97);
    RunSeconds(1.5);
    EXPECT_FALSE(gm->isTutorialMission);
    EXPECT_TRUE(view().Playable());
}

// The boss lesson wants a chain of seven: six do nothing, seven move it on and three small bombs drop.
TEST_F(LessonPlayTest, StageTwelveTakesOnlyAChainOfSevenThenDropsThreeBombs) {
    Begin(12);
    RunUntil([this] { return view().Playable() && Live(BallType::Yellow).size() == 7; }, 5.0);
    Settle();
    const std::vector<int> row = NumsOf(Live(BallType::Yellow));
    ASSERT_EQ(row.size(), 7u);
    DragChain({row.begin(), row.begin() + 6});
    Steps(3);
    EXPECT_EQ(gm->tutorialStep, 51);
    EXPECT_TRUE(chains.empty()) << "a chain of six has no effect";
    EXPECT_EQ(Live(BallType::Yellow).size(), 7u);
    DragChain(row);
    Steps(3);
    EXPECT_EQ(gm->tutorialStep, 52);
    ASSERT_EQ(chains.size(), 1u);
    RunSeconds(1.0);
    const std::vector<Ball*> bombs = Live(BallType::Bomb);
    ASSERT_EQ(bombs.size(), 3u);
    for (const Ball* bomb : bombs) EXPECT_EQ(bomb->bombType, BombType::BombS);
}

// The UFO lesson: two chains with a UFO, then three bombs on a strong one; the lesson itself
// destroys the third UFO and adds 3000 points, and the stage is won.
TEST_F(LessonPlayTest, StageEightEndsWithTheLessonsOwnBlowAndBonus) {
    Begin(8);
    for (int chainLength : {3, 4}) {
        RunUntil([&] { return view().Playable() && static_cast<int>(Live(BallType::Yellow).size()) == chainLength; }, 6.0);
        RunSeconds(2.5);
        std::vector<Ball*> pieces = Live(BallType::Yellow);
        for (Ball* ufo : Live(BallType::UFO)) pieces.push_back(ufo);
        DragChain(NumsOf(pieces));
        Steps(3);
    }
    EXPECT_EQ(gm->tutorialStep, 43);
    RunUntil([this] { return Live(BallType::Bomb).size() == 3; }, 5.0);
    RunSeconds(2.0);
    const int before = gm->Score();
    for (int i = 0; i < 3; ++i) {
        std::vector<Ball*> bombs = Live(BallType::Bomb);
        ASSERT_FALSE(bombs.empty());
        DownOnBall(bombs.front()->ballNum);
        Steps(3);
        Up();
        RunSeconds(1.5);
    }
    EXPECT_EQ(gm->tutorialStep, 46);
    RunUntil([this] { return !gm->isTutorialMission; }, 3.0);
    EXPECT_FALSE(gm->isTutorialMission);
    RunUntil([this] { return view().StageClear(); }, 5.0);
    EXPECT_GE(gm->Score() - before, 3000);
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::UFO), 0);
    EXPECT_TRUE(view().StageClear());
}

// Stage 13: the first bomb a chain leaves, with turns to spare, stops play until it is set off.
TEST_F(LessonPlayTest, StageThirteenStopsPlayOnlyForItsFirstBomb) {
    Begin(13);
    RunUntil([this] { return view().Playable() && gm->isGameMode; }, 8.0);
    Settle();
    ASSERT_TRUE(gm->isTutoBomb);
    const std::vector<int> snake = PinSnake(6);
    for (int num : snake) BallByNum(num)->ballType = BallType::Yellow;
    for (int num : snake) BallByNum(num)->InitBall(BallType::Yellow, num);
    DragChain(snake);
    Steps(3);
    EXPECT_FALSE(gm->isTutoBomb);
    EXPECT_EQ(gm->tutorialStep, 121);
    EXPECT_FALSE(view().Playable()) << "play waits for the first bomb";
    gm->OnClickedTutoBombButton();
    RunSeconds(2.0);
    EXPECT_TRUE(view().Playable());
    EXPECT_TRUE(Live(BallType::Bomb).empty()) << "the lesson set its bomb off";
}

}  // namespace
}  // namespace berrova::testing

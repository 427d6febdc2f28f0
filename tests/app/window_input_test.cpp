// The window's own input path, end to end: real SDL mouse and finger events pushed onto the
// queue in window points, handled by the app as a mouse or a touch screen would be (letterbox
// mapping, UI button targeting, the click on release), read by the play controller.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_options.h"
#include "app/field_chains.h"
#include "app/headless/script.h"
#include "app/window_fixture.h"
#include "engine/main_loop.h"
#include "engine/scene.h"
#include "hud/ui_manager.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "profile/player_info_manager.h"
#include "scene/main_scene.h"
#include "stage_data/db_manager.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;

constexpr int kStage = 3;  // a three-colour turn stage: chains of three are everywhere

// Three touching plain balls the link rule lets follow each other (of `colour` when given).
std::vector<const Ball*> FindChainOfThree(const GameMaster& gm, std::optional<DataMaster::BallType> colour = {}) {
    return FindChain(gm, 3, colour);
}

class WindowInputTest : public testing::WindowFixture {
protected:
    AppOptions Options(int width = 720, int height = 1280) const {
        return WindowFixture::Options(kStage, width, height);
    }

    struct Counters {
        int score;
        int turns;
    };
    Counters Read() const { return {gm().Score(), gm().leftTurn}; }
};

// A mouse chain of three bursts in a portrait window and in wide ones, where the game sits
// between bars and every mouse point has to lose the letterbox offset first.
TEST_F(WindowInputTest, AMouseChainOfThreeBurstsInAnyWindowShape) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{720, 1280}, Case{1280, 720}, Case{600, 1400}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        StartApp(Options(c.width, c.height));
        WaitPlayable();
        const std::vector<const Ball*> chain = FindChainOfThree(gm());
        ASSERT_EQ(chain.size(), 3u) << "the settled field has a chain of three";
        const int chainColour = ToInt(chain.front()->ballType);
        const Counters before = Read();
        MouseChain(chain);
        Run(1.0);
        const Counters after = Read();
        EXPECT_GT(after.score, before.score) << "the chain (colour " << chainColour << ") scored nothing";
        EXPECT_EQ(after.turns, before.turns - 1);
        app.reset();
    }
}

TEST_F(WindowInputTest, WideWindowPointsLieInsideTheLetterboxedGame) {
    StartApp(Options(1280, 720));
    WaitPlayable();
    // 405 x 720 in the middle of 1280: every ball shows between x = 437 and 843.
    for (const Ball* ball : gm().ballList) {
        if (!IsPlainBall(ball)) continue;
        const engine::Vec2 at = At(*ball);
        EXPECT_GT(at.x, 437.0f);
        EXPECT_LT(at.x, 843.0f);
        EXPECT_GT(at.y, 0.0f);
        EXPECT_LT(at.y, 720.0f);
    }
}

TEST_F(WindowInputTest, ThePauseButtonPausesAndResumeGoesOn) {
    StartApp(Options());
    WaitPlayable();
    Click("buttonPause");
    Run(1.0);
    ASSERT_NE(ui(), nullptr);
    EXPECT_TRUE(ui()->IsActivedPausePopup());
    EXPECT_FALSE(gm().isPlayable);

    // While paused a drag over the field draws no chain.
    const std::vector<const Ball*> chain = FindChainOfThree(gm());
    ASSERT_EQ(chain.size(), 3u);
    const Counters before = Read();
    MouseChain(chain);
    Run(1.0);
    EXPECT_EQ(Read().turns, before.turns);

    Click("buttonResume");
    Run(1.0);
    EXPECT_FALSE(ui()->IsActivedPausePopup());
    EXPECT_TRUE(gm().isPlayable);
}

TEST_F(WindowInputTest, AClickNeedsItsReleaseOnTheSameButton) {
    StartApp(Options());
    WaitPlayable();
    const std::optional<engine::Vec2> pause = app->ButtonCentreInWindow("buttonPause");
    ASSERT_TRUE(pause);
    // Pressed on the pause button, let go over the field: no click.
    PushMouse(SDL_MOUSEBUTTONDOWN, *pause);
    Frame();
    PushMouse(SDL_MOUSEBUTTONUP, app->WorldToWindow({0.0f, -2.0f}));
    Run(1.0);
    EXPECT_FALSE(ui()->IsActivedPausePopup());
    EXPECT_TRUE(gm().isPlayable);
    EXPECT_FALSE(app->ButtonCentreInWindow("noSuchButton"));
}

// A press on a button is the UI's alone: the field does not take it for a finger, so the jump
// button (which does nothing while the field is touched) jumps, and a drag that starts on a
// button draws no chain over the balls it crosses.
TEST_F(WindowInputTest, APressOnAButtonIsNotATouchOnTheField) {
    AppOptions options = Options();
    options.stage = 10;  // from here a jump the button does not offer costs a turn
    StartApp(options);
    WaitPlayable();
    ASSERT_FALSE(ui()->IsActivedForceButtonEffect());
    const int turns = gm().leftTurn;
    Click("buttonForce");
    Run(0.5);
    EXPECT_EQ(gm().leftTurn, turns - 1) << "the jump button's click did not jump";

    Run(1.5);
    const std::vector<const Ball*> chain = FindChainOfThree(gm());
    ASSERT_EQ(chain.size(), 3u);
    const std::optional<engine::Vec2> pause = app->ButtonCentreInWindow("buttonPause");
    ASSERT_TRUE(pause);
    PushMouse(SDL_MOUSEBUTTONDOWN, *pause);
    UntilRead();
    for (const Ball* ball : chain) {
        PushMouse(SDL_MOUSEMOTION, At(*ball));
        UntilRead();
        EXPECT_FALSE(gm().isTouched);
    }
    PushMouse(SDL_MOUSEBUTTONUP, At(*chain.back()));
    Run(1.0);
    EXPECT_EQ(gm().leftTurn, turns - 1);
    EXPECT_FALSE(ui()->IsActivedPausePopup());
}

TEST_F(WindowInputTest, NextOnTheClearPopupStartsTheFollowingStage) {
    // A short goal: three yellow fruit.
    StartApp(Options(), [](engine::Scene& scene) {
        DBManager* db = scene.Find<DBManager>();
        if (!db) return;
        StageInfo info = db->GetStageInfo(kStage, 0);
        info.goalTypes = GoalSet{DataMaster::GoalType::Star};
        info.starGoals = {3, 0, 0, 0, 0};
        db->InputNewDBData(DBManager::GetStageKey(kStage), 0, info);
    });
    WaitPlayable();
    const std::vector<const Ball*> chain = FindChainOfThree(gm(), DataMaster::BallType::Yellow);
    ASSERT_EQ(chain.size(), 3u) << "a yellow chain of three on the field";
    MouseChain(chain);
    ASSERT_TRUE(RunUntil([this] { return ui() && ui()->IsActivedClearPopup(); }, 90.0)) << "no clear popup";
    Run(2.0);
    const PlayerInfoManager* profile = app->mainScene()->session().profile();
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(profile->StageNum(), kStage);
    Click("buttonClearNext");
    Run(1.0);
    EXPECT_EQ(profile->StageNum(), kStage + 1);
    EXPECT_FALSE(ui()->IsActivedClearPopup());
}

// A touch screen: the finger draws the chain; the mouse copies SDL makes of a touch are not
// read a second time; a second finger neither draws nor lifts the first one's chain.
TEST_F(WindowInputTest, AFingerDrawsTheChainAndItsMouseCopiesAreNotReadAgain) {
    StartApp(Options());
    WaitPlayable();
    const std::vector<const Ball*> chain = FindChainOfThree(gm());
    ASSERT_EQ(chain.size(), 3u);
    const engine::Vec2 far = app->WorldToWindow({-2.5f, 4.0f});
    const Counters before = Read();

    PushFinger(SDL_FINGERDOWN, 5, At(*chain[0]));
    PushMouse(SDL_MOUSEBUTTONDOWN, At(*chain[0]), SDL_TOUCH_MOUSEID);
    UntilRead();
    PushFinger(SDL_FINGERDOWN, 6, far);  // a second finger, elsewhere
    for (std::size_t i = 1; i < chain.size(); ++i) {
        PushFinger(SDL_FINGERMOTION, 5, At(*chain[i]));
        PushMouse(SDL_MOUSEMOTION, At(*chain[i]), SDL_TOUCH_MOUSEID);
        UntilRead();
    }
    PushFinger(SDL_FINGERMOTION, 6, far);
    // A mouse copy lifting early, and the second finger lifting: neither ends the chain.
    PushMouse(SDL_MOUSEBUTTONUP, far, SDL_TOUCH_MOUSEID);
    PushFinger(SDL_FINGERUP, 6, far);
    UntilRead();
    Run(0.2);
    EXPECT_TRUE(gm().isTouched) << "the first finger still holds the chain";
    EXPECT_EQ(gm().checkList.size(), 3u);
    PushFinger(SDL_FINGERUP, 5, At(*chain.back()));
    UntilRead();
    Run(1.0);
    const Counters after = Read();
    EXPECT_GT(after.score, before.score);
    EXPECT_EQ(after.turns, before.turns - 1) << "one chain, burst once";
}

TEST_F(WindowInputTest, MouseCopiesOfATouchAloneDrawNothing) {
    StartApp(Options());
    WaitPlayable();
    const std::vector<const Ball*> chain = FindChainOfThree(gm());
    ASSERT_EQ(chain.size(), 3u);
    const Counters before = Read();
    PushMouse(SDL_MOUSEBUTTONDOWN, At(*chain[0]), SDL_TOUCH_MOUSEID);
    UntilRead();
    EXPECT_FALSE(gm().isTouched);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        PushMouse(SDL_MOUSEMOTION, At(*chain[i]), SDL_TOUCH_MOUSEID);
        UntilRead();
    }
    PushMouse(SDL_MOUSEBUTTONUP, At(*chain.back()), SDL_TOUCH_MOUSEID);
    UntilRead();
    Run(1.0);
    EXPECT_EQ(Read().score, before.score);
    EXPECT_EQ(Read().turns, before.turns);
}

// Plays a script in a screenshot run of the stage and hands back the app as the run left it.
std::unique_ptr<App> PlayScript(const AppOptions& base, const std::string& text, int stage) {
    std::vector<headless::ScriptCommand> commands;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        headless::ParsedLine parsed = headless::ParseScriptLine(line, ++number);
        EXPECT_FALSE(parsed.IsError()) << parsed.error;
        if (parsed.command) commands.push_back(*parsed.command);
    }
    AppOptions options = base;
    options.script = commands;
    options.stage = stage;
    auto shot = std::make_unique<App>(options);
    EXPECT_EQ(shot->Run(), 0);
    return shot;
}

// A scripted screenshot run presses buttons through the same mouse path: an unknown name is
// passed over with a warning, the pause button opens the pause popup.
TEST_F(WindowInputTest, AScriptPressesButtonsThroughTheWindow) {
    const std::unique_ptr<App> shot =
        PlayScript(Options(), "wait 5\npress noSuchButton\npress buttonPause\nwait 1\n", kStage);
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
    const MainScene* main = shot->mainScene();
    ASSERT_NE(main, nullptr);
    const UIManager* hud = main->scene()->Find<UIManager>();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->IsActivedPausePopup());
    EXPECT_FALSE(main->session().gameMaster()->isPlayable);
}

// `item` taps an item's button and then its ball through the window: the first rainbow's hint
// takes the second tap (it covers the whole screen), then the rainbow turns the ball; the
// hammer breaks one, each use taken from the stock `--items` gave.
TEST_F(WindowInputTest, AScriptUsesItemsThroughTheWindow) {
    constexpr int kBall = 12;
    AppOptions options = Options();
    options.items = 3;
    const std::unique_ptr<App> shot =
        PlayScript(options, "wait 5\nitem Rainbow 12\nitem Rainbow\nitem Rainbow 12\nwait 0.5\nitem Hammer 20\nwait 1\n", kStage);
    const MainScene* main = shot->mainScene();
    ASSERT_NE(main, nullptr);
    const GameMaster& game = *main->session().gameMaster();
    const PlayerInfoManager& profile = *main->session().profile();
    EXPECT_EQ(profile.ItemCount(DataMaster::ItemType::Rainbow), 2);
    EXPECT_EQ(profile.ItemCount(DataMaster::ItemType::Hammer), 2);
    EXPECT_FALSE(game.isUseItemMode);
    bool linkBall = false;
    for (const Ball* ball : game.ballList) {
        if (IsLive(ball) && ball->ballNum == kBall) linkBall = ball->ballType == DataMaster::BallType::Link;
        EXPECT_FALSE(IsLive(ball) && ball->ballNum == 20) << "the hammer left its ball";
    }
    EXPECT_TRUE(linkBall) << "the rainbow did not turn its ball";
}

// A reaper is not of the field's ball list, yet a script finds it by its number like any ball:
// the hammer on each of the two reapers of stage 102 (one mark each, three locks; the first reaper
// stage, 42, runs a lesson that holds the items off) defeats it.
TEST_F(WindowInputTest, AScriptHammersAReaperByItsNumber) {
    constexpr int kReaperStage = 102;
    AppOptions options = Options();
    options.items = 3;
    const std::unique_ptr<App> shot =
        PlayScript(options, "wait 6\nitem Hammer 48\nwait 0.5\nitem Hammer 49\nwait 2\n", kReaperStage);
    const MainScene* main = shot->mainScene();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->session().profile()->ItemCount(DataMaster::ItemType::Hammer), 1);
    EXPECT_TRUE(main->session().gameMaster()->reapers.reaperList.empty()) << "a reaper the hammer missed stands";
}

// `jump` taps the jump button: from stage 10 a jump the button does not offer costs a turn.
TEST_F(WindowInputTest, AScriptedJumpTapsTheJumpButton) {
    constexpr int kJumpCostStage = 10;
    const int turnsLeft =
        PlayScript(Options(), "wait 5\nwait 0.5\n", kJumpCostStage)->mainScene()->session().gameMaster()->leftTurn;
    // A fresh profile again: a second start of the same one would open with the daily bonus.
    AppOptions again = Options();
    again.dataDir = dir / "again";
    const int afterJump =
        PlayScript(again, "wait 5\njump\nwait 0.5\n", kJumpCostStage)->mainScene()->session().gameMaster()->leftTurn;
    EXPECT_EQ(afterJump, turnsLeft - 1);
}

}  // namespace
}  // namespace berrova

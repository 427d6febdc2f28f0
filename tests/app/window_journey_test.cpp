// The game as a player meets it, end to end through the window: a fresh profile boots through the
// title to stage 1's information over the map, stage 1 played to a clear with chains found on the
// live field, Next into stage 2's information and that stage, a goal counted there, pause, resume
// and restart, the window losing focus, and back to the map; a returning player going from the
// title through the day's bonus to the map, into the open stage from its slot, to a clear and
// back to the map with the next stage open; every way out of a popup leading to the map at the
// right place or to a stage that can be played; a script doing title, map, stage and back. Each
// step is checked on what the frame draws.
//
// Set BERROVA_JOURNEY_FRAMES to a folder to keep a PNG of every checked step there.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/headless/script.h"
#include "app/renderer.h"
#include "app/window_fixture.h"
#include "play/ball.h"
#include "lobby/menu_manager.h"
#include "lobby/slot_stage.h"
#include "play/game_master.h"
#include "profile/player_info_manager.h"
#include "scene/main_scene.h"
#include "services/title.h"
#include "stage_data/db_manager.h"

namespace berrova {
namespace {

using BallType = DataMaster::BallType;

class WindowJourneyTest : public testing::WindowFixture {
protected:
    // Makes `stage` short: `yellows` yellow fruit to win in `turns` turns.
    static void ShortenStage(engine::Scene& scene, int stage, int yellows, int turns = 3) {
        DBManager* db = scene.Find<DBManager>();
        if (!db) return;
        StageInfo info = db->GetStageInfo(stage, 0);
        info.goalTypes = GoalSet{DataMaster::GoalType::Star};
        info.starGoals = {yellows, 0, 0, 0, 0};
        info.limit = turns;
        db->InputNewDBData(DBManager::GetStageKey(stage), 0, info);
    }

    const PlayerInfoManager& profile() const { return *app->mainScene()->session().profile(); }

    // The first number in an object's drawn text, if any ("Stage 12" and "12" both read 12).
    std::optional<int> HudNumber(const std::string& object) const {
        const std::string text = HudText(object);
        const auto digit = std::find_if(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
        if (digit == text.end()) return std::nullopt;
        int value = 0;
        for (auto it = digit; it != text.end() && std::isdigit(static_cast<unsigned char>(*it)); ++it) value = value * 10 + (*it - '0');
        return value;
    }
    // No result, continue or pause popup and no clear character on the screen.
    void ExpectNothingOverTheField() const {
        for (const char* object : {"objGameClearFrame", "objGameOverFrame", "objGameContinueFrame", "objGamePauseFrame",
                                   "clearCharEffect1", "objAllBlackFrame"}) {
            EXPECT_FALSE(Drawn(object)) << object << " is still on the screen";
        }
    }

    // The slot of a stage on the map page shown, if any.
    const SlotStage* Slot(int stage) const {
        for (const SlotStage* slot : menu().Views().map.slotStage) {
            if (slot->StageNum() == stage && slot->root()->activeSelf()) return slot;
        }
        return nullptr;
    }
    std::string SlotPicture(int stage) const {
        const SlotStage* slot = Slot(stage);
        return slot != nullptr ? slot->imageBackground()->sprite()->picture.name() : std::string();
    }

    // Back on the map after a stage: the fade is over, the map shows at the open stage.
    void ExpectTheMapAt(int openStage) {
        ASSERT_TRUE(RunUntil([this] { return menu().IsActiveMap() && !Drawn("objFadeBlackFrame"); }, 5.0));
        Run(0.7);
        DrawFrame();
        EXPECT_TRUE(Drawn("imageMapBackground"));
        EXPECT_FALSE(Drawn("objTopFrameBack")) << "the play HUD is hidden on the map";
        EXPECT_EQ(menu().lastStage, openStage);
        EXPECT_EQ(SlotPicture(openStage), "lobby/slot_ready") << "the open stage is ready on the page shown";
        EXPECT_TRUE(Drawn("currentStepEffect"));
    }

    // From the map: the open stage's slot opens its information, whose Play starts it.
    void EnterFromTheMap(int stage) {
        Click(("slotStage" + std::to_string(stage)).c_str());
        Run(0.5);
        DrawFrame();
        ASSERT_TRUE(Drawn("objInfoPopupFrame")) << "no information popup";
        EXPECT_EQ(HudText("textStagePopupLevelNum"), std::to_string(stage));
        Click("buttonStageStart");
        WaitPlayable();
    }

    // Waits out the burst and the refill of the last chain.
    void Settle() {
        RunUntil([this] { return !gm().isDestroyPlaying && !gm().isBombPlaying; }, 10.0);
        Run(1.2);
    }

    // The longest chain (up to `longest`) on the live field, of a colour `wanted` accepts.
    std::vector<const Ball*> ChainOnField(std::size_t longest, const std::function<bool(BallType)>& wanted = {}) const {
        for (std::size_t length = longest; length >= 3; --length) {
            for (int c = 0; c < DataMaster::ColorCount; ++c) {
                const auto colour = static_cast<BallType>(c);
                if (wanted && !wanted(colour)) continue;
                std::vector<const Ball*> chain = FindChain(gm(), length, colour);
                if (!chain.empty()) return chain;
            }
        }
        return {};
    }

    // Plays one chain found on the field; true when one was drawn.
    bool PlayChain(std::size_t longest = 5, const std::function<bool(BallType)>& wanted = {}) {
        const std::vector<const Ball*> chain = ChainOnField(longest, wanted);
        if (chain.empty()) return false;
        MouseChain(chain);
        Settle();
        return true;
    }

    // A chain through the window bursts: the score grows and (on a turn stage) a turn goes.
    void ExpectAChainBursts() {
        const int score = gm().Score();
        const int turns = gm().leftTurn;
        // A lesson's chains use no turn.
        const bool countsTurns = gm().limitType == DataMaster::LimitType::Turn && !gm().isTutorialMission;
        ASSERT_TRUE(PlayChain(3)) << "no chain of three on the field";
        EXPECT_GT(gm().Score(), score) << "the chain scored nothing";
        if (countsTurns) {
            EXPECT_EQ(gm().leftTurn, turns - 1);
        }
    }

    // Plays chains found on the live field until the clear popup opens.
    void PlayToClear() {
        for (int chains = 0; chains < 80; ++chains) {
            if (ui()->IsActivedClearPopup()) break;
            if (!gm().isPlayable) {
                ASSERT_TRUE(RunUntil([this] { return gm().isPlayable || ui()->IsActivedClearPopup(); }, 60.0))
                    << "the stage stopped being playable without a clear";
                continue;
            }
            if (!PlayChain(7)) Run(1.0);  // nothing to link: the hint and the shuffle come
        }
        ASSERT_TRUE(RunUntil([this] { return ui()->IsActivedClearPopup(); }, 60.0)) << "no clear popup";
        Run(3.0);  // the stars, the coins and the button row
    }

    // Plays short chains away from the goals until the turns run out and the continue popup (or,
    // with no continue left, the game-over popup) opens.
    void LoseStage() {
        const auto offGoal = [this](BallType colour) {
            return gm().starGoalCounts[static_cast<std::size_t>(colour)] <= 0;
        };
        for (int chains = 0; chains < 120 && gm().isPlayable; ++chains) {
            if (!PlayChain(3, offGoal) && !PlayChain(3)) Run(1.0);
        }
        ASSERT_TRUE(RunUntil([this] { return ui()->IsActivedContinuePopup() || ui()->IsActivedGameOverPopup(); }, 30.0))
            << "the stage never ended";
        Run(1.0);
    }
};

TEST_F(WindowJourneyTest, AFreshProfilePlaysStageOneToAClearAndGoesOn) {
    StartApp(Options(0));
    // The title scene's loading bar, then the main scene's title, which asks for a touch.
    ASSERT_TRUE(RunUntil([this] { return scene().Find<Title>() != nullptr; }, 5.0)) << "no title scene";
    Snap("00-title-loading");
    EXPECT_TRUE(Drawn("imageTitleLogo"));
    EXPECT_TRUE(Drawn("imageLoadBarBack"));
    WaitForTitleTouch();
    Snap("00-title-touch");
    EXPECT_FALSE(HudText("objTouchScreenText").empty());
    EXPECT_FALSE(Drawn("objTopFrameBack")) << "no play HUD on the title";

    // The first touch ever: the welcome gift, and stage 1's information over the map.
    Click("objTitleButton");
    Run(1.5);
    Snap("00-stage1-information");
    EXPECT_TRUE(Drawn("objWelcomeGift"));
    EXPECT_EQ(profile().ItemCount(DataMaster::ItemType::Hammer), 1);
    EXPECT_TRUE(Drawn("objInfoPopupFrame"));
    EXPECT_EQ(HudText("textStagePopupLevelNum"), "1");
    EXPECT_EQ(HudText("imageGoalInfoStars5Count"), "24");
    EXPECT_EQ(menu().lastStage, 1);
    Click("buttonStageStart");
    WaitPlayable();
    ASSERT_EQ(app->mainScene()->session().stage(), 1) << "a fresh profile starts at stage 1";
    Snap("01-stage1-open");
    EXPECT_EQ(HudNumber("textMission"), 1);
    EXPECT_EQ(HudText("objTargetBallSlots5Count"), "24") << "stage 1 counts 24 fruit of any colour";

    // The first chain counts down the combined slot, once its flying icons have arrived.
    const std::vector<const Ball*> first = ChainOnField(5);
    ASSERT_FALSE(first.empty());
    MouseChain(first);
    Settle();
    Snap("02-stage1-first-chain");
    EXPECT_EQ(HudNumber("objTargetBallSlots5Count"), 24 - static_cast<int>(first.size()));

    PlayToClear();
    Snap("03-stage1-clear");
    EXPECT_TRUE(Drawn("objGameClearFrame"));
    EXPECT_TRUE(Drawn("objTargetBallSlots5ClearIcon")) << "the combined slot shows its clear mark";
    EXPECT_EQ(HudText("objTargetBallSlots5Count"), "");
    EXPECT_EQ(profile().StageStars(1) > 0, true);

    // Next: stage 2's information over the field, then stage 2, dealt and playable, nothing of
    // stage 1 left over the field.
    Click("buttonClearNext");
    Run(1.0);
    Snap("04-stage2-information");
    EXPECT_TRUE(Drawn("objInfoPopupFrame"));
    EXPECT_EQ(HudText("textStagePopupLevelNum"), "2");
    EXPECT_TRUE(Drawn("objStartInfoCrossButton")) << "over the field the popup can lead back to the map";
    Click("buttonStageStart");
    WaitPlayable();
    Snap("04-stage2-open");
    EXPECT_EQ(app->mainScene()->session().stage(), 2);
    EXPECT_EQ(HudNumber("textMission"), 2);
    ExpectNothingOverTheField();

    // A chain of a goal colour moves that colour's counter.
    const auto onGoal = [this](BallType colour) { return gm().starGoalCounts[static_cast<std::size_t>(colour)] > 0; };
    const std::vector<const Ball*> goalChain = ChainOnField(4, onGoal);
    ASSERT_FALSE(goalChain.empty()) << "no chain of a goal colour on stage 2";
    const std::string slot = "objTargetBallSlots" + std::to_string(ToInt(goalChain.front()->ballType)) + "Count";
    DrawFrame();
    const std::optional<int> before = HudNumber(slot);
    ASSERT_TRUE(before) << slot << " shows no count";
    MouseChain(goalChain);
    Settle();
    Snap("05-stage2-goal-chain");
    EXPECT_EQ(HudNumber(slot), *before - static_cast<int>(goalChain.size()));

    // Pause, resume: the chain goes on bursting.
    Click("buttonPause");
    Run(0.5);
    Snap("06-stage2-paused");
    EXPECT_TRUE(Drawn("objGamePauseFrame"));
    Click("buttonResume");
    Run(0.5);
    DrawFrame();
    EXPECT_FALSE(Drawn("objGamePauseFrame"));
    ExpectAChainBursts();

    // Restart from the pause popup: a fresh attempt of the same stage.
    Click("buttonPause");
    Run(0.5);
    Click("buttonPauseRetry");
    WaitPlayable();
    Snap("07-stage2-restarted");
    EXPECT_EQ(HudNumber("textMission"), 2);
    EXPECT_EQ(gm().Score(), 0);
    EXPECT_EQ(HudNumber("leftTurn"), gm().leftTurn);
    ExpectNothingOverTheField();
    ExpectAChainBursts();

    // The window losing focus pauses; coming back leaves the pause popup up until Resume.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Run(0.5);
    Snap("08-focus-lost");
    EXPECT_TRUE(Drawn("objGamePauseFrame"));
    EXPECT_FALSE(gm().isPlayable);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Run(0.5);
    DrawFrame();
    EXPECT_TRUE(Drawn("objGamePauseFrame")) << "coming back closed the pause popup";
    Click("buttonResume");
    Run(0.5);
    ExpectAChainBursts();

    // Minimised: paused as well.
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Run(0.5);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Run(0.5);
    Snap("09-minimised-and-back");
    EXPECT_TRUE(Drawn("objGamePauseFrame"));
    EXPECT_FALSE(gm().isPlayable);

    // Escape is the back key: it closes the pause popup, and pauses again.
    PushKey(SDLK_ESCAPE);
    Run(0.6);
    DrawFrame();
    EXPECT_FALSE(Drawn("objGamePauseFrame")) << "Escape resumes";
    EXPECT_TRUE(gm().isPlayable);
    PushKey(SDLK_ESCAPE);
    Run(0.6);
    DrawFrame();
    EXPECT_TRUE(Drawn("objGamePauseFrame")) << "Escape pauses";

    // Close: back to the map, stage 1 with its stars, stage 2 the open one.
    Click("buttonPauseExit");
    ExpectTheMapAt(2);
    Snap("09-back-on-the-map");
    EXPECT_EQ(SlotPicture(1), "lobby/slot_star" + std::to_string(profile().StageStars(1)));

    // Escape on the map asks whether to quit; again, it closes the question.
    PushKey(SDLK_ESCAPE);
    Run(0.6);
    Snap("11-exit-question");
    EXPECT_TRUE(Drawn("objExitGamePopupFrame"));
    PushKey(SDLK_ESCAPE);
    Run(0.6);
    DrawFrame();
    EXPECT_FALSE(Drawn("objExitGamePopupFrame"));
    EXPECT_TRUE(Drawn("imageMapBackground"));
}

// A returning player: the title's touch gives the day's bonus, closing it shows the map at the
// open stage, whose slot leads through its information into play; the clear's Close goes back to
// the map with the stars on the stage just won and the stage after it open.
TEST_F(WindowJourneyTest, AReturningPlayerWinsTheOpenStageFromTheMapAndFindsTheNextOneOpen) {
    StoreReturningPlayer({{1, 2}});
    StartApp(Options(0), [](engine::Scene& scene) { ShortenStage(scene, 2, 3, 30); });
    WaitForTitleTouch();
    Click("objTitleButton");
    Run(1.5);
    Snap("30-daily-bonus");
    EXPECT_FALSE(Drawn("objWelcomeGift")) << "the welcome gift is for the first start only";
    EXPECT_TRUE(Drawn("objDailyRewardPopupFrame")) << "the first start of the day gives its bonus";
    Click("buttonDailyBonusOk");
    ExpectTheMapAt(2);
    Snap("31-map-at-stage2");
    EXPECT_EQ(SlotPicture(1), "lobby/slot_star2");
    EXPECT_EQ(SlotPicture(3), "lobby/slot_closed");

    // A closed stage's slot opens nothing; the open one opens its information, and Play.
    Click("slotStage3");
    Run(0.5);
    DrawFrame();
    EXPECT_FALSE(Drawn("objInfoPopupFrame")) << "stage 3 is not open yet";
    EnterFromTheMap(2);
    EXPECT_EQ(app->mainScene()->session().stage(), 2);
    PlayToClear();
    Snap("32-stage2-clear");
    const int stars = profile().StageStars(2);
    EXPECT_GT(stars, 0);

    Click("buttonClearClose");
    ExpectTheMapAt(3);
    Snap("33-map-at-stage3");
    EXPECT_EQ(SlotPicture(2), "lobby/slot_star" + std::to_string(stars)) << "the stage just won shows its stars";
    EXPECT_EQ(SlotPicture(1), "lobby/slot_star2");
    EnterFromTheMap(3);
    EXPECT_EQ(app->mainScene()->session().stage(), 3);
}

// Every way out of a result or pause popup leads to a stage the player can play: Next and Restart
// at once, Close back to the map (the open stage ready there, a cleared stage with its stars)
// and from the map into the open stage again.
TEST_F(WindowJourneyTest, EveryWayOutOfAPopupLeadsToAPlayableStage) {
    constexpr int kStage = 3;
    struct Case {
        const char* name;
        bool win;                   // reach the clear popup, else the game-over popup
        std::vector<const char*> clicks;
        bool toMap;                 // back to the map, then into the open stage from there
        int stageAfter;             // the stage played afterwards
    };
    const Case cases[] = {
        {"clear-next", true, {"buttonClearNext", "buttonStageStart"}, false, kStage + 1},
        {"clear-restart", true, {"buttonClearRetry"}, false, kStage},
        {"clear-close", true, {"buttonClearClose"}, true, 1},  // the first open stage of the profile
        {"pause-close", false, {"buttonPause", "buttonPauseExit"}, true, 1},
        {"fail-restart", false, {"buttonGiveUp", "buttonFailRetry"}, false, kStage},
        {"fail-close", false, {"buttonGiveUp", "buttonFailClose"}, true, 1},
        {"next-then-cross", true, {"buttonClearNext", "objStartInfoCrossButton"}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "profile");
        // Stage 3 made short: three yellow fruit to win, three turns to lose.
        StartApp(Options(kStage), [](engine::Scene& scene) { ShortenStage(scene, kStage, 3); });
        WaitPlayable();
        if (c.win) {
            PlayToClear();
        } else if (std::string(c.clicks.front()) == "buttonGiveUp") {
            LoseStage();
            ASSERT_TRUE(ui()->IsActivedContinuePopup());
        }
        for (const char* button : c.clicks) {
            Click(button);
            Run(0.7);
        }
        if (c.toMap) {
            ExpectTheMapAt(1);
            Snap(std::string("10-") + c.name + "-map");
            EXPECT_EQ(SlotPicture(kStage), c.win ? "lobby/slot_star" + std::to_string(profile().StageStars(kStage))
                                                 : std::string("lobby/slot_closed"));
            EnterFromTheMap(c.stageAfter);
        } else {
            WaitPlayable();
        }
        Snap(std::string("10-") + c.name);
        EXPECT_EQ(app->mainScene()->session().stage(), c.stageAfter);
        EXPECT_EQ(HudNumber("textMission"), c.stageAfter);
        ExpectNothingOverTheField();
        ExpectAChainBursts();
        app.reset();
    }
}

// A script goes through the same window: the title's touch, the map's stage, play, and back.
TEST_F(WindowJourneyTest, AScriptGoesFromTheTitleToTheMapIntoAStageAndBack) {
    AppOptions options = Options(0);
    std::istringstream script(
        "wait 6\npress objTitleButton\nwait 2\npress buttonStageStart\nwait 6\n"
        "press buttonPause\nwait 0.5\npress buttonPauseExit\nwait 2\n");
    std::string error;
    ASSERT_TRUE(headless::ParseScript(script, options.script, error)) << error;
    StartApp(options);
    ASSERT_TRUE(RunUntil([this] { return app->ScriptFinished(); }, 40.0)) << "the script never ended";
    EXPECT_EQ(profile().StageStars(1), 0);
    ExpectTheMapAt(1);
    EXPECT_FALSE(gm().IsGameMode());
    EXPECT_EQ(profile().StageNum(), 1) << "the script played stage 1";
    EXPECT_EQ(SlotPicture(1), "lobby/slot_ready");
}

// A lost stage offers to go on for gold: with enough gold the press pays and play goes on, without
// it the gold popup opens over the offer, which stays until the player gives up or pays.
TEST_F(WindowJourneyTest, ALostStageContinuesForGoldOrOpensTheGoldPopup) {
    constexpr int kStage = 3;
    constexpr int kContinueCost = 500;  // an ordinary stage's continue
    for (const int gold : {kContinueCost + 100, 0}) {
        SCOPED_TRACE(gold);
        std::filesystem::remove_all(dir / "profile");
        // Stage 3 made short to lose: a goal out of reach and three turns.
        StartApp(Options(kStage), [gold](engine::Scene& scene) {
            if (PlayerInfoManager* wallet = scene.Find<PlayerInfoManager>()) wallet->ChangeGoldCount(gold);
            ShortenStage(scene, kStage, 500);
        });
        WaitPlayable();
        LoseStage();
        ASSERT_TRUE(ui()->IsActivedContinuePopup());
        Snap("20-continue-" + std::to_string(gold));
        EXPECT_EQ(HudNumber("textGoldCount"), gold) << "the continue shows the gold bar";
        Click("buttonContinueGold");
        Run(1.0);
        Snap("21-continue-gold-" + std::to_string(gold));
        if (gold >= kContinueCost) {
            EXPECT_EQ(profile().Gold(), gold - kContinueCost);
            WaitPlayable();
            DrawFrame();
            ExpectNothingOverTheField();
            EXPECT_FALSE(Drawn("imageChargeFrame"));
            ExpectAChainBursts();
        } else {
            EXPECT_EQ(profile().Gold(), 0);
            EXPECT_TRUE(Drawn("imageChargeFrame")) << "the gold popup is on the screen";
            EXPECT_TRUE(Drawn("objGameContinueFrame")) << "the offer waits under it";
            Click("buttonChargeClose");
            Run(0.5);
            DrawFrame();
            EXPECT_FALSE(Drawn("imageChargeFrame"));
            EXPECT_TRUE(Drawn("objGameContinueFrame"));
            EXPECT_TRUE(gm().IsContinueOffered());
        }
        app.reset();
    }
}

}  // namespace
}  // namespace berrova

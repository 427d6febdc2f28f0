// The lobby as a player meets it in a real main scene: the stage map's pages and slots, the stage
// information, the back key, the settings and the language, share and the other addresses, and
// the review prompt. Buttons are pressed where they show, through the scene's click targeting.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/main_loop.h"
#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/temporary_folder.h"
#include "engine/ui_widgets.h"
#include "hud/ui_manager.h"
#include "lobby/menu_manager.h"
#include "lobby/slot_stage.h"
#include "lobby/stage_info_fill.h"
#include "play/game_master.h"
#include "profile/daily_bonus.h"
#include "profile/data_dir.h"
#include "profile/date_source.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"
#include "profile/skin_selection.h"
#include "scene/lobby_scene_builder.h"
#include "scene/play_session.h"
#include "services/audio_manager.h"
#include "services/fixed_texts.h"
#include "services/text_master.h"
#include "stage_data/db_manager.h"

namespace berrova {
namespace {

// Stages past this one are not open to play yet.
constexpr int kLastOpenStage = 1700;

namespace fs = std::filesystem;
using Lang = DataMaster::LanguageType;

// Each frame gets this fixed step, so timings in the tests do not depend on the speed of the
// machine.
constexpr double kFrame = 1.0 / 60.0;

// Runs one session at a time on a temporary data folder. The members are public because the back
// key cases reach them through a LobbyTest reference, which protected access would not allow.
class LobbyTest : public testing::Test {
public:
    // Ends the session while the folder, platform and dates it was given still exist.
    void TearDown() override { session.reset(); }

    // Stars stored before the program starts, and a player who has passed the title before.
    void Store(const std::map<int, int>& stars) const {
        // Writes straight to the profile's file, so it has to come before Start, which reads it.
        engine::Preferences store(ProfileStorePath(folder.Path()).string());
        store.SetInt(keys::IsNewUser.name, 0);
        store.SetInt(keys::DailyRewardTime.name, 99999999);
        // Sets only the stages named. Stars from an earlier Store or session stay in the file,
        // which is why tests that need a clean profile delete it first.
        for (const auto& [stage, count] : stars) store.SetInt(StageStarKey(stage).name, count);
        store.Save();
    }

    // Calling it again acts as a restart of the program: the profile on disk stays, and so does
    // the platform with its recorded texts and addresses.
    void Start(SessionStart start = SessionStart::Map, int stage = 0) {
        // The old session must end before a new one opens the same data folder.
        session.reset();
        session = std::make_unique<PlaySession>();
        PlaySessionOptions options;
        options.dataDir = folder.Path();
        options.stageTableFile = PlaySession::DefaultStageTable();
        options.stage = stage;
        options.start = start;
        options.platform = &platform;
        options.dates = &dates;
        std::string error;
        ASSERT_TRUE(session->Start(options, error)) << error;
        // Gives the new scene a few frames before a test looks at it or presses anything.
        Run(0.1);
    }

    // These accessors look the object up in the current session on each call, so they stay right
    // after a restart. References taken from them do not outlive the session.
    MenuManager& Menu() const { return *session->scene()->Find<MenuManager>(); }
    PlayerInfoManager& Profile() const { return *session->profile(); }
    GameMaster& Game() const { return *session->gameMaster(); }
    UIManager& Hud() const { return *session->scene()->Find<UIManager>(); }
    engine::SceneObject& Root() const { return session->scene()->Root(); }
    void Run(double seconds) const {
        // Runs at least the time asked for, rounded up to whole frames. Run(kFrame) is exactly one
        // frame: the loop enters at 0 and stops when t reaches kFrame.
        for (double t = 0.0; t < seconds; t += kFrame) session->loop()->RunFrame(kFrame);
    }

    // Null means either missing or switched off, by itself or by a parent. Checks against null
    // therefore do not tell the two apart.
    engine::SceneObject* Shown(const std::string& name) const {
        engine::SceneObject* found = Root().FindInDescendants(name);
        return found != nullptr && found->IsActiveInHierarchy() ? found : nullptr;
    }
    // Presses a button where it shows: the click must reach it (nothing drawn over it takes it).
    void Press(const std::string& name) const {
        engine::SceneObject* button = Shown(name);
        ASSERT_NE(button, nullptr) << name << " is not shown";
        // The hit rectangle is in the button's own space, so its centre is converted to the
        // scene's space before the click target is looked up.
        const engine::Vec2 at = button->TransformPoint(button->button()->hitRect.center);
        ASSERT_EQ(engine::FindClickTarget(Root(), at), button) << name << " is covered";
        button->button()->Click();
        Run(0.1);
    }
    // Reads the text even when the object is hidden, unlike Shown. A missing object or text gives
    // an empty string.
    std::string TextOf(const std::string& name) const {
        const engine::SceneObject* object = Root().FindInDescendants(name);
        return object != nullptr && object->text() != nullptr ? object->text()->text : std::string();
    }

    // The slot of a stage on the page shown, or null.
    const SlotStage* Slot(int stage) const {
        // Searches by the number a slot carries now: the same slots serve different stages as
        // pages turn, so a position in the list does not identify a stage.
        for (const SlotStage* slot : Menu().Views().map.slotStage) {
            if (slot->StageNum() == stage) return slot;
        }
        return nullptr;
    }
    std::string Background(int stage) const {
        const SlotStage* slot = Slot(stage);
        // The text in place of a picture name makes a failed comparison say that the slot was
        // missing.
        return slot != nullptr ? slot->imageBackground()->sprite()->picture.name() : std::string("(no slot)");
    }
    // The back key pressed once (and let go), and the frame that reads it.
    void Back() {
        platform.pendingBackKeys = 1;
        // The wait also covers the half second in which the key does not act again, so a second
        // Back right after is read too.
        Run(BackKeyWait());
    }
    // Slightly longer than the half-second repeat of the back key.
    static double BackKeyWait() { return 0.6; }

    engine::TemporaryFolder folder{"berrova-lobby"};
    engine::MemoryPlatform platform;
    // A fixed day, so that nothing tied to the calendar changes with the date the tests are run
    // on.
    ManualDateSource dates{2024, 5, 10};
    // Declared last, so it would be destroyed before the members it uses even without TearDown.
    std::unique_ptr<PlaySession> session;
};

// ---------------------------------------------------------------------------
// The map

TEST_F(LobbyTest, TheMapShowsEachStageInItsState) {
    struct Case {
        const char* name;
        std::map<int, int> stars;
        int lastStage;
        std::map<int, std::string> pictures;  // stage -> background picture on the page shown
    };
    std::map<int, int> all;
    // Gives each stage 1 to 3 stars in turn. Stage 1699 leaves a remainder of 1 and so has two
    // stars, which the case below computes the same way.
    for (int stage = 1; stage <= kLastOpenStage; ++stage) all[stage] = 1 + stage % 3;
    // In "some stars" the open stage is 4 although stage 5 has a star, and 5 keeps its picture. In
    // the last case a star on 2000 opens 1700 but leaves 1699 closed.
    const Case cases[] = {
        {"fresh", {}, 1, {{1, "lobby/slot_ready"}, {2, "lobby/slot_closed"}, {80, "lobby/slot_closed"}}},
        {"some stars",
         {{1, 3}, {2, 1}, {3, 2}, {5, 1}},
         4,
         {{1, "lobby/slot_star3"}, {2, "lobby/slot_star1"}, {3, "lobby/slot_star2"}, {4, "lobby/slot_ready"},
          {5, "lobby/slot_star1"}, {6, "lobby/slot_closed"}}},
        // The open stage stays the last the map opens, however far the stars go.
        {"all open stages", all, 1700,
         {{1699, "lobby/slot_star" + std::to_string(1 + 1699 % 3)}, {1700, "lobby/slot_ready"},
          {1701, "lobby/slot_beyond"}, {1760, "lobby/slot_beyond"}}},
        {"only the last stage", {{2000, 3}}, 1700, {{1700, "lobby/slot_ready"}, {1699, "lobby/slot_closed"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The session ends first, so nothing can write the old profile back after it is deleted.
        // Without the deletion, stars of the case before would show up in this one.
        session.reset();
        std::filesystem::remove_all(ProfileStorePath(folder.Path()));
        Store(c.stars);
        Start();
        EXPECT_EQ(Menu().lastStage, c.lastStage);
        const SlotStage* ready = Slot(c.lastStage);
        ASSERT_NE(ready, nullptr) << "the page shown holds the open stage";
        // Both helpers are used together: the open stage gives a scroll position, and that
        // position gives the page that must be showing.
        EXPECT_EQ(Menu().scrollIndex, MenuManager::PageOfScroll(MenuManager::ScrollOfStage(c.lastStage)));
        // The effect marking the current stage is attached to that slot's picture, so it has to be
        // moved there whenever the open stage changes.
        EXPECT_EQ(Menu().Views().map.currentStepEffect->parent(), ready->imageBackground());
        for (const auto& [stage, picture] : c.pictures) {
            SCOPED_TRACE(stage);
            const SlotStage* slot = Slot(stage);
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(Background(stage), picture);
            // Open means inside the open range and either the current stage or one with stars. In
            // "some stars" that gives 4 and 5 open and 6 closed.
            const bool open = stage <= kLastOpenStage && (stage == c.lastStage || c.stars.count(stage) > 0);
            EXPECT_EQ(slot->IsUnlock(), open);
            // Slots past the open range stay on the map but lose their number and their goal icon.
            const bool beyond = stage > kLastOpenStage;
            EXPECT_EQ(slot->textStageLevel()->text()->text, beyond ? std::string() : std::to_string(stage));
            EXPECT_EQ(slot->imageGoalIcon()->activeSelf(), !beyond);
        }
        // A tap on a closed or beyond slot opens nothing; on the open one its information.
        for (const auto& [stage, picture] : c.pictures) {
            const SlotStage* slot = Slot(stage);
            // Open slots are skipped, since pressing them would bring up the information and cover
            // the slots still to be pressed.
            if (slot == nullptr || slot->IsUnlock()) continue;
            // Press demands that the slot itself takes the click, so a closed slot must still
            // receive it and then do nothing.
            Press("slotStage" + std::to_string(stage));
            EXPECT_FALSE(Menu().IsActivedInfoPopup()) << stage << " opened";
        }
        Press("slotStage" + std::to_string(c.lastStage));
        EXPECT_TRUE(Menu().IsActivedInfoPopup());
        // Opening the information also selects the stage in the profile.
        EXPECT_EQ(Profile().StageNum(), c.lastStage);
    }
}

TEST_F(LobbyTest, PagesReachFromTheFirstStageToTheLastAndHideWhatLiesBeyond) {
    Store({});
    Start();
    // The scroll runs from 1 at the first stage down to 0 at the last, so page numbers grow as the
    // value falls.
    EXPECT_EQ(MenuManager::PageOfScroll(1.0f), 0);
    EXPECT_EQ(MenuManager::PageOfScroll(0.0f), 24) << "25 pages of 80 stages";
    // Close to either end the position is held at the limit: stage 12 is in the third row from the
    // start and 1989 in the third from the end.
    EXPECT_FLOAT_EQ(MenuManager::ScrollOfStage(12), 1.0f);
    EXPECT_FLOAT_EQ(MenuManager::ScrollOfStage(1989), 0.0f);
    // The stages the page of each jump holds; past 2000 the slots hide, and show again after.
    for (int stage : {1, 500, 1700, 2000, 1}) {
        SCOPED_TRACE(stage);
        Menu().InitScrollSlotPos(stage);
        const SlotStage* shown = Slot(stage);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->root()->activeSelf());
        for (const SlotStage* slot : Menu().Views().map.slotStage) {
            // A page can hold more slots than there are stages left, and the extra ones must be
            // switched off instead of showing numbers past 2000.
            EXPECT_EQ(slot->root()->activeSelf(), slot->StageNum() <= 2000) << slot->StageNum();
        }
    }
}

// Wherever the map is scrolled to, the slots on the screen are a run of whole rows with no gap
// and no row missing at the screen's top or bottom edge: the page shown always has the stages
// the screen shows.
TEST_F(LobbyTest, EveryScrollPositionShowsAFullRunOfStages) {
    Store({});
    Start();
    engine::ScrollView& scroll = *Menu().Views().map.scrollRect->scrollView();
    constexpr float kEdge = 640.0f + 68.0f;  // a slot shows while any of it is on the screen
    // Tries 2001 positions, 1/2000 apart, from the top of the map to the bottom, which also covers
    // the places where one page gives way to the next.
    for (int i = 0; i <= 2000; ++i) {
        const float y = 1.0f - static_cast<float>(i) / 2000.0f;
        // No frame is run after this, so the slots have to be renumbered and moved within the
        // call.
        scroll.SetNormalizedPosition(y);
        std::map<int, float> rows;  // row -> its screen y
        std::map<int, int> perRow;
        for (const SlotStage* slot : Menu().Views().map.slotStage) {
            if (!slot->root()->IsActiveInHierarchy()) continue;
            const float at = slot->root()->WorldPosition().y;
            if (at > kEdge || at < -kEdge) continue;
            // Four stages to a row, counted from 0: stages 1 to 4 are row 0 and 5 to 8 are row 1.
            const int row = (slot->StageNum() - 1) / 4;
            rows[row] = at;
            ++perRow[row];
        }
        ASSERT_FALSE(rows.empty()) << "nothing on the screen at " << y;
        const int first = rows.begin()->first;
        const int last = rows.rbegin()->first;
        // A row absent from the middle of the run is caught too: looking it up in perRow gives 0,
        // which is not 4.
        for (int row = first; row <= last; ++row) {
            ASSERT_EQ(perRow[row], 4) << "row " << row << " at " << y;
        }
        // The rows next to the run would be off the screen, or do not exist.
        if (first > 0) {
            // Lower rows of stages sit higher on the screen, so the missing neighbour would be one
            // row height above the first. It must lie past the edge, or the player would see a
            // hole there.
            ASSERT_GT(rows.begin()->second + LobbyLayout::rowHeight, kEdge) << "a row missing at the top at " << y;
        }
        if (last < DataMaster::stageCount / 4 - 1) {
            // The same test at the other end: the row after the last would sit one row height
            // lower and must be below the screen. The condition above leaves out the map's final
            // row, which has no neighbour.
            ASSERT_LT(rows.rbegin()->second - LobbyLayout::rowHeight, -kEdge) << "a row missing at the bottom at " << y;
        }
    }
}

TEST_F(LobbyTest, AStageOpensItsInformationWithItsStarScores) {
    Store({{1, 3}, {2, 2}});
    Start();
    const DBManager& db = *session->scene()->Find<DBManager>();
    Press("slotStage2");
    ASSERT_TRUE(Menu().IsActivedInfoPopup());
    EXPECT_EQ(TextOf("textStagePopupLevelNum"), "2");
    // The marks come from the best score of the stage's first mission, counted as step 0.
    const std::array<int, 3> marks = StarMarkScores(db.GetMaxScore(2, 0));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TextOf("textScoreStar" + std::to_string(i)), std::to_string(marks[static_cast<std::size_t>(i)]));
        EXPECT_EQ(Shown("objScoreStar" + std::to_string(i)) != nullptr, i < 2) << "the stage's two stars";
    }
    EXPECT_EQ(Shown("objStartInfoCrossButton"), nullptr) << "opened from the map: no way back to the map";
    EXPECT_NE(Shown("buttonInfoClose"), nullptr);
    // The marks are 33%, 66% and all of the highest score: 4000 gives 1320, 2640 and 4000. A
    // highest score of zero gives three zeros.
    EXPECT_EQ(StarMarkScores(4000), (std::array<int, 3>{1320, 2640, 4000}));
    EXPECT_EQ(StarMarkScores(0), (std::array<int, 3>{0, 0, 0}));
    Press("buttonInfoClose");
    EXPECT_FALSE(Menu().IsActivedInfoPopup());

    // A stage with mission steps: a button per step, a lock on those it lacks, a mark on the one
    // shown.
    int multi = 0;
    for (int stage = 3; stage <= kLastOpenStage && multi == 0; ++stage) {
        // The step count is the number of the last step counted from 0, so 1 means two missions.
        // The search stops at the first such stage.
        if (db.GetStepCount(stage) == 1) multi = stage;
    }
    ASSERT_NE(multi, 0) << "no stage with two missions";
    // Called directly because this stage may be on another page or still closed, where a press
    // would not open it.
    Menu().OnClickedPopupItemButton(multi, true);
    EXPECT_NE(Shown("objMissionInfoStepButtons1"), nullptr);
    EXPECT_EQ(Shown("objMissionInfoStepButtons2"), nullptr);
    EXPECT_EQ(Shown("objMissionInfoStepLock0"), nullptr);
    EXPECT_NE(Shown("objMissionInfoStepLock1"), nullptr);
    EXPECT_NE(Shown("objMissionInfoCountImage1"), nullptr);
    Press("objMissionInfoStepButtons1");
    EXPECT_EQ(Menu().infoMissionStep, 1);
    EXPECT_NE(Shown("objMissionInfoStepButtons1")->Find("objMissionInfoStepMark"), nullptr);
    EXPECT_TRUE(Shown("objMissionInfoStepButtons1")->Find("objMissionInfoStepMark")->activeSelf());
    EXPECT_FALSE(Shown("objMissionInfoStepButtons0")->Find("objMissionInfoStepMark")->activeSelf());
    // Each mission has its own highest score, so choosing a step must recompute the marks. The
    // third mark equals the full score of step 1.
    const std::array<int, 3> second = StarMarkScores(db.GetMaxScore(multi, 1));
    EXPECT_EQ(TextOf("textScoreStar2"), std::to_string(second[2]));

    // Play starts the stage behind a fade.
    Press("buttonStageStart");
    // Leaves time for the fade to finish before the map and the chosen stage are checked.
    Run(3.0);
    EXPECT_FALSE(Menu().IsActiveMap());
    EXPECT_EQ(session->stage(), multi);
    EXPECT_TRUE(Game().IsGameMode() || Game().isPlayable || Profile().IsGaming());
}

// The ranked modes open from stage 11 on: the selection, a mode's information with its stored
// record, and Play on its reserved stage.
TEST_F(LobbyTest, ARankedModeStartsFromItsInformationOnItsReservedStage) {
    std::map<int, int> ten;
    // Ten cleared stages make 11 the open one, the first at which the ranked modes appear.
    for (int stage = 1; stage <= 10; ++stage) ten[stage] = 1;
    Store(ten);
    Start();
    ASSERT_NE(Shown("objRankModeButton"), nullptr) << "open from stage 11";
    const engine::SceneObject& mark = *Menu().Views().map.objRankModeNoti;
    EXPECT_TRUE(mark.IsActiveInHierarchy()) << "new: its mark shows";
    Press("objRankModeButton");
    ASSERT_TRUE(Menu().IsActivedRankSelectPopup());
    EXPECT_FALSE(mark.IsActiveInHierarchy()) << "seen once, the mark goes";
    // Stored before the information opens, so the popup has a record to show.
    Profile().SetRankScore(DataMaster::RankGameType::TimeScore, 9000);
    // Buttons count from 0, so 2 is the third mode: its text is RankModeDesc3, its stage 9903 and
    // its type TimeScore.
    Press("buttonRankMode2");
    ASSERT_TRUE(Menu().IsActivedInfoRankPopup());
    EXPECT_EQ(TextOf("textRankModeRecord"), "9000");
    EXPECT_EQ(TextOf("textRankModeDesc"), TextMaster().GetText(TextCode::RankModeDesc3, Lang::English));
    EXPECT_NE(Shown("imageRankModeBigMark"), nullptr);
    Press("buttonRankStart");
    Run(4.0);
    EXPECT_EQ(session->stage(), 9903);
    EXPECT_EQ(Game().rankGameType, DataMaster::RankGameType::TimeScore);
    EXPECT_FALSE(Menu().IsActiveMap());

    // Without ten stages cleared the map has no ranked modes.
    Store({});
    // The stars on disk must go, since Store adds to them. The session is ended first so that it
    // no longer uses the file.
    session.reset();
    std::filesystem::remove_all(ProfileStorePath(folder.Path()));
    Store({{1, 1}});
    Start();
    EXPECT_EQ(Shown("objRankModeButton"), nullptr);
}

// ---------------------------------------------------------------------------
// The back key

struct BackCase {
    // Added to the trace, so a failure names the popup it happened on.
    const char* name;
    // Brings the lobby into the state to be tested. It gets the fixture as an argument, as after
    // does, so one table can hold every case.
    std::function<void(LobbyTest&)> open;
    std::function<bool(LobbyTest&)> after;  // true when the key did what it should
};

TEST_F(LobbyTest, TheBackKeyClosesWhatIsOnTopFirstOnTheMap) {
    Store({{1, 1}});
    Start();
    const auto& menu = [](LobbyTest& t) -> MenuManager& { return t.Menu(); };
    const BackCase cases[] = {
        {"result over settings",
         [&](LobbyTest& t) {
             // The order matters: the settings open first so that the result lies over them, and
             // the key must close the result and leave the settings.
             menu(t).OnClickedOptionButton();
             menu(t).ShowStarRewardFailPopup();
         },
         [&](LobbyTest& t) { return !menu(t).IsActivedResultPopup() && menu(t).IsActivedOptionPopup(); }},
        {"error", [&](LobbyTest& t) { menu(t).ShowErrorPopup(); }, [&](LobbyTest& t) { return !menu(t).IsActivedErrorPopup(); }},
        {"gold popup", [](LobbyTest& t) { t.Profile().ShowChargePopup(); },
         [](LobbyTest& t) { return !t.Profile().IsActivedChargePopup(); }},
        {"gold popup under the cloud's dark blocker",
         [&](LobbyTest& t) {
             // Here the key must do nothing: while the blocker is up, the popup beneath it has to
             // stay open.
             t.Profile().ShowChargePopup();
             menu(t).OnTransperWait();
         },
         [&](LobbyTest& t) {
             // The answer is read before tidying up. The blocker and the popup are then removed by
             // the case itself, or the key would stay blocked for the cases that follow.
             const bool kept = t.Profile().IsActivedChargePopup();
             menu(t).SetWaitFrameBlack(false);
             t.Profile().HideChargePopup();
             return kept;
         }},
        {"language over settings",
         [&](LobbyTest& t) {
             // The language list opens from the settings, so one press of the key must go back a
             // single level.
             menu(t).OnClickedOptionButton();
             menu(t).OnClickedOpenLangPopup();
         },
         [&](LobbyTest& t) { return !menu(t).IsActivedLangPopup() && menu(t).IsActivedOptionPopup(); }},
        {"share", [&](LobbyTest& t) { menu(t).OnClickedSharedButton(); }, [&](LobbyTest& t) { return !menu(t).IsActivedSharePopup(); }},
        {"more games", [&](LobbyTest& t) { menu(t).OnClickedMoreGameButton(); },
         [&](LobbyTest& t) { return !menu(t).IsActivedMoreGamePopup(); }},
        {"daily bonus", [](LobbyTest& t) { t.session->scene()->Find<DailyBonus>()->GiveDailyReward(false); },
         [&](LobbyTest& t) { return !menu(t).IsActivedRewardPopup(); }},
        {"skins", [](LobbyTest& t) { t.session->scene()->Find<SkinSelection>()->OnClickedOpenSelectSkinPopupButton(); },
         [](LobbyTest& t) { return !t.session->scene()->Find<SkinSelection>()->IsActivedSelectSkinPopup(); }},
        {"ranked information over the selection",
         [&](LobbyTest& t) {
             // The information opens over the selection, and the selection must still be there
             // once the information is closed.
             menu(t).OnClickedRankGameSelectButton();
             menu(t).OnClickedInfoRankButton(2);
         },
         [&](LobbyTest& t) { return !menu(t).IsActivedInfoRankPopup() && menu(t).IsActivedRankSelectPopup(); }},
        {"ranked selection", [&](LobbyTest& t) { menu(t).OnClickedRankGameSelectButton(); },
         [&](LobbyTest& t) { return !menu(t).IsActivedRankSelectPopup(); }},
        {"stage information", [&](LobbyTest& t) { menu(t).OnClickedPopupItemButton(1, true); },
         [&](LobbyTest& t) { return !menu(t).IsActivedInfoPopup() && menu(t).IsActiveMap(); }},
        {"settings", [&](LobbyTest& t) { menu(t).OnClickedOptionButton(); },
         [&](LobbyTest& t) { return !menu(t).IsActivedOptionPopup(); }},
        {"tips", [&](LobbyTest& t) { menu(t).OnClickedShowTipPopupButton(); },
         [&](LobbyTest& t) { return !menu(t).IsActivedTipPopup(); }},
        {"the exit question", [&](LobbyTest& t) { menu(t).ShowExitGamePopup(); },
         [&](LobbyTest& t) { return !menu(t).IsActivedExitPopup() && !t.platform.quitRequested; }},
        {"nothing open: the exit question", [](LobbyTest&) {}, [&](LobbyTest& t) { return menu(t).IsActivedExitPopup(); }},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the last case left open. Cases with two layers leave the lower one behind,
        // such as the settings under the language list.
        Menu().OnClickClosePopupButton();
        c.open(*this);
        Run(0.1);
        Back();
        EXPECT_TRUE(c.after(*this));
    }
    // Yes to the exit question quits.
    Press("buttonExitGame");
    // Relies on the order of the table: its last case leaves the exit question open, and that is
    // where this button is.
    EXPECT_TRUE(platform.quitRequested);
}

TEST_F(LobbyTest, TheBackKeyOnTheTitleAsksOnlyOnceTheTitleWaitsForItsTouch) {
    Store({});
    Start(SessionStart::Title);
    Back();
    EXPECT_FALSE(Menu().IsActivedExitPopup()) << "the title is still loading";
    // Time for the title to finish loading, after which it waits for a touch and the key may ask.
    Run(5.0);
    ASSERT_TRUE(Menu().IsActiveTouchScreenText());
    Back();
    EXPECT_TRUE(Menu().IsActivedExitPopup());
    EXPECT_NE(Shown("objHeartUI"), nullptr);
    const engine::Vec2 bar = Profile().Views().currencyBar.objHeartUI->localPosition();
    // The bar is put away by moving it up past 1000 rather than by switching it off, so its
    // position has to be checked.
    EXPECT_LT(bar.y, 1000.0f) << "the currency bar shows with the question";
    Back();
    EXPECT_FALSE(Menu().IsActivedExitPopup());
    // Read from the object again, because bar above is a copy of the earlier position.
    EXPECT_GT(Profile().Views().currencyBar.objHeartUI->localPosition().y, 1000.0f) << "and hides with it";
}

TEST_F(LobbyTest, TheBackKeyDuringPlayPausesResumesGivesUpAndLeaves) {
    Store({});
    Start(SessionStart::Stage, 3);
    Run(5.0);
    ASSERT_TRUE(Game().isPlayable);
    Back();
    // During play the same key has two meanings: the first press opens the pause, the next closes
    // it and play goes on.
    EXPECT_TRUE(Hud().IsActivedPausePopup());
    Back();
    EXPECT_FALSE(Hud().IsActivedPausePopup());
    EXPECT_TRUE(Game().isPlayable);

    // The continue offer: the key gives up; the game over: back to the map.
    Game().leftTurn = 1;
    Game().FinishTurn();
    // Checks after each frame, for at most 600 frames or ten seconds, because the offer comes only
    // after the board has finished its own work.
    for (int i = 0; i < 600 && !Hud().IsActivedContinuePopup(); ++i) Run(kFrame);
    ASSERT_TRUE(Hud().IsActivedContinuePopup());
    Run(1.0);
    Back();
    for (int i = 0; i < 600 && !Hud().IsActivedGameOverPopup(); ++i) Run(kFrame);
    ASSERT_TRUE(Hud().IsActivedGameOverPopup());
    Run(1.0);
    Back();
    // Covers the change from play back to the map before the result is checked.
    Run(1.5);
    EXPECT_TRUE(Menu().IsActiveMap());
    EXPECT_FALSE(Profile().IsGaming());
}

TEST_F(LobbyTest, AHeldBackKeyActsEveryHalfSecondAndNotAtAllWhileBlocked) {
    Store({});
    Start();
    // Sets the key as held down, where Back presses it once and lets go.
    platform.backKeyHeld = true;
    Run(0.1);
    EXPECT_TRUE(Menu().IsActivedExitPopup()) << "held: it opens the exit question";
    Run(0.3);
    EXPECT_TRUE(Menu().IsActivedExitPopup()) << "and waits";
    // About 0.7 s have now passed. The first action came within the first 0.1 s and the next falls
    // due half a second later, so the key has acted twice: open, then close.
    Run(0.3);
    EXPECT_FALSE(Menu().IsActivedExitPopup()) << "half a second later it closes it again";
    platform.backKeyHeld = false;
    // Lets the half-second wait run out, so that the next press can be ignored for no reason other
    // than the block.
    Run(0.6);
    Profile().SetIsBackKeyBlock(true);
    Back();
    EXPECT_FALSE(Menu().IsActivedExitPopup()) << "blocked while the lobby and play change";
}

// ---------------------------------------------------------------------------
// Settings, language, share and the addresses

TEST_F(LobbyTest, SettingsAndTheLanguageLastAcrossARestartAndEveryCaptionChangesAtOnce) {
    Store({});
    Start();
    Press("buttonOption");
    ASSERT_TRUE(Menu().IsActivedOptionPopup());
    // The switches start on, so one press each must turn them off and store that.
    EXPECT_EQ(Shown("buttonOptionMusic")->sprite()->picture, "lobby/switch_on");
    Press("buttonOptionMusic");
    Press("buttonOptionSE");
    Press("buttonOptionPush");
    EXPECT_EQ(Shown("buttonOptionMusic")->sprite()->picture, "lobby/switch_off");
    EXPECT_EQ(Shown("buttonOptionSE")->sprite()->picture, "lobby/switch_off");
    EXPECT_EQ(Shown("objOptionPushMark"), nullptr);

    Press("buttonOptionLanguage");
    ASSERT_TRUE(Menu().IsActivedLangPopup());
    // Find is checked before the mark is read, so a missing mark is reported instead of being
    // dereferenced.
    EXPECT_NE(Shown("buttonLanguage0")->Find("imageLangCheckMark"), nullptr);
    EXPECT_TRUE(Shown("buttonLanguage0")->Find("imageLangCheckMark")->activeSelf());
    EXPECT_EQ(Shown("buttonLanguage4")->Find("Label")->text()->text,
              TextMaster().GetText(TextCode::Language, Lang::Japanese)) << "each language in its own words";
    Press("buttonLanguage4");
    EXPECT_EQ(Profile().LangType(), Lang::Japanese);
    // Choosing a language moves the mark at once, while the list is still open.
    EXPECT_TRUE(Shown("buttonLanguage4")->Find("imageLangCheckMark")->activeSelf());
    EXPECT_FALSE(Shown("buttonLanguage0")->Find("imageLangCheckMark")->activeSelf());

    // Every caption now reads Japanese: the lobby's, the HUD's and the profile's popups'.
    const auto expectJapanese = [this] {
        const TextMaster texts;
        // Goes through the labels the lobby registered with their text codes, so a label added to
        // that list is covered without a change here. The lambda asks Menu() each time and
        // therefore works after the restart too.
        for (const auto& [label, code] : Menu().Views().labels) {
            EXPECT_EQ(label->text()->text, texts.GetText(code, Lang::Japanese)) << label->name();
        }
        for (const auto& [label, word] : Menu().Views().fixedLabels) {
            EXPECT_EQ(label->text()->text, GetFixedText(word, Lang::Japanese)) << label->name();
        }
        // One caption from the play HUD and one from the gold popup. Both are hidden at this
        // point, which TextOf allows.
        EXPECT_EQ(TextOf("textMissionCaption"), texts.GetText(TextCode::Level, Lang::Japanese));
        EXPECT_EQ(TextOf("textChargeTitle"), texts.GetText(TextCode::Coin, Lang::Japanese));
    };
    expectJapanese();

    // The same after a restart of the program.
    Start();
    EXPECT_EQ(Profile().LangType(), Lang::Japanese);
    expectJapanese();
    const AudioManager& audio = *session->scene()->Find<AudioManager>();
    // Checked in the audio manager itself and not just on the buttons, because a switch could look
    // off while the sound still played.
    EXPECT_FALSE(audio.IsMusicOn());
    EXPECT_FALSE(audio.IsSEOn());
    EXPECT_EQ(Menu().enablePush, 0);
    Press("buttonOption");
    EXPECT_EQ(Shown("buttonOptionMusic")->sprite()->picture, "lobby/switch_off");
    // The settings are opened again first, so a missing mark means push is off and not merely that
    // the popup is closed.
    EXPECT_EQ(Shown("objOptionPushMark"), nullptr);
}

TEST_F(LobbyTest, ShareCopiesItsTextTheAddressesAreTheConfiguredOnesAndAFailedSignInShowsNothing) {
    Store({});
    Start();
    const LobbyLinks& links = Menu().Views().links;
    // With an empty store page the comparison of the shared text would prove nothing about the
    // address.
    ASSERT_FALSE(links.storePage.empty()) << "data/links.tsv holds the store page";
    Press("buttonShare");
    ASSERT_EQ(platform.sharedTexts.size(), 1u);
    EXPECT_EQ(platform.sharedTexts[0], std::string(GetFixedText(FixedText::ShareText, Lang::English)) + "\n " + links.storePage);
    EXPECT_TRUE(Menu().IsActivedSharePopup()) << "the player is told where the text went";
    Press("buttonShareOk");

    Press("buttonMoreGame");
    // The buttons count from 0, as the moreGames list does, so this one must open entry 3.
    Press("buttonMoreGame3");
    Press("buttonMoreGameClose");
    Press("buttonOption");
    Press("buttonOptionMail");
    Press("buttonOptionLike");
    const std::vector<std::string> opened{links.moreGames[3], "mailto:" + links.supportMail + "?subject=Subject&body=",
                                          links.developerPage};
    // The whole list is compared, so the addresses must come in the order of the presses, and
    // sharing must not have opened one.
    EXPECT_EQ(platform.openedUrls, opened);
    Press("buttonOptionClose");

    // No game services here: the sign-in that login, save and load start fails, which leaves the
    // settings open and shows nothing more.
    for (const char* button : {"buttonOptionLogin", "buttonOptionSave", "buttonOptionLoad"}) {
        SCOPED_TRACE(button);
        Press("buttonOption");
        Press(button);
        EXPECT_FALSE(Menu().IsActivedErrorPopup());
        EXPECT_FALSE(Menu().IsActivedSavePopup());
        EXPECT_TRUE(Menu().IsActivedOptionPopup());
        // The blocker raised while a sign-in runs must be taken down on failure as well, or no
        // further press would get through.
        EXPECT_FALSE(Menu().IsActiveFrameBlack()) << "nothing left blocking the lobby";
        Press("buttonOptionClose");
    }
}

// Six pages, turned either way and wrapping at both ends, each showing its words and its own picture.
TEST_F(LobbyTest, TheTipsTurnEitherWayThroughSixPagesEachWithItsPicture) {
    Store({});
    Start();
    const auto& popups = Menu().Views().popups;
    // Checks the frame's picture and all six drawings, so a drawing left on from the page before
    // fails the test.
    const auto expectPage = [&](int page) {
        EXPECT_EQ(popups.imageTipFrame->sprite()->picture, "hud/tip_" + std::to_string(page));
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Shown("objTipArt" + std::to_string(i)) != nullptr, i == page) << "picture " << i << " on page " << page;
        }
    };
    Press("buttonTip");
    ASSERT_TRUE(Menu().IsActivedTipPopup());
    expectPage(0);
    // Left from the first page goes to the last, which is page 5.
    Press("buttonTipLeft");
    expectPage(5);
    // Six presses starting from page 5: the first wraps round to 0, the others go on up to 5.
    for (int page = 0; page < 6; ++page) {
        Press("buttonTipRight");
        expectPage(page);
    }
    Press("buttonTipPopupClose");
    Press("buttonTip");
    // The tips were closed on page 5, so opening them again must start from the first page and not
    // from where the player stopped.
    expectPage(0);
}

TEST_F(LobbyTest, TheReviewPromptComesAtEveryThirteenthGoOnUntilItIsAnswered) {
    Store({{1, 1}});
    Start();
    for (int time = 1; time <= 12; ++time) {
        // Called directly, as going on from a cleared stage would do, which saves playing thirteen
        // stages.
        Menu().ShowReviewPopup();
        Run(0.1);
        ASSERT_FALSE(Menu().IsActivedEventPopup()) << time;
        ASSERT_TRUE(Menu().IsActivedInfoPopup()) << "the next stage's information instead";
        // Closes the information, so the next round's check can pass only if it was opened again.
        Menu().OnClickClosePopupButton();
    }
    Menu().ShowReviewPopup();
    Run(0.1);
    EXPECT_TRUE(Menu().IsActivedEventPopup()) << "the 13th time";
    Press("buttonReviewOk");
    EXPECT_EQ(platform.openedUrls.back(), Menu().Views().links.storePage);
    // Answering does not end the way to the next stage: the information that the prompt held back
    // comes up now.
    EXPECT_TRUE(Menu().IsActivedInfoPopup());
    // Thirty calls pass the count of thirteen twice, at 13 and at 26, so a counter that merely
    // started over would be caught.
    for (int time = 1; time <= 30; ++time) {
        Menu().ShowReviewPopup();
        Run(0.05);
        ASSERT_FALSE(Menu().IsActivedEventPopup()) << "answered: never again";
    }
}

}  // namespace
}  // namespace berrova

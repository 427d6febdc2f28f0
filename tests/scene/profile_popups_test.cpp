// The profile's popups as a player meets them in a real session: every button is pressed where it
// shows, through the scene's click targeting, and the profile's store is checked across restarts.
#include "scene/profile_scene_builder.h"

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/main_loop.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui_widgets.h"
#include "hud/ui_manager.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "profile/daily_bonus.h"
#include "profile/data_dir.h"
#include "profile/date_source.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"
#include "profile/skin_selection.h"
#include "scene/play_session.h"
#include "services/text_code.h"
#include "services/text_master.h"
#include "engine/temporary_folder.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;
using Item = DataMaster::ItemType;

// Plays real sessions on a temporary profile folder and checks what the popups show, what they
// take or give, and what a restart finds. A test usually writes the stored profile first, then
// calls Start, runs frames until play is ready, and presses buttons by object name. The folder and
// the date source belong to the fixture and outlive each session, so a second Start in the same
// test reads what the first one stored. Presses run the loop a little afterwards, so the checks
// that follow see the result.
constexpr int kTurnStage = 3;
// The continue test gives no input on this stage and waits for the offer, so it has to be a stage
// that is lost by waiting alone.
constexpr int kTimeStage = 35;

class ProfilePopupsTest : public testing::Test {
protected:
    // Ends the session while the date source it was given by pointer and the folder it works in
    // still exist.
    void TearDown() override { session.reset(); }

    // A profile that has passed the title before, so no first-start gift changes the stock.
    void StoreReturningPlayer(int gold) const {
        engine::Preferences store(ProfileStorePath(dir).string());
        // Only these three keys are written, so item stock stays as the folder has it: empty in a
        // fresh folder, but kept from an earlier case when a loop uses the same folder again.
        store.SetInt(keys::IsNewUser.name, 0);
        store.SetInt(keys::DailyRewardTime.name, 99999999);
        store.SetInt(keys::Gold.name, gold);
        store.Save();
    }

    // Starts (or starts again) the program on the same profile folder: on a stage, or through
    // the title and its touch to the map.
    void Start(int stage, SessionStart start = SessionStart::Stage) {
        // The old session must end before the new one is made. With the assignment below alone,
        // the new session would be built first and two would exist at once.
        session.reset();
        session = std::make_unique<PlaySession>();
        PlaySessionOptions options;
        options.dataDir = dir;
        options.stageTableFile = fs::path(BERROVA_DATA_DIR) / "stage_table.csv";
        options.stage = stage;
        // Passed by pointer to the fixture's own object, so a date moved by AdvanceDays carries
        // over to the next session.
        options.dates = &dates;
        options.start = start;
        std::string error;
        // An ASSERT returns from the function it stands in, which is why the helpers that use one
        // return void.
        ASSERT_TRUE(session->Start(options, error)) << error;
        // Stage and Map starts return here without running a frame in this helper; a test that
        // needs play calls RunUntilPlayable next.
        if (start != SessionStart::Title) return;
        // Waits at most 600 frames, 10 seconds, for the title button. If it never shows, the Press
        // below reports it by name.
        for (int i = 0; i < 600 && Shown("objTitleButton") == nullptr; ++i) session->loop()->RunFrame(1.0 / 60.0);
        Press("objTitleButton");
        Run(1.5);
    }

    // These accessors look their object up in the current session at each call. Don't keep a
    // returned reference across Start or session.reset(), because the object goes with its
    // session.
    PlayerInfoManager& Profile() const { return *session->profile(); }
    GameMaster& Game() const { return *session->gameMaster(); }
    UIManager& Hud() const { return *session->scene()->Find<UIManager>(); }
    ProfileScene& Popups() const { return *session->scene()->Find<ProfileScene>(); }
    DailyBonus& Daily() const { return *session->scene()->Find<DailyBonus>(); }
    engine::SceneObject& Root() const { return session->scene()->Root(); }

    void Run(double seconds) const { session->loop()->RunForGameSeconds(seconds); }
    // Stops at the first frame where play is open and the game is in game mode, or after 900
    // frames, which is 15 seconds of 1/60 steps.
    void RunUntilPlayable() const {
        for (int i = 0; i < 900 && !(Game().isPlayable && Game().IsGameMode()); ++i) session->loop()->RunFrame(1.0 / 60.0);
        ASSERT_TRUE(Game().isPlayable);
    }
    // Runs up to 14400 frames, 240 seconds of play without input, until the stage is lost. The
    // extra second lets the popup come up, since the offer is game state and the tests go on to
    // press the popup's buttons.
    void RunUntilContinueOffer() const {
        for (int i = 0; i < 60 * 240 && !Game().IsContinueOffered(); ++i) session->loop()->RunFrame(1.0 / 60.0);
        ASSERT_TRUE(Game().IsContinueOffered());
        Run(1.0);
    }

    // The active object of that name, or null.
    engine::SceneObject* Shown(const std::string& name) const {
        engine::SceneObject* found = Root().FindInDescendants(name);
        // A missing object and an inactive one both give null, so a check that something is not
        // shown also passes for a misspelled name. Copy names exactly.
        return found != nullptr && found->IsActiveInHierarchy() ? found : nullptr;
    }
    // Presses a button where it shows: the click must reach it (nothing drawn over it takes it).
    void Press(const std::string& name) const {
        engine::SceneObject* button = Shown(name);
        ASSERT_NE(button, nullptr) << name << " is not shown";
        // The click target is only compared here, and the button is then clicked directly. A
        // covered button therefore fails the test, but the remaining steps still run.
        EXPECT_EQ(engine::FindClickTarget(Root(), button->WorldPosition()), button) << name << " is covered";
        ASSERT_NE(button->button(), nullptr);
        button->button()->Click();
        // Gives the click 0.2 seconds of game time to take effect before the caller checks
        // anything.
        Run(0.2);
    }
    // Unlike Shown, this also reads inactive objects. A missing object or one without text gives
    // an empty string, so a comparison fails instead of crashing.
    std::string TextOf(const std::string& name) const {
        const engine::SceneObject* object = Root().FindInDescendants(name);
        return object != nullptr && object->text() != nullptr ? object->text()->text : std::string();
    }
    std::string ItemButton(Item item) const { return "itemSlot" + std::to_string(ToInt(item)); }
    // Goes through the slot, named by the item's number, to the button inside it, named by the
    // item's type name. Unlike Press, it stops before the click when something covers the button.
    // What the click does depends on the stock: an empty item opens the refill offer, a stocked
    // one is armed or first shows its hint.
    void PressItem(Item item) const {
        engine::SceneObject* slot = Root().FindInDescendants(ItemButton(item));
        ASSERT_NE(slot, nullptr);
        engine::SceneObject* button = slot->Find(std::string("buttonItem") + DataMaster::ItemTypeName(item));
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(engine::FindClickTarget(Root(), button->WorldPosition()), button);
        button->button()->Click();
        Run(0.2);
    }

    // The order of these members matters: dir is initialized from folder, and session comes last
    // so that it is destroyed first.
    const engine::TemporaryFolder folder{"berrova-popups"};
    const fs::path dir = folder.Path();
    ManualDateSource dates{2024, 5, 10};
    std::unique_ptr<PlaySession> session;
};

// The gold is what the profile holds before the start, and refills says whether that covers the
// item's price.
struct RefillCase {
    const char* name;
    Item item;
    int gold;
    bool refills;
};

TEST_F(ProfilePopupsTest, AnEmptyItemOffersItsRefillForGoldOrOpensTheGoldPopup) {
    // The cases sit on both sides of the price. The palette's 1500 gold is exactly enough and
    // leaves 0, while 1199 for the cross bomb is one too few and must leave gold and stock
    // untouched.
    const RefillCase cases[] = {
        {"hammer with gold to spare", Item::Hammer, 5000, true},
        {"palette with exactly its price", Item::Pallette, 1500, true},
        {"cross bomb one coin short", Item::BombM, 1199, false},
        {"bomb with no gold", Item::Bomb, 0, false},
    };
    // All cases share one profile folder, and a refill is stored. Each case therefore takes a
    // different item, or its slot would no longer be empty.
    for (const RefillCase& c : cases) {
        SCOPED_TRACE(c.name);
        StoreReturningPlayer(c.gold);
        Start(kTurnStage);
        RunUntilPlayable();
        PressItem(c.item);
        ASSERT_TRUE(Profile().IsActivedItemAddPopup());
        EXPECT_FALSE(Game().isPlayable) << "play waits while the refill is offered";
        EXPECT_EQ(TextOf("textItemPrice"), std::to_string(PlayerInfoManager::ItemPrice(c.item)));
        const engine::SceneObject* pause = Shown("buttonPause");
        ASSERT_NE(pause, nullptr);
        // The pause button is still active, but a click at its place finds no target at all, so
        // play cannot be paused from under the popup.
        EXPECT_EQ(engine::FindClickTarget(Root(), pause->WorldPosition()), nullptr) << "the popup takes every click";
        EXPECT_NE(Shown("textItemName" + std::to_string(ToInt(c.item))), nullptr) << "the item's own name shows";
        EXPECT_EQ(TextOf("textGoldCount"), std::to_string(c.gold)) << "the currency bar shows the gold";
        Press("buttonItemRecharge");
        if (c.refills) {
            EXPECT_EQ(Profile().ItemCount(c.item), PlayerInfoManager::ItemCountMax(c.item));
            EXPECT_EQ(Profile().Gold(), c.gold - PlayerInfoManager::ItemPrice(c.item));
            EXPECT_FALSE(Profile().IsActivedItemAddPopup());
            EXPECT_EQ(TextOf("textGoldCount"), std::to_string(Profile().Gold()));
            EXPECT_TRUE(Game().isPlayable) << "the refill hands play back";
            EXPECT_FALSE(Hud().isBlackFrame) << "and lifts the dark field";
            // The same button does something else now: with stock in the slot, a press arms the
            // item instead of opening the offer.
            PressItem(c.item);
            EXPECT_TRUE(Game().isUseItemMode && Game().itemType == c.item) << "the refilled item arms";
        } else {
            EXPECT_EQ(Profile().ItemCount(c.item), 0);
            EXPECT_EQ(Profile().Gold(), c.gold);
            EXPECT_TRUE(Profile().IsActivedChargePopup()) << "too little gold opens the gold popup";
            // The gold popup lies over the refill offer, so it has to be closed first. Play comes
            // back only when the offer is closed as well.
            Press("buttonChargeClose");
            EXPECT_TRUE(Profile().IsActivedItemAddPopup()) << "the refill offer is still there";
            Press("buttonItemAddClose");
            EXPECT_FALSE(Profile().IsActivedItemAddPopup());
            EXPECT_TRUE(Game().isPlayable) << "closing the offer hands play back";
        }
    }
}

TEST_F(ProfilePopupsTest, EveryVideoButtonSaysThatNoVideoCanBeShown) {
    StoreReturningPlayer(0);
    Start(kTurnStage);
    RunUntilPlayable();
    // With no rainbow in stock, this opens the refill offer, which holds the first video button.
    PressItem(Item::Rainbow);
    Press("buttonItemVideo");
    ASSERT_TRUE(Popups().IsActivedNotice());
    // Only checks that there is a text, so its wording can change freely.
    EXPECT_FALSE(TextOf("textResultDesc").empty());
    Press("buttonResultClose");
    EXPECT_FALSE(Popups().IsActivedNotice());
    EXPECT_EQ(Profile().ItemCount(Item::Rainbow), 0) << "nothing is given without a video";
    // With no gold, the recharge leads on to the gold popup, where the second video button is.
    Press("buttonItemRecharge");
    Press("objStoreAdButton");
    EXPECT_TRUE(Popups().IsActivedNotice());
    Press("buttonResultClose");
    EXPECT_EQ(Profile().Gold(), 0);
}

TEST_F(ProfilePopupsTest, ALostStageContinuesForGoldAndWithoutGoldOpensTheGoldPopup) {
    constexpr int kContinueCost = 500;  // an ordinary stage's continue
    // 520 gold pays the 500 and leaves 20; 499 is one short, so nothing is taken and the gold
    // popup opens.
    for (const int gold : {kContinueCost + 20, kContinueCost - 1}) {
        SCOPED_TRACE(gold);
        StoreReturningPlayer(gold);
        Start(kTimeStage);
        RunUntilPlayable();
        RunUntilContinueOffer();
        ASSERT_TRUE(Hud().IsActivedContinuePopup());
        EXPECT_EQ(TextOf("textGoldCount"), std::to_string(gold)) << "the continue shows the gold to pay with";
        Press("buttonContinueGold");
        if (gold >= kContinueCost) {
            EXPECT_EQ(Profile().Gold(), gold - kContinueCost);
            EXPECT_FALSE(Game().IsContinueOffered());
            // Lets three seconds pass before reading the time, so a continue that ends again at
            // once would be noticed.
            Run(3.0);
            EXPECT_GT(Game().leftTime, 0) << "the stage goes on with more time";
            EXPECT_FALSE(Profile().IsActivedChargePopup());
        } else {
            EXPECT_EQ(Profile().Gold(), gold);
            EXPECT_TRUE(Profile().IsActivedChargePopup());
            EXPECT_TRUE(Hud().IsActivedContinuePopup()) << "the offer stays under the gold popup";
            // Closing the upper popup must not undo what the lower one needs: the offer, the dark
            // field and the gold button all have to remain.
            Press("buttonChargeClose");
            EXPECT_TRUE(Game().IsContinueOffered());
            EXPECT_TRUE(Hud().isBlackFrame) << "the continue popup keeps its dark field";
            EXPECT_NE(Shown("buttonContinueGold"), nullptr);
        }
    }
}

TEST_F(ProfilePopupsTest, GoldAndStockLastAcrossARestartOfTheProgram) {
    StoreReturningPlayer(3000);
    Start(kTurnStage);
    RunUntilPlayable();
    PressItem(Item::Hammer);
    Press("buttonItemRecharge");
    // The hammer's refill costs 1000, so 3000 becomes 2000. The test stops here if that fails,
    // since the restart would then prove nothing.
    ASSERT_EQ(Profile().Gold(), 2000);
    session.reset();

    Start(kTurnStage);
    EXPECT_EQ(Profile().Gold(), 2000);
    EXPECT_EQ(Profile().ItemCount(Item::Hammer), PlayerInfoManager::ItemCountMax(Item::Hammer));
    // Read before this test runs any frame of the new session, so the bar must already carry the
    // stored gold when Start returns.
    EXPECT_EQ(TextOf("textGoldCount"), "2000");
    RunUntilPlayable();
    engine::SceneObject* slot = Root().FindInDescendants(ItemButton(Item::Hammer));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->Find("textItemCount")->text()->text, std::to_string(PlayerInfoManager::ItemCountMax(Item::Hammer)));
}

TEST_F(ProfilePopupsTest, AnArmedItemShowsOnTheBarAndItsUseIsStoredAtOnce) {
    StoreReturningPlayer(0);
    {
        // The inner block ends this store object before Start opens the same profile.
        engine::Preferences store(ProfileStorePath(dir).string());
        Write(store, keys::TutoRainbowCount, 1);
        // Two hammers, so that one use leaves 1, a count that differs from both an empty slot and
        // an unused stock.
        store.SetInt(ItemKey(Item::Hammer).name, 2);
        store.Save();
    }
    Start(kTurnStage);
    RunUntilPlayable();
    PressItem(Item::Hammer);
    ASSERT_TRUE(Game().isUseItemMode);
    engine::SceneObject* slot = Root().FindInDescendants(ItemButton(Item::Hammer));
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->Find("objItemCancelImage")->activeSelf()) << "the armed slot shows its cancel mark";
    EXPECT_NE(Shown("imageItemText"), nullptr) << "the armed item's caption shows";
    EXPECT_NE(Shown("objItemInfoFrame"), nullptr);
    // Compares with the text table instead of a literal, so a reworded description does not break
    // the test.
    EXPECT_EQ(TextOf("textItemInfoDesc"), std::string(TextMaster().GetText(TextCode::ItemHammerText, DataMaster::LanguageType::English)));

    // A tap on a ball where it shows uses the hammer on it.
    const Ball* target = nullptr;
    for (const Ball* ball : Game().ballList) {
        // The loop does not stop at a match, so the last fitting ball in the list becomes the
        // target.
        if (IsLive(ball) && ball->IsColorBall() && ball->hp == 0) target = ball;
    }
    ASSERT_NE(target, nullptr);
    // The number is copied before the tap because the hammer breaks the ball; afterwards the ball
    // is looked for by number and the pointer is not used again.
    const int num = target->ballNum;
    engine::Scene& scene = *session->scene();
    // Input takes screen coordinates, so the ball's world position is converted by the camera.
    // Frames run between Begin and End, so the game sees the press and the release as separate
    // steps.
    scene.GetInput().Begin(scene.GetCamera().WorldToScreen(target->WorldPosition()));
    Run(0.1);
    scene.GetInput().End();
    Run(0.1);
    EXPECT_FALSE(Game().isUseItemMode);
    EXPECT_EQ(Shown("objItemInfoFrame"), nullptr) << "the info frame goes with the item";
    EXPECT_EQ(Profile().ItemCount(Item::Hammer), 1);
    EXPECT_EQ(slot->Find("textItemCount")->text()->text, "1");
    // The list may still hold balls that are no longer live, so the number counts only together
    // with IsLive.
    for (const Ball* ball : Game().ballList) EXPECT_FALSE(IsLive(ball) && ball->ballNum == num) << "the ball was not broken";

    // The program started again: the stock it shows is the one stored at the use.
    session.reset();
    Start(kTurnStage);
    EXPECT_EQ(Profile().ItemCount(Item::Hammer), 1);
    RunUntilPlayable();
    // The slot is looked up again because the earlier pointer belonged to the session that has
    // ended.
    EXPECT_EQ(Root().FindInDescendants(ItemButton(Item::Hammer))->Find("textItemCount")->text()->text, "1");
}

TEST_F(ProfilePopupsTest, TheFirstRainbowShowsItsHintOverEverythingOnceEver) {
    StoreReturningPlayer(0);
    {
        engine::Preferences store(ProfileStorePath(dir).string());
        // The rainbow must be in stock, or the press would open the refill offer. The hint's own
        // counter is left unwritten, so the hint is still due.
        store.SetInt(ItemKey(Item::Rainbow).name, 2);
        store.Save();
    }
    Start(kTurnStage);
    RunUntilPlayable();
    PressItem(Item::Rainbow);
    EXPECT_FALSE(Game().isUseItemMode) << "the hint shows before the item is armed";
    EXPECT_NE(Shown("objTutorialFrame"), nullptr);
    EXPECT_EQ(Root().FindInDescendants("imageTutorialText")->sprite()->picture, "hud/lesson_panel_39");
    // The panel's button takes a tap anywhere: on the field, on the pause button.
    engine::SceneObject* frameButton = Shown("objTutoFrameButton");
    ASSERT_NE(frameButton, nullptr);
    // Two far apart places, the pause button and the world's origin, must both lead to the hint's
    // button.
    EXPECT_EQ(engine::FindClickTarget(Root(), Shown("buttonPause")->WorldPosition()), frameButton);
    EXPECT_EQ(engine::FindClickTarget(Root(), {0.0f, 0.0f}), frameButton);
    frameButton->button()->Click();
    // A full second passes here, longer than the 0.2 seconds Press allows, before the closed hint
    // and the armed rainbow are checked.
    Run(1.0);
    EXPECT_TRUE(Game().isUseItemMode && Game().itemType == Item::Rainbow) << "the tap arms the rainbow";
    EXPECT_EQ(Shown("objTutorialFrame"), nullptr);
    EXPECT_EQ(Shown("objTutoFrameButton"), nullptr);
    EXPECT_FALSE(Hud().isBlackFrame);
    EXPECT_EQ(Profile().ItemCount(Item::Rainbow), 2) << "showing the hint costs nothing";

    // The store is not rewritten before this start, so only what the first session saved can keep
    // the hint away. Both rainbows are still there, so the press can arm one.
    Start(kTurnStage);
    RunUntilPlayable();
    PressItem(Item::Rainbow);
    EXPECT_TRUE(Game().isUseItemMode) << "the hint shows once ever";
    EXPECT_EQ(Shown("objTutorialFrame"), nullptr);
}

TEST_F(ProfilePopupsTest, TheWelcomeGiftComesOnceAndTheDailyBonusOnceADay) {
    // Nothing is stored beforehand: the empty folder makes this a first start, and the way through
    // the title brings the gift.
    Start(kTurnStage, SessionStart::Title);
    for (Item item : {Item::Hammer, Item::Rainbow, Item::Pallette, Item::Bomb, Item::BombM}) {
        EXPECT_EQ(Profile().ItemCount(item), 1);
    }
    EXPECT_TRUE(Popups().IsActivedWelcomeGift());
    Run(ProfileLayout::welcomeNoteSeconds + 0.5);
    EXPECT_FALSE(Popups().IsActivedWelcomeGift()) << "the note goes by itself";
    EXPECT_FALSE(Daily().IsActivedDailyRewardPopup()) << "no daily bonus on the first start";

    // Later starts: the first of each day gives that day's reward.
    struct Day {
        // Days are counted from the row before, not from the first date. The last three fields are
        // totals expected after the start, not gains.
        int advance;
        bool rewarded;
        int hammers;
        int rainbows;
        int gold;
    };
    // Day rewards in turn: a hammer, 200 gold, a rainbow. A clock put back gives nothing until
    // the day of the last reward has passed again.
    const Day days[] = {{0, true, 2, 1, 0}, {0, false, 2, 1, 0}, {1, true, 2, 1, 200}, {-3, false, 2, 1, 200},
                        {3, false, 2, 1, 200}, {1, true, 2, 2, 200}};
    // Traced from May 10: the hammer makes 2, a second start that day gives nothing, and the 11th
    // gives 200 gold. Back on the 8th and again on the 11th there is nothing, and the 12th brings
    // the second rainbow.
    for (const Day& day : days) {
        SCOPED_TRACE(day.advance);
        dates.AdvanceDays(day.advance);
        Start(kTurnStage, SessionStart::Title);
        EXPECT_FALSE(Popups().IsActivedWelcomeGift()) << "the welcome gift comes once";
        EXPECT_EQ(Daily().IsActivedDailyRewardPopup(), day.rewarded);
        // The totals are checked before any button of the popup is pressed, so the reward must
        // already be booked when the popup shows.
        EXPECT_EQ(Profile().ItemCount(Item::Hammer), day.hammers);
        EXPECT_EQ(Profile().ItemCount(Item::Rainbow), day.rainbows);
        EXPECT_EQ(Profile().Gold(), day.gold);
        if (day.rewarded) {
            // Neither asking for the double nor closing the popup may add anything. The next row
            // shows it: after the first reward it still expects 2 hammers.
            Press("buttonDailyBonusVideo");
            EXPECT_TRUE(Popups().IsActivedNotice()) << "the double needs a video, and there is none";
            Press("buttonResultClose");
            Press("buttonDailyBonusOk");
            EXPECT_FALSE(Daily().IsActivedDailyRewardPopup());
        }
    }
}

TEST_F(ProfilePopupsTest, TheGiftBoxOnTheClearPopupOpensForItsStarsOnly) {
    StoreReturningPlayer(0);
    Start(kTurnStage);
    RunUntilPlayable();
    // Opens the clear popup directly instead of playing a stage to its end, then allows three
    // seconds for it to come in.
    Hud().ShowStageClearUI(100, 200, 0, 1, 1);
    Run(3.0);
    EXPECT_EQ(TextOf("textStarRewardGame"), "0/5");
    Press("tweenScaleStarRewardBox");
    EXPECT_TRUE(Popups().IsActivedNotice()) << "too few stars: the notice says so";
    EXPECT_FALSE(Profile().IsActivedStarRewardPopup());
    Press("buttonResultClose");

    // The clear popup stays open here, so its gauge has to follow the new stars without being
    // shown again.
    Profile().AddStarReward(5);
    EXPECT_EQ(TextOf("textStarRewardGame"), "5/5");
    EXPECT_NE(Shown("objStarRewardMark"), nullptr) << "the ready mark shows on a full gauge";
    Press("tweenScaleStarRewardBox");
    ASSERT_TRUE(Profile().IsActivedStarRewardPopup());
    Run(1.0);
    const int goldBefore = Profile().Gold();
    // The test does not fix which prize comes, so it adds up the stock of four kinds and accepts
    // either one item more or 100 gold more.
    int stockBefore = 0;
    for (Item item : {Item::Hammer, Item::Rainbow, Item::Pallette, Item::BombM}) stockBefore += Profile().ItemCount(item);
    Press("buttonStarRewardOk");
    Run(2.0);
    int stockAfter = 0;
    for (Item item : {Item::Hammer, Item::Rainbow, Item::Pallette, Item::BombM}) stockAfter += Profile().ItemCount(item);
    EXPECT_TRUE(stockAfter == stockBefore + 1 || Profile().Gold() == goldBefore + 100) << "one prize";
    // Opening the box uses up the 5 stars, and the next box asks for 30.
    EXPECT_EQ(TextOf("textStarRewardGame"), "0/30");
    EXPECT_NE(Shown("objRewardCard0"), nullptr);
    Press("buttonStarRewardClose");
    EXPECT_FALSE(Profile().IsActivedStarRewardPopup());
}

TEST_F(ProfilePopupsTest, TheSkinChoiceOpensFromTheMapAndIsStored) {
    StoreReturningPlayer(0);
    Start(kTurnStage, SessionStart::Map);
    Press("buttonOpenSelectSkin");
    const SkinSelection& skins = *session->scene()->Find<SkinSelection>();
    ASSERT_TRUE(skins.IsActivedSelectSkinPopup());
    Press("buttonSelectSkin5");  // skin B of the yellow fruit
    // The highlight must move from button 0 to button 5, as both belong to the same fruit's
    // choice.
    EXPECT_NE(Shown("objSelectSkinHighlight5"), nullptr);
    EXPECT_EQ(Shown("objSelectSkinHighlight0"), nullptr);
    Press("buttonSkinSelectOk");
    EXPECT_FALSE(skins.IsActivedSelectSkinPopup());
    EXPECT_EQ(Profile().SelecedSkinIndex()[0], keys::kSkinB);
    // The next fruit was not touched and must keep skin A.
    EXPECT_EQ(Profile().SelecedSkinIndex()[1], keys::kSkinA);

    // This start goes to a stage instead of the map, so the choice must come from the profile and
    // not from the map's popup.
    Start(kTurnStage);
    EXPECT_EQ(Profile().SelecedSkinIndex()[0], keys::kSkinB) << "the choice is stored";
}

}  // namespace
}  // namespace berrova

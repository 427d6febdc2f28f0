/*
 * Opens the HUD's popups one at a time and checks which elements are shown, which text they carry
 * and which picture they picked. Each test starts from a fresh fixture initialised at stage 12,
 * calls a Show method, steps the loop to chosen moments and reads the element tree back. RunTo
 * measures from the moment MarkStart recorded, so timed tests mark just before they open their
 * popup. Tests that compare captions put a TextMaster in the scene first and take the expected
 * strings from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/preferences.h"
#include "hud_fixture.h"
#include "profile/preference_keys.h"
#include "services/text_master.h"
#include "engine/temporary_folder.h"

namespace berrova::testing {
namespace {

using LimitType = DataMaster::LimitType;
using RankGameType = DataMaster::RankGameType;

class PopupsTest : public HudTest {
protected:
    PopupsTest() {
        ui.Init();
        ui.SetMissionNum(12);
    }
    // The index must lie within the stars the popup owns; these tests use 0 to 2.
    bool Star(int i) const { return hud::IsShown(e().clear.stars[static_cast<std::size_t>(i)]); }
    bool CoinFlying(int i) const { return hud::IsShown(e().clear.coins[static_cast<std::size_t>(i)]); }
    // Popups run on real time; the loop advances both clocks alike.
    void RunTo(double seconds) { RunSeconds(start_ + seconds - scene.GetClock().gameTime); }
    // Later RunTo offsets count from this mark, not from the previous RunTo: after RunTo(0.45),
    // RunTo(0.55) runs only 0.1 s more. Mark again when a second popup needs its own zero.
    void MarkStart() { start_ = scene.GetClock().gameTime; }

    double start_ = 0.0;
};

TEST_F(PopupsTest, FirstClearShowsNewStarsOneAfterAnotherWithCoinFlights) {
    MarkStart();
    // Score 1800, no gathered coins, two stars now against none before, so both stars are new and
    // each sends a coin.
    ui.ShowStageClearUI(1800, 3000, 0, 2, 0);
    EXPECT_TRUE(ui.IsActivedClearPopup());
    EXPECT_EQ(hud::TextOf(e().clear.playLevel), "12");
    EXPECT_FALSE(Star(0));
    // 0.45 and 0.55 bracket the first star; the second has to follow between 0.55 and 0.7.
    RunTo(0.45);
    EXPECT_FALSE(Star(0));
    RunTo(0.55);
    EXPECT_TRUE(Star(0));
    EXPECT_FALSE(Star(1));
    EXPECT_TRUE(CoinFlying(0));
    RunTo(0.7);
    EXPECT_TRUE(Star(1));
    EXPECT_TRUE(CoinFlying(1));
    EXPECT_FALSE(Star(2));
    // Well after the sequence: the third star was not earned and stays off, the first flight is
    // over, and the buttons and final score are in place.
    RunTo(2.0);
    EXPECT_FALSE(Star(2));
    EXPECT_FALSE(CoinFlying(0));
    EXPECT_TRUE(hud::IsShown(e().clear.buttons));
    EXPECT_TRUE(hud::IsShown(e().clear.goldButton));
    EXPECT_EQ(hud::TextOf(e().clear.score), "1800");
}

TEST_F(PopupsTest, StageThirtyShowsTheRankedNoticeUntilTheModesWereOpened) {
    // A store handed to the HUD is read instead of the scene's own.
    const engine::TemporaryFolder handedFolder("berrova-hud-notice");
    {
        // The inner scope destroys the store before the folder that holds its file.
        engine::Preferences handed((handedFolder.Path() / "store.db").string());
        ui.SetPreferences(&handed);
        struct Case {
            int stage;
            int noticeSeen;
            bool notice;
        };
        // The notice needs both conditions, stage 30 and a stored 0. The other rows break one
        // condition each.
        const Case cases[] = {{30, 0, true}, {30, 1, false}, {31, 0, false}};
        for (const Case& c : cases) {
            Write(handed, keys::RankModeFirstNoti, c.noticeSeen);
            // A new start per row keeps the previous row's popup out of the checks; the stored
            // value is written before it.
            ui.Init();
            ui.SetMissionNum(c.stage);
            MarkStart();
            ui.ShowStageClearUI(100, 3000, 0, 1, 1);
            RunTo(1.0);
            EXPECT_EQ(hud::IsShown(e().clear.rankModeNoti), c.notice) << c.stage << "/" << c.noticeSeen;
            // The gold button gives way to the notice, so exactly one of the two is shown.
            EXPECT_EQ(hud::IsShown(e().clear.goldButton), !c.notice) << c.stage << "/" << c.noticeSeen;
        }
        // The fixture's ui outlives this store, so it must let go of the pointer before the scope
        // ends.
        ui.SetPreferences(nullptr);
    }
}

TEST_F(PopupsTest, ReplayWithTheSameStarsShowsThemAtOnceWithoutCoinFlights) {
    MarkStart();
    ui.ShowStageClearUI(900, 3000, 0, 2, 2);
    // Two stars before and two now leave nothing to reveal, so they are checked before any time
    // runs.
    EXPECT_TRUE(Star(0));
    EXPECT_TRUE(Star(1));
    EXPECT_FALSE(Star(2));
    // These samples cover the span in which a first clear has its coins in the air, 0.55 to 0.7 s,
    // so a late flight would be noticed as well.
    for (double t : {0.3, 0.6, 0.9}) {
        RunTo(t);
        EXPECT_FALSE(CoinFlying(0) || CoinFlying(1) || CoinFlying(2)) << t;
    }
}

TEST_F(PopupsTest, GatheredCoinsShowTheirTotalAndTheCoinAnimation) {
    MarkStart();
    ui.ShowStageClearUI(100, 3000, 10, 1, 1);
    EXPECT_EQ(hud::TextOf(e().clear.coinText), "+10");
    RunTo(0.85);
    EXPECT_TRUE(hud::IsShown(e().clear.coinAnim));
    EXPECT_EQ(e().clear.coinAnim->animator()->state(), "DestroyCoinBall Event");
    RunTo(1.3);
    EXPECT_FALSE(hud::IsShown(e().clear.coinAnim));
    // Coins added while the popup is open join the total already written: 10 + 10 gives "+20".
    ui.AddGetFeverCoin(10);
    EXPECT_EQ(hud::TextOf(e().clear.coinText), "+20");

    // The second pass looks at the same 0.85 s with zero coins, which shows that the animation
    // depends on the amount.
    ui.Init();
    MarkStart();
    ui.ShowStageClearUI(100, 3000, 0, 1, 1);
    RunTo(0.85);
    EXPECT_FALSE(hud::IsShown(e().clear.coinAnim));
}

TEST_F(PopupsTest, ScoreCountsUpToTheFinalScore) {
    MarkStart();
    ui.ShowStageClearUI(4321, 3000, 0, 1, 0);
    // Three frames or so into the count the text must be between the ends. The exact value is left
    // open because it depends on the frame steps.
    RunTo(0.05);
    const std::string early = hud::TextOf(e().clear.score);
    EXPECT_NE(early, "4321");
    EXPECT_NE(early, "0");
    RunTo(3.0);
    EXPECT_EQ(hud::TextOf(e().clear.score), "4321");
}

TEST_F(PopupsTest, ContinuePopupsShowTheLimitAndTheModeDescription) {
    scene.Emplace<TextMaster>();
    // RankGameType::End means no ranked mode, so the ordinary continue popup opens. The time limit
    // then selects both the image and the advert picture.
    ui.ShowGameContinueUI(LimitType::Time, RankGameType::End, 0, 0);
    EXPECT_TRUE(ui.IsActivedContinuePopup());
    EXPECT_TRUE(hud::IsShown(e().popups.continueTimeImage));
    EXPECT_FALSE(hud::IsShown(e().popups.continueTurnImage));
    EXPECT_EQ(hud::PictureOf(e().popups.continueAdText), "adTimeEN");
    EXPECT_TRUE(hud::IsShown(e().overlay.allBlackFrame));
    ui.HideGameContinueUI();
    EXPECT_FALSE(ui.IsActivedContinuePopup());

    const TextMaster& texts = *TextMaster::getInstance();
    // The description numbers do not follow the order of the modes, so each pair is spelled out.
    const std::pair<RankGameType, TextCode> cases[] = {
        {RankGameType::Combo, TextCode::RankModeDesc5}, {RankGameType::TurnDrop, TextCode::RankModeDesc1},
        {RankGameType::TurnLink, TextCode::RankModeDesc2}, {RankGameType::TimeScore, TextCode::RankModeDesc3}};
    for (auto [mode, code] : cases) {
        // The best score comes before the current one: 800 goes to the best line and 650 to the
        // score line.
        ui.ShowGameContinueUI(LimitType::Turn, mode, 800, 650);
        EXPECT_TRUE(ui.IsActivedRankContinuePopup());
        EXPECT_EQ(hud::TextOf(e().popups.rankContinueDesc), texts.GetText(code, DataMaster::LanguageType::English)) << ToInt(mode);
        EXPECT_EQ(hud::TextOf(e().popups.rankContinueBest), "800");
        EXPECT_EQ(hud::TextOf(e().popups.rankContinueScore), "650");
    }
    // The picture is chosen when the popup opens, so the new language shows up with the next call:
    // turn limit plus Japanese gives "adTurnJP".
    ui.SetLanguage(DataMaster::LanguageType::Japanese);
    ui.ShowGameContinueUI(LimitType::Turn, RankGameType::Combo, 1, 1);
    EXPECT_EQ(hud::PictureOf(e().popups.rankContinueAdText), "adTurnJP");
}

TEST_F(PopupsTest, RankedResultMarksANewBestOfTheTopGrade) {
    // The flag marks a new record, followed by this score and the earlier best. With a record the
    // best line shows 50000000 instead of 100, and the mark is entry 0, the top grade.
    ui.ShowRankStageClearUI(RankGameType::TurnScore, true, 50000000, 100);
    const PopupElements& p = e().popups;
    EXPECT_TRUE(ui.IsActivedRankClearPopup());
    EXPECT_TRUE(hud::IsShown(p.rankClearNew));
    EXPECT_TRUE(hud::IsShown(p.rankNewRecordGold));
    EXPECT_TRUE(hud::IsShown(p.rankNewRecordSGold));
    EXPECT_EQ(hud::TextOf(p.rankClearBest), "50000000");
    EXPECT_EQ(hud::PictureOf(p.rankClearMark), "rankMark_0");
    EXPECT_FALSE(hud::IsShown(p.rankRecordEffect));
    RunSeconds(0.5);
    EXPECT_TRUE(hud::IsShown(p.rankRecordEffect)) << "the record burst follows the new mark";

    ui.HideRankStageClearUI();
    // Without a record the earlier best of 700 stays on the line, and a score of 10 falls to entry
    // 9, the last of the ten marks.
    ui.ShowRankStageClearUI(RankGameType::TurnScore, false, 10, 700);
    EXPECT_FALSE(hud::IsShown(p.rankClearNew));
    EXPECT_FALSE(hud::IsShown(p.rankNewRecordSGold));
    EXPECT_EQ(hud::TextOf(p.rankClearBest), "700");
    EXPECT_EQ(hud::PictureOf(p.rankClearMark), "rankMark_9");
}

TEST_F(PopupsTest, PauseAndGameOverOpenOverTheDim) {
    // A chain is put up first so that the game over popup can be seen to clear it from the field.
    ui.ShowChainUI(5, {0.0f, 0.0f});
    ui.ShowGameOverUI();
    EXPECT_TRUE(ui.IsActivedGameOverPopup());
    EXPECT_FALSE(hud::IsShown(e().field.chainValue));
    EXPECT_TRUE(hud::IsShown(e().popups.failGoldButton));
    ui.OnClickedFailGoldButton();
    EXPECT_FALSE(hud::IsShown(e().popups.failGoldButton));
    ui.HideGameOverUI();
    EXPECT_FALSE(hud::IsShown(e().overlay.allBlackFrame));

    ui.ShowGamePauseUI();
    EXPECT_TRUE(ui.IsActivedPausePopup());
    EXPECT_TRUE(hud::IsShown(e().popups.pauseFrame));
    // A new start also closes a popup that is still open, both its state and its frame.
    ui.Init();
    EXPECT_FALSE(ui.IsActivedPausePopup());
    EXPECT_FALSE(hud::IsShown(e().popups.pauseFrame));
}

TEST_F(PopupsTest, ItemInfoFrameShowsTheItemInThePlayersLanguage) {
    scene.Emplace<TextMaster>();
    ui.SetLanguage(DataMaster::LanguageType::German);
    ui.ShowItemInfoFrame(DataMaster::ItemType::Bomb);
    EXPECT_TRUE(hud::IsShown(e().bottom.itemInfoFrame));
    EXPECT_EQ(hud::PictureOf(e().bottom.itemInfoImage), "itemFrame_3");
    EXPECT_EQ(hud::TextOf(e().bottom.itemInfoDesc),
              TextMaster::getInstance()->GetText(TextCode::ItemBombText, DataMaster::LanguageType::German));
    ui.HideItemInfoFrame();
    // End names no item. The frame was hidden just before, so this checks that the call does not
    // open it again.
    ui.ShowItemInfoFrame(DataMaster::ItemType::End);
    EXPECT_FALSE(hud::IsShown(e().bottom.itemInfoFrame));
}

TEST_F(PopupsTest, HelpMarkPicksItsPictureAndFollowsOnlyWhileShown) {
    // Giving a target while the mark is off must not switch it on.
    ui.SetTargetHelpMark({1.0f, 1.0f});
    EXPECT_FALSE(hud::IsShown(e().field.ufoHelpMark));
    // 0 and 1 have their own pictures; 2 and the out-of-range 7 both fall to the hit picture.
    const std::pair<int, const char*> cases[] = {{0, "ufoStart"}, {1, "ufoComp"}, {2, "ufoHit"}, {7, "ufoHit"}};
    for (auto [index, picture] : cases) {
        ui.SetActiveHelpMark(true, index);
        EXPECT_EQ(hud::PictureOf(e().field.ufoHelpMark), picture) << index;
    }
    ui.SetTargetHelpMark({1.0f, 1.0f});
    // The mark sits 0.9 above its target: (1, 1) becomes (1, 1.9) before the conversion to UI
    // coordinates.
    EXPECT_EQ(e().field.ufoHelpMark->localPosition(), ui.ChangeUIVector({1.0f, 1.9f}));
}

TEST_F(PopupsTest, StageStartWritesTheLanguagePicturesAndCaptions) {
    scene.Emplace<TextMaster>();
    const TextMaster& texts = *TextMaster::getInstance();
    // Only English has its own fail picture here; the other three share the KR one.
    const std::pair<DataMaster::LanguageType, const char*> cases[] = {
        {DataMaster::LanguageType::English, "failEN"}, {DataMaster::LanguageType::Korean, "failKR"},
        {DataMaster::LanguageType::Japanese, "failKR"}, {DataMaster::LanguageType::French, "failKR"}};
    engine::SceneObject* resume = e().popups.pauseFrame->FindPath("buttonResume/Label");
    ASSERT_NE(resume, nullptr);
    for (const auto& [language, failPicture] : cases) {
        // The language goes in before Init, because the start is what writes the pictures and
        // captions.
        ui.SetLanguage(language);
        ui.Init();
        EXPECT_EQ(hud::PictureOf(e().overlay.missionFailText), failPicture) << ToInt(language);
        EXPECT_EQ(hud::TextOf(resume), texts.GetText(TextCode::Resume, language)) << ToInt(language);
    }
}

TEST_F(PopupsTest, PopupButtonsRunTheOperationBoundToTheirName) {
    int retries = 0;
    ui.BindButton("OnClickedRetryButton", [&retries] { ++retries; });
    ui.ShowGameOverUI();
    // The button's object name differs from the operation's name, so the click proves the link
    // between the two. The asserts stop the test before a null pointer is used.
    engine::SceneObject* retry = e().popups.gameOverFrame->Find("buttonFailRetry");
    ASSERT_NE(retry, nullptr);
    ASSERT_NE(retry->button(), nullptr);
    retry->button()->Click();
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(ui.ClickButton("NoSuchOperation"));
}

TEST_F(PopupsTest, LimitCounterDrainsAtTheClear) {
    ui.SetGameLimitUI(LimitType::Turn);
    ui.DrawLeftTurn(7);
    MarkStart();
    ui.ShowLimitDiscount();
    std::vector<std::string> seen;
    // 120 frames of 1/60 s give the drain 2 s. A text is recorded only when it changes, so the
    // result does not depend on how many frames each value stays up.
    for (int i = 0; i < 120; ++i) {
        loop.RunFrame(1.0 / 60.0);
        const std::string shown = hud::TextOf(e().top.leftTurn);
        if (seen.empty() || seen.back() != shown) seen.push_back(shown);
    }
    // The counter drops by two a step and stops at zero: 7, 5, 3, 1, then 0 rather than -1.
    EXPECT_EQ(seen, (std::vector<std::string>{"7", "5", "3", "1", "0"}));
}

TEST_F(PopupsTest, MissionInformationClosesByItself) {
    MarkStart();
    ui.ShowMissionPlayInfo(0, false);
    EXPECT_TRUE(hud::IsShown(e().info.frame));
    EXPECT_TRUE(ui.isBlackFrame);
    RunTo(2.6);
    EXPECT_TRUE(hud::IsShown(e().info.moreTurnFrame));
    RunTo(2.8);
    EXPECT_FALSE(hud::IsShown(e().info.frame));
    EXPECT_FALSE(hud::IsShown(e().info.moreTurnFrame));

    ui.ShowMissionPlayInfo(0, true);  // a lesson keeps it open
    // Still measured from the mark at the top, so this runs 3.2 s after the second call, longer
    // than the 2.8 s within which the first one closed.
    RunTo(6.0);
    EXPECT_TRUE(hud::IsShown(e().info.frame));
}

}  // namespace
}  // namespace berrova::testing

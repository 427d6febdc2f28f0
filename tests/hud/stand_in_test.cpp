// A UIManager the scene made without HUD objects (tests, headless runs) still answers what play
// asks of it from its own state.
#include <gtest/gtest.h>

#include <functional>

#include "hud/ui_manager.h"

namespace berrova {
namespace {

// The manager is built with no scene and no elements, so each answer has to come from its own
// fields. Callers can therefore show a popup and ask about it without a HUD.
TEST(UIManagerStandIn, KeepsTheStatePlayReadsBack) {
    UIManager ui;
    ui.Init();
    // Pairs a call that switches a state with the query that reads it back. The name labels a
    // failing row.
    struct Case {
        const char* name;
        std::function<void(bool)> set;
        std::function<bool()> read;
    };
    // The lambdas hold ui by reference and all rows share that one manager, so a row must leave
    // its state off for the rows after it.
    const Case cases[] = {
        {"jump glow", [&](bool on) { ui.SetActiveForceButtonEffect(on); }, [&] { return ui.IsActivedForceButtonEffect(); }},
        {"pause", [&](bool on) { on ? ui.ShowGamePauseUI() : ui.HideGamePauseUI(); }, [&] { return ui.IsActivedPausePopup(); }},
        {"game over", [&](bool on) { on ? ui.ShowGameOverUI() : ui.HideGameOverUI(); }, [&] { return ui.IsActivedGameOverPopup(); }},
        {"continue",
         [&](bool on) {
             // End as the mode opens the ordinary continue popup. The next row passes Combo and is
             // read through the ranked query, while both close with the same hide call.
             on ? ui.ShowGameContinueUI(DataMaster::LimitType::Turn, DataMaster::RankGameType::End, 0, 0)
                : ui.HideGameContinueUI();
         },
         [&] { return ui.IsActivedContinuePopup(); }},
        {"ranked continue",
         [&](bool on) {
             on ? ui.ShowGameContinueUI(DataMaster::LimitType::Time, DataMaster::RankGameType::Combo, 40, 30)
                : ui.HideGameContinueUI();
         },
         [&] { return ui.IsActivedRankContinuePopup(); }},
        {"ranked result",
         [&](bool on) {
             on ? ui.ShowRankStageClearUI(DataMaster::RankGameType::TurnLink, true, 20, 12) : ui.HideRankStageClearUI();
         },
         [&] { return ui.IsActivedRankClearPopup(); }},
        {"clear", [&](bool on) { on ? ui.ShowStageClearUI(10, 100, 0, 1, 0) : ui.HideStageClearUI(); },
         [&] { return ui.IsActivedClearPopup(); }},
        {"tip", [&](bool on) { ui.SetActiveTipPopup(on); }, [&] { return ui.IsActivedTipPopup(); }},
        {"lesson frame", [&](bool on) { ui.SetActiveTutorialFrame(on); }, [&] { return ui.IsActivedTutorialFrame(); }},
        {"field dim", [&](bool on) { ui.SetActiveBlackFrame(on); }, [&] { return ui.isBlackFrame; }},
        {"screen dim", [&](bool on) { ui.SetActiveAllBlackFrame(on); }, [&] { return ui.isAllBlackFrame; }},
    };
    // Both directions are checked: a query stuck on true would pass the first half and fail the
    // second.
    for (const Case& c : cases) {
        c.set(true);
        EXPECT_TRUE(c.read()) << c.name;
        c.set(false);
        EXPECT_FALSE(c.read()) << c.name;
    }

    // DrawScore sets the total and DrawScoreWithEffect adds to it: 120 + 30 = 150.
    ui.DrawScore(120);
    ui.DrawScoreWithEffect(30);
    EXPECT_EQ(ui.uiScore, 150);
    // The result keeps 900 as the score and 2 as the stars, while the 4 gathered coins go to their
    // own field.
    ui.ShowStageClearUI(900, 3000, 4, 2, 1);
    EXPECT_EQ(ui.clearResult.score, 900);
    EXPECT_EQ(ui.clearResult.starNum, 2);
    EXPECT_EQ(ui.uiGetCoin, 4);
    ui.ShowTimeWarnCharEffect();
    EXPECT_EQ(ui.timeWarnCharCount, 1);
    // Flights, pop-ups and counts have nothing to draw on and do nothing.
    ui.ShowReleaseEffect(DataMaster::BallType::Over, {0.0f, 0.0f}, true);
    ui.ChangeRockGoalCount(3, true);
    ui.DrawScoreUpExpect(50, {1.0f, 1.0f}, 0);
    // The release above left no effect behind, even though it was asked for.
    EXPECT_TRUE(ui.releaseEffects().empty());
}

}  // namespace
}  // namespace berrova

// The goal tests. CheckCompleteAll runs them in a fixed order after every goal
// change; a test that newly passes sets its cleared flag (flags never return to
// false within a step) and at once asks whether the stage is won.
#include "engine/scene_object.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"

namespace berrova {

// True comes back only on the call that turns the flag from false to true, so callers can hang
// one-time HUD changes on the result. The flag is set before CheckCompleteAllGoal runs, because
// that test reads the same flags and would miss this goal otherwise.
bool GameMaster::PassGoal(bool& isClear, bool isMet) {
    if (isClear || !isMet) return false;
    isClear = true;
    CheckCompleteAllGoal();
    return true;
}

void GameMaster::CheckCompleteAll() {
    CheckCompleteGoal();
    CheckCompleteBatGoal();
    CheckCompleteGhostGoal();
    CheckCompleteIceGoal();
    CheckCompleteUFOGoal();
    CheckCompleteWebGoal();
    CheckCompleteBombGoal();
    CheckCompleteFrogGoal();
    CheckCompleteJailGoal();
    CheckCompleteOverGoal();
    CheckCompleteRockGoal();
    CheckCompleteComboGoal();
    CheckCompleteJellyGoal();
    CheckCompleteScoreGoal();
    CheckCompleteReaperGoal();
    CheckCompleteTimeBombGoal();
    CheckCompleteClearStarGoal();
    // Asked once more directly: PassGoal asks only when a flag changes, so a step whose flags were
    // already all set would otherwise not reach the win from the tests above.
    CheckCompleteAllGoal();
    CheckCompleteDropGoal();
}

void GameMaster::CheckCompleteGoal() {
    bool isMet = true;
    if (isTutoAllClear) {
        isMet = clearAllStarGoalCount <= 0;
    } else {
        for (size_t c = 0; c < starGoalCounts.size(); ++c) {
            // A colour with a maximum of 0 was not asked for and cannot hold the goal back. With
            // maxima {5, 0, 3} and counts {0, 0, 1}, the third colour alone keeps it open.
            if (starGoalCountsMax[c] > 0 && starGoalCounts[c] > 0) isMet = false;
        }
    }
    PassGoal(isClearStarGoal, isMet);
}

void GameMaster::CheckCompleteBombGoal() {
    bool isMet = true;
    for (size_t b = 0; b < bombGoalCounts.size(); ++b) {
        if (bombGoalCountsMax[b] > 0 && bombGoalCounts[b] > 0) isMet = false;
    }
    PassGoal(isClearSpecialGoal, isMet);
}

void GameMaster::CheckCompleteComboGoal() {
    if (PassGoal(isClearComboGoal, comboCount >= comboGoalCountMax)) Hud().ChangeComboGoalClear();
}

void GameMaster::CheckCompleteScoreGoal() {
    if (PassGoal(isClearScoreGoal, Score() >= scoreGoal)) Hud().SetClearScoreGoalUI();
}

void GameMaster::CheckCompleteClearStarGoal() {
    std::array<bool, DataMaster::ColorCount> isLeft{};
    for (const Ball* ball : ballList) {
        if (!IsLive(ball) || !DataMaster::IsColor(ball->BallKind())) continue;
        isLeft[static_cast<size_t>(ball->BallKind())] = true;
    }
    UIManager& ui = Hud();
    bool isMet = true;
    for (size_t c = 0; c < clearStarGoalCounts.size(); ++c) {
        if (clearStarGoalCounts[c] <= 0) continue;
        // Runs ahead of the return below, so the mark follows the field both ways: it is taken
        // back when a ball of a cleared colour appears again, even after the goal was met.
        ui.ChangeAllClearGoalCount(static_cast<BallType>(c), !isLeft[c]);
        if (isLeft[c]) isMet = false;
    }
    if (isClearAllStarGoal || !isMet) return;
    if (objAllClearBlock != nullptr) objAllClearBlock->SetActive(false);
    PassGoal(isClearAllStarGoal, true);
}

void GameMaster::CheckCompleteAllGoal() {
    // The win sequence starts only while rankGameType holds End, the value for no ranked game.
    if (isDebugMode || isStageClear || rankGameType != RankGameType::End) return;
    if (!IsAllGoalFlagsSet()) return;
    StartSequence(PlayStageClear(), kPlayStageClear);
}

}  // namespace berrova

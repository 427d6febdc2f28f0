// Goals of the mission step in play: the cleared flags, the count goals run from the goal table
// (content/goal_table.h; each family's named operations forward into them from its own file),
// the goals with rules of their own (stars, bombs, score, combo), and moving between the
// mission steps of a stage. The tests that decide the win are in goal_checks.cpp.
#include <algorithm>

#include "content/goal_table.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"
#include "stage_data/db_manager.h"

namespace berrova {

namespace {

// The shared decrement rule: a count above 0 loses `value`, never going below
// 0; a count of 0 or below stays. Negative values take nothing off.
int Lowered(int count, int value) {
    if (count <= 0) return count;
    return std::max(0, count - std::max(value, 0));
}

const DBManager* Db() { return DBManager::getInstance(); }

}  // namespace

// ---------------------------------------------------------------------------
// Cleared flags
// ---------------------------------------------------------------------------

void GameMaster::ResetGoalFlags() {
    for (const goal_table::Line& line : goal_table::Lines()) this->*line.cleared = !goalTypes.Contains(line.kind);

    // The all-clear lesson: only its ball count matters.
    if (isTutoAllClear) {
        const bool star = isClearStarGoal;
        for (bool* flag : GoalFlags()) *flag = true;
        isClearStarGoal = star;
    }
}

static_assert(goal_table::kKinds == 19, "one cleared flag per goal kind");

std::array<bool*, 19> GameMaster::GoalFlags() {
    std::array<bool*, 19> flags{};
    for (size_t i = 0; i < flags.size(); ++i) flags[i] = &(this->*goal_table::Lines()[i].cleared);
    return flags;
}

bool GameMaster::IsAllGoalFlagsSet() {
    for (const bool* flag : GoalFlags()) {
        if (!*flag) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Count goals: one remaining count each, run from the goal table
// ---------------------------------------------------------------------------

void GameMaster::LoadCountGoal(GoalType kind) {
    const goal_table::Line& line = goal_table::Of(kind);
    const DBManager* db = Db();
    int& count = line.count(*this);
    count = db != nullptr && line.recordCount != nullptr ? line.recordCount(*db, StageNum(), missionStep) : 0;
    // Later steps keep the field: pieces still on it count too.
    if (line.isKeptOnField != nullptr && missionStep >= 1) count += CountLiveBalls(line.isKeptOnField);
    Hud().InitSingleSlot(line.slot, count);
    Hud().ChangeSlotCount(line.slot, count, false);
}

void GameMaster::ChangeCountGoal(GoalType kind, int value) {
    const goal_table::Line& line = goal_table::Of(kind);
    if (this->*line.cleared) return;
    int& count = line.count(*this);
    count = Lowered(count, value);
    Hud().ChangeSlotCount(line.slot, count, true);
}

void GameMaster::CheckCountGoal(GoalType kind) {
    const goal_table::Line& line = goal_table::Of(kind);
    if (PassGoal(this->*line.cleared, line.count(*this) <= 0) && line.showsClearMark) Hud().SetClearScoreGoalUI();
}

int GameMaster::CountLiveBalls(bool (*test)(const Ball&)) const {
    int count = 0;
    for (const Ball* ball : ballList) {
        if (IsLive(ball) && test(*ball)) ++count;
    }
    return count;
}

// ---------------------------------------------------------------------------
// Loaders
// ---------------------------------------------------------------------------

void GameMaster::ResetTargetCount() {
    UIManager& ui = Hud();
    const int stage = StageNum();
    if (isTutoAllClear) {
        clearAllStarGoalCount = kTutoAllClearBallCount;
        isClearStarGoal = false;
        starGoalCounts = {};
        starGoalCountsMax = {};
        clearStarGoalCounts = {};
        ui.InitBallCountSlots(starGoalCounts, clearStarGoalCounts);
        ui.SetBallCount(BallType::End, clearAllStarGoalCount);
        return;
    }
    const DBManager* db = Db();
    const auto stars = db != nullptr ? db->GetStarGoalList(stage, missionStep) : DBManager::Ints<5>{};
    const auto clears = db != nullptr ? db->GetClearStarList(stage, missionStep) : DBManager::Ints<5>{};
    for (size_t c = 0; c < starGoalCounts.size(); ++c) {
        starGoalCounts[c] = stars[c];
        starGoalCountsMax[c] = stars[c];
        clearStarGoalCounts[c] = clears[c];
    }
    ui.InitBallCountSlots(starGoalCounts, clearStarGoalCounts);
    for (size_t c = 0; c < starGoalCounts.size(); ++c) {
        ui.SetBallCount(static_cast<BallType>(c), starGoalCounts[c]);
    }
}

void GameMaster::ResetBombTargetCount() {
    const DBManager* db = Db();
    const auto goals = db != nullptr ? db->GetSpecialGoalList(StageNum(), missionStep) : DBManager::Ints<4>{};
    UIManager& ui = Hud();
    for (size_t b = 0; b < bombGoalCounts.size(); ++b) {
        bombGoalCounts[b] = goals[b];
        bombGoalCountsMax[b] = goals[b];
    }
    ui.InitBombCountSlots(bombGoalCounts);
    for (size_t b = 0; b < bombGoalCounts.size(); ++b) {
        ui.ChangeBombCount(static_cast<BombType>(b), bombGoalCounts[b]);
    }
}

void GameMaster::RefreshMaxScoreUI() {
    // The score bar is full at the same score on every stage; the record's
    // own maximum is not used in play.
    scoreMax = kScoreBarMax;
}

void GameMaster::RefreshTargetScoreUI() {
    const DBManager* db = Db();
    scoreGoal = db != nullptr ? db->GetGoalScore(StageNum(), missionStep) : 0;
    Hud().SetTargetScore(scoreGoal);
}

void GameMaster::ResetTargetCombo() {
    const DBManager* db = Db();
    comboGoalCountMax = db != nullptr ? db->GetComboGoalCount(StageNum(), missionStep) : 0;
    Hud().SetTargetComboCount(comboGoalCountMax);
}

// ---------------------------------------------------------------------------
// Progress
// ---------------------------------------------------------------------------

void GameMaster::ChangeGoalCount(BallType type, int value) {
    if (isTutoAllClear) {
        // The all-clear lesson counts every burst ball, whatever its colour, on the one slot it
        // shows: the combined one (the colour slots are hidden).
        if (isClearStarGoal) return;
        clearAllStarGoalCount = Lowered(clearAllStarGoalCount, value);
        Hud().ChangeAllStarGoalCount(clearAllStarGoalCount, true);
        return;
    }
    // Colour goals count only once the listed colours are cleared.
    if (isClearStarGoal || !isClearAllStarGoal) return;
    if (!DataMaster::IsColor(type)) return;
    int& count = starGoalCounts[static_cast<size_t>(type)];
    count = Lowered(count, value);
    Hud().ChangeStarGoalCount(type, count, true);
}

void GameMaster::ChangeBombGoalCount(BombType type, int value) {
    if (isClearSpecialGoal) return;
    const int index = ToInt(type);
    if (index < 0 || index >= static_cast<int>(bombGoalCounts.size())) return;
    int& count = bombGoalCounts[static_cast<size_t>(index)];
    if (count > 0) count -= std::max(value, 0);
    if (count < 0) count = 0;
    Hud().ChangeBombCount(type, count);
}

// ---------------------------------------------------------------------------
// Mission steps
// ---------------------------------------------------------------------------

void GameMaster::ResetMissionStepUI() {
    missionStep = 0;
    const DBManager* db = Db();
    missionStepMax = db != nullptr ? db->GetStepCount(StageNum()) : 0;
    Hud().SetMissionStepUI(missionStep, missionStepMax);
}

void GameMaster::NextMission() {
    ++missionStep;
    // A step never starts with its limit already spent.
    if (leftTime <= 0) leftTime = 1;
    if (leftTurn <= 0) leftTurn = 1;
    // Takes effect at the caller's next wait: the stage-clear sequence that
    // called us ends right after.
    StopAllSequences();
    UnMarkAll();
    UIManager& ui = Hud();
    GetSequencer().StopAll(&ui);
    ui.Init();
    isTutorialMission = false;

    if (isTutoAllClear) {
        // The all-clear lesson starts every step on an empty field.
        ClearField();
        if (StartTutorialOfStage()) return;
    }
    StartSequence(StartProcess(), kStartProcess);
}

bool GameMaster::IsEndAllClearMission() const {
    if (static_cast<int>(recommandList.size()) >= matchSuccessCount) return false;
    std::array<int, DataMaster::ColorCount> perColour{};
    int colourBalls = 0;
    bool isBomb = false;
    bool isLink = false;
    for (const Ball* ball : ballList) {
        if (!IsLive(ball)) continue;
        const BallType kind = ball->BallKind();
        if (DataMaster::IsColor(kind)) {
            ++perColour[static_cast<size_t>(kind)];
            ++colourBalls;
        } else if (kind == BallType::Bomb) {
            isBomb = true;
        } else if (kind == BallType::Link) {
            isLink = true;
        }
    }
    if (isBomb) return false;
    for (size_t c = 0; c < perColour.size(); ++c) {
        if (perColour[c] >= 3 && (clearStarGoalCounts[c] > 0 || perColour[c] > 5)) return false;
    }
    return !isLink || colourBalls < 2;
}

}  // namespace berrova

// Goals of the mission step in play: loading the remaining counts from the stage
// record, lowering them as obstacles report progress, and moving between the
// mission steps of a stage. The tests that decide the win are in goal_checks.cpp.
#include <algorithm>
#include <numeric>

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

template <size_t N>
int Sum(const std::array<int32_t, N>& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

const DBManager* Db() { return DBManager::getInstance(); }

}  // namespace

// ---------------------------------------------------------------------------
// Cleared flags
// ---------------------------------------------------------------------------

void GameMaster::ResetGoalFlags() {
    for (const goal_table::Line& line : goal_table::Lines()) this->*line.cleared = !goalTypes.Contains(line.kind);

    // Stage 1 is the all-clear lesson: only its ball count matters.
    if (StageNum() == 1) {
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
        if (ball != nullptr && !ball->IsDead() && test(*ball)) ++count;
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

void GameMaster::ResetBossCount() {
    const DBManager* db = Db();
    const int stage = StageNum();
    bossHp = db != nullptr ? db->GetBossHp(stage, missionStep) : 0;
    leftBoss = db != nullptr ? db->GetBossCount(stage, missionStep) : 0;
    const char16_t letter = db != nullptr ? db->GetBossType(stage, missionStep) : u'0';
    const BossType kind = letter == u'B' ? BossType::Water : letter == u'C' ? BossType::Ice : BossType::Normal;
    UIManager& ui = Hud();
    ui.InitBossHpSlots(leftBoss, kind);
    ui.SetBosssGoalUI(leftBoss, bossHp);
}

void GameMaster::ResetUFOCount() {
    const DBManager* db = Db();
    const int stage = StageNum();
    const auto goals = db != nullptr ? db->GetUFOGoalList(stage, missionStep) : DBManager::Ints<5>{};
    ufoHpMax = db != nullptr ? db->GetUFOHp(stage, missionStep) : 0;
    ufoEntry.clear();
    for (int c = 0; c < static_cast<int>(goals.size()); ++c) {
        for (int n = 0; n < goals[static_cast<size_t>(c)]; ++n) ufoEntry.push_back(c);
    }
    Shuffle(ufoEntry);
    Shuffle(ufoEntry);
    leftUFO = static_cast<int>(ufoEntry.size());
    leftUFOMax = leftUFO;
    leftUFOCountAll = leftUFO;
    UIManager& ui = Hud();
    ui.InitUFOCountSlots(leftUFO);
    ui.ChangeUFOGoalCount(leftUFO, false);
}

void GameMaster::ResetOverCount() {
    const DBManager* db = Db();
    const int stage = StageNum();
    leftOver = db != nullptr ? db->GetOverGoal(stage, missionStep) : 0;
    const int line = db != nullptr ? db->GetOverCount(stage, missionStep) : 0;
    // A line of 0 in the record means no chain ever counts.
    overCountLine = line == 0 ? kNoOverLine : line;
    UIManager& ui = Hud();
    ui.InitOverCountSlots(leftOver, overCountLine);
    ui.ChangeOverGoalCount(leftOver, false);
    ui.SetActiveOverLinkGauge(goalTypes.Contains(GoalType::Over));
    ui.SetOverLinkGauge(0, overCountLine);
}

void GameMaster::ResetRockTargetCount() { LoadCountGoal(GoalType::Rock); }

void GameMaster::ResetBatTargetCount() { LoadCountGoal(GoalType::Bat); }

void GameMaster::ResetGhostTargetCount() { LoadCountGoal(GoalType::Ghost); }

void GameMaster::ResetJellyTargetCount() { LoadCountGoal(GoalType::Jelly); }

void GameMaster::ResetFrogTargetCount() { LoadCountGoal(GoalType::Frog); }

void GameMaster::ResetIceTargetCount() { LoadCountGoal(GoalType::Ice); }

void GameMaster::ResetWebTargetCount() { LoadCountGoal(GoalType::SpiderWeb); }

void GameMaster::ResetJailTargetCount() {
    const DBManager* db = Db();
    const int stage = StageNum();
    leftJailCount = db != nullptr ? db->GetJailGoalCount(stage, missionStep) : 0;
    const auto perColour = db != nullptr ? db->GetJailCounts(stage, missionStep) : DBManager::Ints<5>{};
    for (size_t c = 0; c < jailGoalCounts.size(); ++c) jailGoalCounts[c] = perColour[c];
    leftJailCountAll = Sum(perColour);
    Hud().InitJailCountSlots(leftJailCount);
    Hud().ChangeJailGoalCount(leftJailCount, false);
}

void GameMaster::ResetReaperTargetCount() { LoadCountGoal(GoalType::Reaper); }

void GameMaster::ResetTimeBombTargetCount() {
    const DBManager* db = Db();
    const int stage = StageNum();
    leftTimeBombCount = db != nullptr ? db->GetTimeBombGoalCount(stage, missionStep) : 0;
    const auto counts = db != nullptr ? db->GetTimeBombCounts(stage, missionStep) : DBManager::Ints<15>{};
    for (size_t i = 0; i < timeBombGoalCounts.size(); ++i) timeBombGoalCounts[i] = counts[i];

    // Three timer kinds of five colours each: each kind's group is shuffled on
    // its own, and the groups queue up in kind order.
    timeBombEntry.clear();
    for (int group = 0; group < 3; ++group) {
        std::vector<int> entries;
        for (int i = group * 5; i < group * 5 + 5; ++i) {
            for (int n = 0; n < counts[static_cast<size_t>(i)]; ++n) entries.push_back(i);
        }
        Shuffle(entries);
        Shuffle(entries);
        timeBombEntry.insert(timeBombEntry.end(), entries.begin(), entries.end());
    }
    leftTimeBombCountAll = static_cast<int>(timeBombEntry.size());
    Hud().InitTimeBombCountSlots(leftTimeBombCount);
    Hud().ChangeTimeBombGoalCount(leftTimeBombCount, false);
}

void GameMaster::ResetDropTargetCount() {
    const DBManager* db = Db();
    const int stage = StageNum();
    dropGoalCount = db != nullptr ? db->GetDropGoalCount(stage, missionStep) : 0;
    dropGoalCountAll = dropGoalCount;
    dropGoalCountMax = dropGoalCount;
    dropEntry = db != nullptr ? db->GetDropType(stage, missionStep) : std::string{};
    Hud().InitDropCountSlots(dropGoalCount);
    Hud().ChangeDropGoalCount(dropGoalCount, false);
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

void GameMaster::ChangeRockGoalCount(int value) { ChangeCountGoal(GoalType::Rock, value); }

void GameMaster::ChangeBatGoalCount(int value) { ChangeCountGoal(GoalType::Bat, value); }

void GameMaster::ChangeGhostGoalCount(int value) { ChangeCountGoal(GoalType::Ghost, value); }

void GameMaster::ChangeJellyGoalCount(int value) { ChangeCountGoal(GoalType::Jelly, value); }

void GameMaster::ChangeFrogGoalCount(int value) { ChangeCountGoal(GoalType::Frog, value); }

void GameMaster::ChangeWebGoalCount(int value) { ChangeCountGoal(GoalType::SpiderWeb, value); }

void GameMaster::ChangeIceGoalCount(int value) { ChangeCountGoal(GoalType::Ice, value); }

void GameMaster::ChangeJailGoalCount(int value) { ChangeCountGoal(GoalType::Jail, value); }

void GameMaster::ChangeUFOGoalCount(int value) { ChangeCountGoal(GoalType::UFO, value); }

void GameMaster::ChangeTimeBombGoalCount(int value) { ChangeCountGoal(GoalType::TimeBomb, value); }

void GameMaster::ChangeReaperGoalCount(int value) { ChangeCountGoal(GoalType::Reaper, value); }

void GameMaster::ChangeOverGoalCount(int value) { ChangeCountGoal(GoalType::Over, value); }

void GameMaster::ChangeDropGoalCount(int value) { ChangeCountGoal(GoalType::Drop, value); }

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

    if (StageNum() == 1) {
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
        if (ball == nullptr || ball->IsDead()) continue;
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

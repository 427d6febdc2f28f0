// GameMaster: time bombs: placing them on the opening field, their goal and queue, the count
// down each turn or second, and the explosion that loses the attempt.
#include <algorithm>
#include <array>

#include "content/obstacle_placement.h"
#include "content/time_bombs.h"
#include "engine/scene_object.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"
#include "stage_data/db_manager.h"

namespace berrova {

// Time bombs come from a queue, timeBombs.timeBombEntry, which ResetTimeBombTargetCount must fill
// before PlaceTimeBombs or PlayCreateLeftTBombBall takes entries from its front. CreateTBombBall
// builds the ball, and its callers then give it a spawn number, a position and a place in
// tBombList. CountDownTimeBombs walks that list, removes bombs whose count reaches zero and
// returns whether any exploded, while LoseByTimeBomb holds the steps that lead to the game-over
// check. Explosion effects are borrowed from a pool and handed back after a delay.
void GameMaster::PlaceTimeBombs(int count) {
    int left = count;
    namespace rules = obstacles::time_bombs;
    // Indexed by timer kind, so the order here must match that of bombCountDown.
    const std::array<const SectorFlags*, rules::kTimerKinds> sectors{&timeBombs.convertibleSectorTimeBomb1,
                                                                     &timeBombs.convertibleSectorTimeBomb2,
                                                                     &timeBombs.convertibleSectorTimeBomb3};
    const scatter::Kind kind = placement::FieldKind(
        ballList, [&] { return left > 0 && !timeBombs.timeBombEntry.empty(); }, [](const Ball&) { return true; },
        [&](Ball& ball, scatter::Pass pass) {
            const int entry = timeBombs.timeBombEntry.front();
            // The front entry's timer kind decides where it may go.
            const auto timerKind = static_cast<size_t>(rules::TimerKindOfEntry(entry));
            // Refusing leaves the queue and the count untouched, so the same entry is tried on the
            // next ball offered. In the Free pass the sector no longer matters.
            if (pass != scatter::Pass::Free && !IsInConvertibleSector(ball.ballNum, *sectors[timerKind])) return false;
            Ball* bomb = CreateTBombBall(entry, timeBombs.bombCountDown[timerKind]);
            if (bomb == nullptr) {
                // With no ball to be had from the pool, zeroing the count makes the condition
                // above false and ends the placing.
                left = 0;
                return true;
            }
            bomb->ballNum = TakeSpawnNumber();
            timeBombs.timeBombEntry.erase(timeBombs.timeBombEntry.begin());
            timeBombs.tBombList.push_back(bomb);
            bomb->SetLocalPosition(ball.LocalPosition());
            --left;
            return true;
        });
    scatter::Place(rand, {}, kind);
}

void GameMaster::ResetTimeBombTargetCount() {
    const DBManager* db = DBManager::getInstance();
    const int stage = StageNum();
    timeBombs.leftTimeBombCount = db != nullptr ? db->GetTimeBombGoalCount(stage, missionStep) : 0;
    const auto counts = db != nullptr ? db->GetTimeBombCounts(stage, missionStep) : DBManager::Ints<15>{};
    for (size_t i = 0; i < timeBombs.timeBombGoalCounts.size(); ++i) timeBombs.timeBombGoalCounts[i] = counts[i];

    // Each timer kind's group of colours is shuffled on its own, and the groups queue up in kind
    // order.
    constexpr int colours = DataMaster::ColorCount;
    // Entries left from an earlier step must go first, since the groups below are appended.
    timeBombs.timeBombEntry.clear();
    for (int group = 0; group < obstacles::time_bombs::kTimerKinds; ++group) {
        std::vector<int> entries;
        for (int i = group * colours; i < group * colours + colours; ++i) {
            // An entry is timer kind times the number of colours, plus the colour. With five
            // colours, entry 7 is kind 1 and colour 2, and a count of 3 there queues the value 7
            // three times.
            for (int n = 0; n < counts[static_cast<size_t>(i)]; ++n) entries.push_back(i);
        }
        Shuffle(entries);
        Shuffle(entries);
        timeBombs.timeBombEntry.insert(timeBombs.timeBombEntry.end(), entries.begin(), entries.end());
    }
    // This counts the bombs still to be created, whereas leftTimeBombCount is the goal shown on
    // the HUD.
    timeBombs.leftTimeBombCountAll = static_cast<int>(timeBombs.timeBombEntry.size());
    Hud().InitTimeBombCountSlots(timeBombs.leftTimeBombCount);
    Hud().ChangeTimeBombGoalCount(timeBombs.leftTimeBombCount, false);
}

void GameMaster::ChangeTimeBombGoalCount(int value) { ChangeCountGoal(GoalType::TimeBomb, value); }

void GameMaster::CheckCompleteTimeBombGoal() { CheckCountGoal(GoalType::TimeBomb); }

// The ball joins ballList here, but the caller must still number it, place it and add it to
// tBombList. When the pool yields nothing the result is null and leftTimeBombCountAll stays as it
// was.
Ball* GameMaster::CreateTBombBall(int typeIndex, int timeCount) {
    Ball* ball = ballPool != nullptr ? ballPool->Pop() : nullptr;
    if (ball == nullptr) return nullptr;
    const int colour = obstacles::time_bombs::ColourOfEntry(typeIndex);
    ball->InitUFO(colour, 1, GetUfoIndex());
    ball->InitTimeBombBall(colour, timeCount);
    ballList.push_back(ball);
    SetUFOHpTarget(ball);
    // The bomb uses the hit-point badge to show its remaining time, and CountDownTimeBombs
    // refreshes it the same way.
    ChangeUFOHpUI(ball, timeCount);
    --timeBombs.leftTimeBombCountAll;
    return ball;
}

bool GameMaster::CountDownTimeBombs() {
    std::vector<Ball*> exploded;
    for (Ball* bomb : timeBombs.tBombList) {
        // One that burst and is on its way out no longer counts.
        if (!IsLive(bomb)) continue;
        bomb->BombTimeDiscount();
        ChangeUFOHpUI(bomb, bomb->timeCount);
        ReportChange({.change = PieceChangeKind::Countdown, .ball = bomb->ballNum, .piece = PieceKind::TimeBomb,
                      .left = bomb->timeCount});
        // A bomb goes off in the pass in which its count reaches exactly 0.
        if (bomb->timeCount != 0) continue;
        ReportChange({.change = PieceChangeKind::Explode, .ball = bomb->ballNum, .piece = PieceKind::TimeBomb});
        isStageClear = false;
        ShowTimeBombExplosion(bomb);
        KillBall(bomb);
        // Collected instead of erased on the spot, because erasing from tBombList would invalidate
        // the iterators of the running loop.
        exploded.push_back(bomb);
    }
    // Each bomb is counted once per pass: the list changes only after it.
    for (Ball* bomb : exploded) {
        std::erase(timeBombs.tBombList, bomb);
        if (isEnableRebornBall) {
            RebornBall(bomb);
        } else {
            DestroyBall(bomb);
        }
    }
    return !exploded.empty();
}

void GameMaster::ShowTimeBombExplosion(Ball* bomb) {
    if (bombXLPool == nullptr || bomb == nullptr) return;
    engine::SceneObject* effect = bombXLPool->Pop();
    if (effect == nullptr) return;
    bombXLEffectList.push_back(effect);
    effect->SetWorldPosition(bomb->WorldPosition());
    StartSequence(ReturnTimeBombExplosion(effect));
}

engine::Sequence GameMaster::ReturnTimeBombExplosion(engine::SceneObject* effect) {
    co_await engine::WaitGame(obstacles::time_bombs::kExplosionSeconds);
    // An effect missing from the list was already dealt with during the wait, so it must not be
    // returned again.
    if (std::find(bombXLEffectList.begin(), bombXLEffectList.end(), effect) == bombXLEffectList.end()) co_return;
    std::erase(bombXLEffectList, effect);
    if (bombXLPool != nullptr && bombXLPool->Contains(effect) && !bombXLPool->IsWaiting(effect)) {
        bombXLPool->Push(effect);
    }
}

void GameMaster::LoseByTimeBomb() {
    Sound([](AudioManager& audio) { audio.PlayBombSE(ToInt(BombType::BombXL)); });
    CancelUseItem();
    retryCount = -1;
    StartWaitCheckGameOver();
}

void GameMaster::PlayCreateLeftTBombBall() {
    // Both checks are needed, since the count drops only when the ball is created after the delay.
    // With one entry left, a second call during that delay still sees a count of 1 but finds the
    // queue empty.
    if (timeBombs.leftTimeBombCountAll <= 0 || timeBombs.timeBombEntry.empty()) return;
    const int entry = timeBombs.timeBombEntry.front();
    // Taken off before the delay, so a second call in the meantime gets the next entry and not
    // this one again.
    timeBombs.timeBombEntry.erase(timeBombs.timeBombEntry.begin());
    StartSequence(CreateLeftTBombBallAfter(entry));
}

engine::Sequence GameMaster::CreateLeftTBombBallAfter(int entry) {
    namespace rules = obstacles::time_bombs;
    co_await engine::WaitGame(rules::kNextBombDelay);
    // The entry selects a count-down value by its timer kind, so it has to be in range before the
    // lookup.
    if (entry < 0 || entry >= rules::kEntries) co_return;
    Ball* bomb = CreateTBombBall(entry, timeBombs.bombCountDown[static_cast<size_t>(rules::TimerKindOfEntry(entry))]);
    if (bomb == nullptr) co_return;
    // It falls in above the column the pooled ball's last spawn number points at.
    bomb->SetLocalPosition({rules::ColumnOfSpawnNumber(bomb->ballNum), rules::kWaitingHeight});
    // Renumbering must follow the positioning above, which still needs the old number to find the
    // column.
    bomb->ballNum = TakeSpawnNumber();
    timeBombs.tBombList.push_back(bomb);
}

}  // namespace berrova

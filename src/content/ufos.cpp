// GameMaster: UFOs: placing them on the opening field, their goal, the count badges UFOs, jails,
// time bombs and reapers carry, and their damage (still to come).
#include <algorithm>

#include "content/obstacle_placement.h"
#include "content/ufos.h"
#include "engine/scene_object.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"
#include "stage_data/db_manager.h"
#include "tutorial/lessons.h"

namespace berrova {

namespace obstacles::ufos {

int FirstHiddenBadge(const std::vector<engine::SceneObject*>& badges) {
    for (size_t i = 0; i < badges.size(); ++i) {
        if (badges[i] != nullptr && !badges[i]->activeSelf()) return static_cast<int>(i);
    }
    return 0;
}

void ShowBadgeOn(engine::SceneObject* badge, Ball& ball) {
    if (badge == nullptr) return;
    badge->SetParent(&ball.object());
    badge->SetLocalPosition({});
    badge->SetLocalRotation(0.0f);
    badge->SetActive(true);
}

float ColumnOfBadge(int badge) {
    static constexpr float kColumns[5] = {0.0f, -1.0f, 1.0f, -2.0f, 2.0f};
    return kColumns[badge % 5];
}

}  // namespace obstacles::ufos

void GameMaster::PlaceUFOs(int count) {
    int left = count;
    if (StageNum() == lessons::kUfoStage) {
        // The lesson's UFO sits just above the ball with spawn number 8.
        if (Ball* host = FindBallBySpawnNumber(8)) {
            const auto queued = std::find(ufos.ufoEntry.begin(), ufos.ufoEntry.end(), 0);
            if (queued != ufos.ufoEntry.end()) ufos.ufoEntry.erase(queued);
            if (Ball* ufo = CreateUFOBall(0)) {
                ufo->SetLocalPosition(host->LocalPosition() + engine::Vec2{0.0f, 1.0f});
                --left;
            }
        }
    }
    const bool isLesson = StageNum() == lessons::kUfoStage;
    const scatter::Kind kind = placement::FieldKind(
        ballList, [&] { return left > 0 && !ufos.ufoEntry.empty(); },
        [&](const Ball& ball) { return IsInConvertibleSectorUFO(ball.ballNum); },
        [&](Ball& ball, scatter::Pass) {
            Ball* ufo = CreateUFOBall(ufos.ufoEntry.front());
            if (ufo == nullptr) {
                left = 0;  // the pool is empty: nothing more can be made
                return true;
            }
            ufos.ufoEntry.erase(ufos.ufoEntry.begin());
            ufo->SetLocalPosition(ball.LocalPosition());
            --left;
            return true;
        });
    // The lesson keeps the first row free of further UFOs.
    scatter::Place(rand, {}, isLesson ? placement::SparingSpawnNumbers(ballList, kind, 1, 7) : kind);
}

void GameMaster::ResetUFOCount() {
    const DBManager* db = DBManager::getInstance();
    const int stage = StageNum();
    const auto goals = db != nullptr ? db->GetUFOGoalList(stage, missionStep) : DBManager::Ints<5>{};
    ufos.ufoHpMax = db != nullptr ? db->GetUFOHp(stage, missionStep) : 0;
    ufos.ufoEntry.clear();
    for (int c = 0; c < static_cast<int>(goals.size()); ++c) {
        for (int n = 0; n < goals[static_cast<size_t>(c)]; ++n) ufos.ufoEntry.push_back(c);
    }
    Shuffle(ufos.ufoEntry);
    Shuffle(ufos.ufoEntry);
    ufos.leftUFO = static_cast<int>(ufos.ufoEntry.size());
    ufos.leftUFOMax = ufos.leftUFO;
    ufos.leftUFOCountAll = ufos.leftUFO;
    UIManager& ui = Hud();
    ui.InitUFOCountSlots(ufos.leftUFO);
    ui.ChangeUFOGoalCount(ufos.leftUFO, false);
}

void GameMaster::ChangeUFOGoalCount(int value) { ChangeCountGoal(GoalType::UFO, value); }

void GameMaster::CheckCompleteUFOGoal() { CheckCountGoal(GoalType::UFO); }

int GameMaster::GetUfoIndex() const { return obstacles::ufos::FirstHiddenBadge(objImageUFOHps); }

void GameMaster::SetUFOHpTarget(Ball* ball) {
    if (ball == nullptr || ball->ufoIndex < 0 || ball->ufoIndex >= static_cast<int>(objImageUFOHps.size())) return;
    obstacles::ufos::ShowBadgeOn(objImageUFOHps[static_cast<size_t>(ball->ufoIndex)], *ball);
}

Ball* GameMaster::CreateUFOBall(int typeIndex) {
    Ball* ball = ballPool != nullptr ? ballPool->Pop() : nullptr;
    if (ball == nullptr) return nullptr;
    const int badge = GetUfoIndex();
    ball->InitUFO(typeIndex, ufos.ufoHpMax, badge);
    ball->SetLocalPosition({obstacles::ufos::ColumnOfBadge(badge), obstacles::ufos::kWaitingHeight});
    ballList.push_back(ball);
    SetUFOHpTarget(ball);
    ChangeUFOHpUI(ball, ball->hp);
    --ufos.leftUFOCountAll;
    return ball;
}

// Filled in when UFOs land.
void GameMaster::PlayDamageUFO(Ball* /*ball*/, int /*damageCount*/) {}

// Filled in when UFOs and jail balls land.
void GameMaster::ResetUFOAndJailUI() {}

// Filled in when UFOs land: draws a count on the badge of a UFO, jail or time bomb.
void GameMaster::ChangeUFOHpUI(Ball* /*ufoBall*/, int /*hp*/) {}

void GameMaster::HitUfosOfChain() {
    if (!ufos.isTargetUFO) return;
    for (Ball* ball : checkList) {
        if (ball == nullptr || ball->ballType != BallType::UFO) continue;
        if (ball->lockCount < 1 || ball->lockCount <= matchDamageCount) PlayDamageUFO(ball, matchDamageCount);
    }
    ufos.isTargetUFO = false;
}

void GameMaster::HitUfoByBlast(Ball* ball) {
    // A blast takes a lock off a UFO-type ball with more than three; the last three it damages.
    if (ball->lockCount > 3) {
        ball->DamageLockCount();
    } else {
        PlayDamageUFO(ball, 3);
    }
}

}  // namespace berrova

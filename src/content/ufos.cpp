// GameMaster: UFOs: placing them on the opening field, their goal, the count badges UFOs, jails,
// time bombs and reapers carry, their damage step by step (which jails and time bombs share), and
// the queue that brings new UFOs in from above until the stage's total has appeared.
#include <algorithm>

#include "content/obstacle_placement.h"
#include "content/ufos.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "engine/sprite.h"
#include "engine/vec2.h"
#include "play/ball.h"
#include "play/ball_pictures.h"
#include "play/hud_flights.h"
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

void DrawBadgeNumber(engine::SceneObject* tens, engine::SceneObject* ones, int value, float y, engine::Color colour) {
    const int shown = std::max(value, 0);
    const auto digit = [&](engine::SceneObject* object, int number, float x) {
        if (object == nullptr) return;
        object->SetActive(true);
        object->SetLocalPosition({x, y});
        if (engine::Sprite* sprite = object->sprite()) {
            sprite->picture = pictures::BadgeDigit(number);
            sprite->tint = colour;
        }
    };
    if (shown >= 10) {
        digit(tens, std::min(shown / 10, 9), -kBadgeDigitStep);
        digit(ones, shown % 10, kBadgeDigitStep);
    } else {
        if (tens != nullptr) tens->SetActive(false);
        digit(ones, shown, 0.0f);
    }
}

engine::Color BadgeColour(const Ball& ball) {
    using BallType = DataMaster::BallType;
    if (ball.ballType == BallType::UFO && ball.timeCount > 0) return {0.0f, 0.0f, 0.0f, 1.0f};
    if (ball.ballType == BallType::UFO && ball.lockCount <= 0 && !ball.isReaperBall) return {0.0f, 1.0f, 0.0f, 1.0f};
    return {1.0f, 0.0f, 0.0f, 1.0f};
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
    engine::SceneObject* badge = objImageUFOHps[static_cast<size_t>(ball->ufoIndex)];
    obstacles::ufos::ShowBadgeOn(badge, *ball);
    if (badge == nullptr) return;
    // A reaper's count sits low, under its face; a time bomb's on a plate as light as its clock.
    if (ball->isReaperBall) badge->SetLocalPosition({0.0f, obstacles::ufos::kReaperBadgeDrop});
    if (engine::SceneObject* plate = badge->Find("Plate"); plate != nullptr && plate->sprite() != nullptr) {
        plate->sprite()->picture = ball->timeCount > 0 ? pictures::kTimeBombBadge : pictures::kUfoBadge;
    }
}

Ball* GameMaster::CreateUFOBall(int typeIndex) {
    Ball* ball = ballPool != nullptr ? ballPool->Pop() : nullptr;
    if (ball == nullptr) return nullptr;
    const int badge = GetUfoIndex();
    ball->InitUFO(typeIndex, ufos.ufoHpMax, badge);
    ball->ballNum = TakeSpawnNumber();
    ball->SetLocalPosition({obstacles::ufos::ColumnOfBadge(badge), obstacles::ufos::kWaitingHeight});
    ballList.push_back(ball);
    SetUFOHpTarget(ball);
    ChangeUFOHpUI(ball, ball->hp);
    --ufos.leftUFOCountAll;
    return ball;
}

void GameMaster::PlayDamageUFO(Ball* ball, int damageCount) { DamageToUFO(ball, damageCount); }

void GameMaster::DamageToUFO(Ball* ball, int damage) {
    if (!IsLive(ball) || ball->ballType != BallType::UFO) return;
    StartSequence(PlayDamageUFOSteps(BallRef(ball), damage, hitCause));
}

engine::Sequence GameMaster::PlayDamageUFOSteps(BallRef piece, int damageCount, HitCause cause) {
    Ball* ball = piece.Get();
    if (ball == nullptr) co_return;
    // The piece may burst, be cleared or be dealt again as another ball between the steps.
    const auto stillThere = [&piece] {
        Ball* now = piece.Get();
        return IsLive(now) && now->ballType == BallType::UFO;
    };
    const bool isTimeBomb = std::find(timeBombs.tBombList.begin(), timeBombs.tBombList.end(), ball) !=
                            timeBombs.tBombList.end();
    const bool isUfo = ball->lockCount <= 0 && !isTimeBomb;
    damageCount = std::max(damageCount, 1);
    if (isUfo) ShowUFODamage(Hud(), ball, damageCount);
    // The first step is dealt at once, so a time bomb a chain destroys has left its list before
    // that chain's turn counts the bombs down; the others follow one every 0.125 s.
    bool isFirst = true;
    while (damageCount > 0) {
        if (!isFirst) co_await engine::WaitGame(obstacles::ufos::kDamageStepSeconds);
        isFirst = false;
        if (!stillThere()) break;
        ball = piece.Get();
        if (ball->hp <= 0) break;
        const HitCauseScope scope(*this, cause);
        --damageCount;
        if (DamageUfoStep(*ball)) break;
    }
    CheckCompleteAll();
}

bool GameMaster::DamageUfoStep(Ball& ball) {
    const bool isJail = ball.lockCount > 0;
    const bool isFreed = isJail && ball.hp - 1 <= obstacles::ufos::kJailFreeStrength;
    const bool isDestroyed = !isJail && ball.hp <= 1;
    ReportHit(ball, 1, std::max(ball.hp - 1, 0), isFreed || isDestroyed);
    ball.Damage(1);
    if (isFreed) {
        FreeJailBall(&ball);
        return true;
    }
    if (!isDestroyed) {
        ChangeUFOHpUI(&ball);
        Sound([](AudioManager& a) { a.PlayUfoGetScoreSE(); });
        return false;
    }
    // A UFO or a time bomb with no hit point left flies to its goal slot and the next comes.
    KillBall(&ball);
    ShowReleaseEffect_2(Hud(), &ball, nullptr, true, false, BombType::End, 0, false);
    if (std::erase(timeBombs.tBombList, &ball) > 0) {
        ReportChange({.change = PieceChangeKind::Defuse, .ball = ball.ballNum, .piece = PieceKind::TimeBomb});
        ChangeTimeBombGoalCount(1);
    } else {
        ChangeUFOGoalCount(1);
    }
    ResetUFOHpUI(ball.ufoIndex);
    DestroyBall(&ball);
    if (timeBombs.leftTimeBombCountAll > 0) {
        PlayCreateLeftTBombBall();
    } else if (ufos.leftUFOCountAll > 0 && !isTutorialMission) {
        StartSequence(PlayCreateUFOBall(0.0));
    }
    return true;
}

engine::Sequence GameMaster::PlayCreateUFOBall(double delayTime) {
    co_await engine::WaitGame(delayTime);
    if (ufos.ufoEntry.empty()) co_return;
    const int colour = ufos.ufoEntry.front();
    ufos.ufoEntry.erase(ufos.ufoEntry.begin());
    CreateUFOBall(colour);
}

void GameMaster::ResetUFOHpUI(int index) {
    if (index < 0 || index >= static_cast<int>(objImageUFOHps.size())) return;
    engine::SceneObject* badge = objImageUFOHps[static_cast<size_t>(index)];
    if (badge == nullptr) return;
    badge->SetActive(false);
    if (objField != nullptr) badge->SetParent(objField);
}

void GameMaster::ResetAllUFOHpUI() {
    for (int i = 0; i < static_cast<int>(objImageUFOHps.size()); ++i) ResetUFOHpUI(i);
}

void GameMaster::ResetUFOAndJailUI() {
    ResetAllUFOHpUI();
    ResetAllJailBallUI();
}

void GameMaster::ChangeUFOHpUI(Ball* ufoBall) {
    if (ufoBall != nullptr) ChangeUFOHpUI(ufoBall, ufoBall->hp);
}

void GameMaster::ChangeUFOHpUI(Ball* ufoBall, int hp) {
    if (ufoBall == nullptr || ufoBall->ufoIndex < 0 || ufoBall->ufoIndex >= static_cast<int>(objImageUFOHps.size())) {
        return;
    }
    engine::SceneObject* badge = objImageUFOHps[static_cast<size_t>(ufoBall->ufoIndex)];
    if (badge == nullptr) return;
    obstacles::ufos::DrawBadgeNumber(badge->Find("Tens"), badge->Find("Ones"), hp, obstacles::ufos::kBadgeDigitY,
                                     obstacles::ufos::BadgeColour(*ufoBall));
}

void GameMaster::HitUfosOfChain() {
    if (!ufos.isTargetUFO) return;
    // A copy: the first damage step is dealt at once and may free a jail or destroy a piece.
    const BallList chain = checkList;
    for (Ball* ball : chain) {
        if (ball == nullptr || ball->ballType != BallType::UFO) continue;
        // A jailed ball yields only to a chain of at least as many bare fruit as its locks.
        if (ball->lockCount < 1 || ball->lockCount <= matchDamageCount) PlayDamageUFO(ball, matchDamageCount);
    }
    ufos.isTargetUFO = false;
}

void GameMaster::HitUfoByBlast(Ball* ball) { StrikeUfoType(ball, obstacles::ufos::kBlastDamage); }

void GameMaster::StrikeUfoType(Ball* ball, int damage) {
    if (!IsLive(ball) || ball->ballType != BallType::UFO) return;
    // Above three locks a strike takes one lock off; from three down it damages.
    if (ball->lockCount <= obstacles::ufos::kJailFreeStrength) {
        PlayDamageUFO(ball, damage);
        return;
    }
    ball->DamageLockCount();
    ReportHit(*ball, 1, ball->hp, false);
    ChangeUFOHpUI(ball, ball->lockCount);
    ShowUFODamage(Hud(), ball, 1);
}

}  // namespace berrova

// GameMaster: bombs. Making bomb balls, selecting one (its blast area lights the balls it will
// take), setting bombs off one after another, the blast itself and the end-of-stage cascade that
// sets off every bomb left on the field.
#include <algorithm>
#include <array>

#include "engine/animator.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "play/ball.h"
#include "play/bomb.h"
#include "play/game_master.h"
#include "play/hud_flights.h"
#include "play/play_events.h"
#include "play/play_outside.h"

namespace berrova {
namespace {

constexpr std::array<int, 4> kBaseScore{100, 100, 130, 150};
constexpr std::array<int, 4> kComboBonus{2, 4, 9, 19};
constexpr float kFieldTopEdge = 3.55f;  // balls above it burst without flying icons at a clear
constexpr int kKindCount = ToInt(DataMaster::BallType::TimeBomb) + 1;

bool IsBombSize(DataMaster::BombType size) { return ToInt(size) >= 0 && size < DataMaster::BombType::End; }

std::size_t SizeIndex(DataMaster::BombType size) { return static_cast<std::size_t>(ToInt(size)); }

}  // namespace

Ball* GameMaster::CreateBomb(Ball* targetBall, BombType bombType) {
    if (targetBall == nullptr || !IsBombSize(bombType) || ballPool == nullptr) return nullptr;
    Ball* bomb = ballPool->Pop();
    if (bomb == nullptr) return nullptr;
    Sound([](AudioManager& audio) { audio.PlayTumboBarSE(); });
    bomb->InitBomb(bombType);
    bomb->SetWorldPosition(targetBall->WorldPosition());
    ballList.push_back(bomb);
    // The first bomb of the bomb lesson's stage starts the lesson.
    if (isTutoBomb && !isStageClear && leftTurn > 1) {
        PlayTutorialBomb(bomb, BombType::End);
        isTutoBomb = false;
    }
    return bomb;
}

Ball* GameMaster::CreateBomb(engine::Vec2 pos, BombType bombType) {
    if (!IsBombSize(bombType) || ballPool == nullptr) return nullptr;
    Ball* bomb = ballPool->Pop();
    if (bomb == nullptr) return nullptr;
    bomb->InitBomb(bombType);
    bomb->SetWorldPosition(pos);
    ballList.push_back(bomb);
    return bomb;
}

berrova::Bomb* GameMaster::GetBombModel(BombType type) const {
    switch (type) {
        case BombType::BombS: return bombSArea;
        case BombType::BombM: return bombMArea;
        case BombType::BombL: return bombLArea;
        case BombType::BombXL: return bombXLArea;
        default: return nullptr;
    }
}

void GameMaster::SetBombArea(Ball* bomb) {
    if (bomb == nullptr) return;
    selectBomb = bomb->bombType;
    if (berrova::Bomb* area = GetBombModel(selectBomb)) area->InitBomb(bomb);
}

void GameMaster::ShowBombArea() {
    berrova::Bomb* area = GetBombModel(selectBomb);
    if (area == nullptr || area->isShowBombArea) return;
    HideAllGlowBall();
    area->ShowBombArea();
    // The boss is always in reach of a blast.
    if (IsLive(boss.bossBall)) area->AddBombArea(boss.bossBall);
    if (Ball* bomb = area->GetSyncBall()) bomb->SetForceFocusSorting();
    PlaySelectBlack(true);
    isSelectBlack = true;
}

void GameMaster::DisableBombArea(Ball* bomb) {
    BombType size = selectBomb;
    if (bomb != nullptr) {
        bomb->SetForceDefaultSorting();
        size = bomb->bombType;
    }
    selectBomb = BombType::End;
    if (berrova::Bomb* area = GetBombModel(size)) area->ClearBallList();
}

engine::Sequence GameMaster::BombPlay() {
    isBombPlaying = true;
    bool first = true;
    while (!bombList.empty()) {
        const BallRef bomb = bombList.back();
        bombList.pop_back();
        if (first) {
            first = false;
            co_await engine::WaitGame(0.2);  // its area was set when it was selected
        } else {
            co_await engine::WaitGame(0.75);
            SetBombArea(bomb.Get());
            co_await engine::WaitGame(0.2);
        }
        // A bomb that left the field meanwhile (or became something else) does not go off.
        if (IsLive(bomb.Get()) && bomb.Get()->ballType == BallType::Bomb) {
            Bomb(GetBombModel(selectBomb));
            if (aniBombDestroy != nullptr) aniBombDestroy->Play("Bomb Event");
            co_await engine::WaitGame(0.2);
        }
        DisableBombArea(bomb.Get());
    }
    isBombPlaying = false;
}

void GameMaster::Bomb(berrova::Bomb* bomb) {
    // 1. A lesson in control lets a bomb go off only at its steps; the bomb must still be one.
    if (bomb == nullptr) return;
    if (isTutorialMission) {
        if (!LessonLetsBombGoOff()) return;
        ++tutorialStep;
    }
    Ball* source = bomb->GetSyncBall();
    if (!IsLive(source) || !IsBombSize(source->bombType)) return;
    const BombType size = source->bombType;
    const engine::Vec2 sourcePos = source->WorldPosition();
    const bool isGoToLeft = rand.Next(0, 2) == 1;
    const HitCauseScope cause(*this, HitCause::Bomb);
    BombBlasted report;
    report.ball = source->ballNum;
    report.type = size;

    // 2. Every ball in the area, once.
    KindTally tally{};
    const int burst = BlastArea(*bomb, *source, isGoToLeft, tally, report);

    // 3. The boss, wherever it is.
    HitBossByBlast(*source, isGoToLeft);

    // 4. The explosion.
    engine::SceneObject* effect = TakeShownEffect(EffectOfBomb(size));
    comboCount += kComboBonus[SizeIndex(size)];
    if (effect != nullptr) {
        effect->SetWorldPosition(sourcePos);
        StartSequence(PlayBombEffect(effect, EffectOfBomb(size)));
    }

    // 5. The bomb itself goes, with its sound, and the combo window opens wide.
    KillBall(source);
    if (isEnableRebornBall) RebornBall(source);
    else DestroyBall(source);
    Sound([size](AudioManager& audio) { audio.PlayBombSE(ToInt(size)); });
    if (isComboMode && !isStageClear) {
        comboTimeCounter = comboTimeMax + 10;
        RestartComboCounter();
    }

    // 6. Score and goals, unless a lesson holds control.
    if (!isTutorialMission) ScoreBlast(size, sourcePos, burst, tally, report);

    // 7. The area is cleared.
    if (berrova::Bomb* shown = GetBombModel(selectBomb)) shown->ClearBallList();
    selectBomb = BombType::End;
    ReportBombBlasted(*scene_, report);
}

int GameMaster::BlastArea(berrova::Bomb& area, Ball& source, bool isGoToLeft, KindTally& tally, BombBlasted& report) {
    UIManager& ui = Hud();
    const std::vector<Ball*> balls = area.GetBombAreaBalls();
    int burst = 0;
    for (Ball* ball : balls) {
        // Each ball is taken once: one already taken by this or another blast is left alone.
        if (!IsLive(ball) || ball == &source) continue;
        report.hit.push_back(ball->ballNum);
        const BallType kind = ball->ballType;
        if (DataMaster::IsColor(kind) || ToInt(kind) > ToInt(BallType::UFO)) {
            if (ball->hp > 0) {
                AttackJelly(ball, true);
                continue;
            }
            KillBall(ball);
            if (ToInt(kind) >= 0 && ToInt(kind) < kKindCount) ++tally[static_cast<std::size_t>(ToInt(kind))];
            const bool aboveField = isStageClear && ball->LocalPosition().y >= kFieldTopEdge;
            if (!isTutorialMission && !aboveField) {
                ShowReleaseEffect_2(ui, ball, nullptr, isGoToLeft, false, BombType::End, kAnySpritePick, isTutoAllClear);
            }
            const engine::Vec2 pos = ball->WorldPosition();
            ShowSparkEffect(pos.x, pos.y, kind, ball->skinType);
            if (isEnableRebornBall) RebornBall(ball);
            else DestroyBall(ball);
            ++burst;
        } else if (kind == BallType::Rock) {
            AttackRock(ball);
        } else if (kind == BallType::Link && ball->isReaperBall) {
            HitReaperByBlast(ball);
        } else if (kind == BallType::UFO) {
            HitUfoByBlast(ball);
        }
        // Bombs, the boss, drop balls and plain link balls stay: a blast never sets off a bomb.
    }
    return burst;
}

void GameMaster::ScoreBlast(BombType size, engine::Vec2 sourcePos, int burst, const KindTally& tally,
                            BombBlasted& report) {
    const int gain = kBaseScore[SizeIndex(size)] + 10 * burst;
    AddScore(gain);
    Hud().DrawScoreUpExpect(gain, sourcePos, kBlastScorePicture);
    report.score = gain;
    if (!isStageClear) rescueStarCount += burst;
    if (isTutoAllClear) {
        ChangeGoalCount(BallType::End, burst);
    } else {
        for (int kind = 0; kind < kKindCount; ++kind) {
            if (tally[static_cast<std::size_t>(kind)] > 0) {
                ChangeGoalCount(static_cast<BallType>(kind), tally[static_cast<std::size_t>(kind)]);
            }
        }
    }
    if (!isStageClear) CheckCompleteAll();
}

GameMaster::EffectHolder GameMaster::HolderOf(ShownEffect effect) {
    switch (effect) {
        case ShownEffect::BombS: return {bombSPool, &bombSEffectList};
        case ShownEffect::BombM: return {bombMPool, &bombMEffectList};
        case ShownEffect::BombL: return {bombLPool, &bombLEffectList};
        case ShownEffect::BombXL: return {bombXLPool, &bombXLEffectList};
        case ShownEffect::Touch: return {touchPool, &touchEffectList};
    }
    return {};
}

engine::SceneObject* GameMaster::TakeShownEffect(ShownEffect kind) {
    const EffectHolder holder = HolderOf(kind);
    engine::SceneObject* effect = holder.pool != nullptr ? holder.pool->Pop() : nullptr;
    if (effect != nullptr) holder.shown->push_back(effect);
    return effect;
}

engine::Sequence GameMaster::PlayBombEffect(engine::SceneObject* bombEffect, ShownEffect type) {
    co_await engine::WaitGame(1.0);
    if (bombEffect == nullptr) co_return;
    const EffectHolder holder = HolderOf(type);
    // Off the list of shown effects, so clearing the field never returns it a second time.
    auto found = std::find(holder.shown->begin(), holder.shown->end(), bombEffect);
    if (found != holder.shown->end()) holder.shown->erase(found);
    if (holder.pool != nullptr && holder.pool->Contains(bombEffect) && !holder.pool->IsWaiting(bombEffect)) {
        holder.pool->Push(bombEffect);
    } else {
        bombEffect->SetActive(false);
    }
}

engine::Sequence GameMaster::ClearAllBombPlay() {
    UIManager& ui = Hud();
    while (isBombPlaying || isDestroyPlaying) co_await engine::WaitGame(0.2);

    for (Ball* ball : ballList) {
        if (IsLive(ball) && ball->ballType == BallType::Bomb) bombList.emplace_back(ball);
    }
    if (!bombList.empty()) ui.SetActiveBlackFrame(false);

    while (!bombList.empty()) {
        const BallRef bomb = bombList.back();
        bombList.pop_back();
        if (!IsLive(bomb.Get()) || bomb.Get()->ballType != BallType::Bomb) continue;
        SetBombArea(bomb.Get());
        co_await engine::WaitGame(0.1);
        Bomb(GetBombModel(selectBomb));
        co_await engine::WaitGame(0.2);
        DisableBombArea(bomb.Get());
    }

    co_await engine::WaitGame(0.2);
    ui.SetActiveBlackFrame(true);
    Sound([](AudioManager& audio) {
        audio.StopBgm();
        audio.PlayFeverOverSE();
    });
    for (engine::SceneObject* frame : {objPhysicFrames, objBG1Frame, objBG2Frame, objBG3Frame}) {
        if (frame != nullptr) frame->SetActive(false);
    }

    co_await engine::WaitGame(1.2);
    ui.DrawScore(Score());
    GameClear();
}

}  // namespace berrova

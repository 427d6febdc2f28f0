// GameMaster: the boss: its goal, making it, the targeting next to a chain being drawn, hits from
// chains and blasts (its shield first), its HP badge, its death and the next boss, and the water
// and ice bosses' attack.
#include <algorithm>
#include <array>
#include <utility>

#include "content/boss.h"
#include "content/ufos.h"
#include "engine/animator.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/hud_flights.h"
#include "play/play_outside.h"
#include "stage_data/db_manager.h"

namespace berrova {
namespace {

bool IsBoss(const Ball& ball) { return ball.ballType == DataMaster::BallType::Boss; }

}  // namespace

// Loads the step's boss figures and resets what shows them. bossHpMax keeps the full count, from
// which PlayDestroyBossBall refills each later boss. Without a database the counts are 0 and the
// letter '0' gives a normal boss with no shield.
void GameMaster::ResetBossCount() {
    const DBManager* db = DBManager::getInstance();
    const int stage = StageNum();
    boss.bossHp = db != nullptr ? db->GetBossHp(stage, missionStep) : 0;
    boss.bossHpMax = boss.bossHp;
    boss.leftBoss = db != nullptr ? db->GetBossCount(stage, missionStep) : 0;
    const char16_t letter = db != nullptr ? db->GetBossType(stage, missionStep) : u'0';
    const char16_t shield = db != nullptr ? db->GetSpecialBossType(stage, missionStep) : u'0';
    boss.bossType = obstacles::boss::KindOfLetter(letter);
    boss.shieldType = obstacles::boss::ShieldOfLetter(boss.bossType, shield);
    UIManager& ui = Hud();
    ui.InitBossHpSlots(boss.leftBoss, boss.bossType);
    ui.SetBosssGoalUI(boss.leftBoss, boss.bossHp);
    ResetBossHpUI();
}

Ball* GameMaster::LiveBoss() const {
    Ball* ball = boss.bossBall;
    return IsLive(ball) && IsBoss(*ball) ? ball : nullptr;
}

// leftBoss counts the bosses still to come, not the one on the field: a step with 2 bosses stands
// at 1 while the first is out and at 0 with the second. When the pool gives no ball, nothing has
// changed yet and the count stays right.
Ball* GameMaster::CreateBossBall() {
    Ball* ball = ballPool != nullptr ? ballPool->Pop() : nullptr;
    if (ball == nullptr) return nullptr;
    ball->InitBoss(boss.bossType, boss.shieldType);
    // A water or ice boss that comes half way to its attack shows it.
    if (boss.bossCounter == 1) ball->SetBossReady(true);
    ball->ballNum = TakeSpawnNumber();
    ball->SetLocalPosition(obstacles::boss::kStartPosition);
    ballList.push_back(ball);
    boss.bossBall = ball;
    --boss.leftBoss;
    // A shield hides the hit points until it breaks.
    if (ball->hp <= 0) SetBossHpTarget(ball);
    ChangeBossHpUI(boss.bossHp);
    return ball;
}

// The badge may hang on the boss's object, so it goes back to the field before the ball returns to
// the pool. Emptying bossBall also stops a PlayDestroyBossBall still waiting for its frame from
// making the next boss.
void GameMaster::ClearBossBall() {
    ResetBossHpUI();
    Ball* ball = std::exchange(boss.bossBall, nullptr);
    if (ball == nullptr || !ball->IsActive()) return;
    ball->StopAllSequences();
    std::erase(ballList, ball);
    if (ballPool != nullptr && ballPool->Contains(ball) && !ballPool->IsWaiting(ball)) ballPool->Push(ball);
}

void GameMaster::SetBossHpTarget(Ball* ball) {
    if (ball == nullptr || objImageBossHp == nullptr) return;
    objImageBossHp->SetParent(&ball->object());
    objImageBossHp->SetLocalPosition({});
    objImageBossHp->SetLocalRotation(0.0f);
    objImageBossHp->SetActive(true);
}

void GameMaster::ChangeBossHpUI(int hp) {
    obstacles::ufos::DrawBadgeNumber(spriteBossHPTen, spriteBossHPOne, hp, obstacles::boss::kDigitY,
                                     obstacles::boss::kDigitColour);
}

void GameMaster::ResetBossHpUI() {
    if (objImageBossHp == nullptr) return;
    objImageBossHp->SetActive(false);
    if (objField != nullptr) objImageBossHp->SetParent(objField);
}

// The target is worked out afresh from the whole chain, so a boss that was only next to a ball
// since taken off the chain loses its glow.
void GameMaster::CheckAllAttackBoss() {
    CancelAttackBoss();
    if (!IsChainLongEnoughToTarget()) return;
    for (Ball* ball : checkList) CheckAttackBoss(ball);
}

void GameMaster::CheckAttackBoss(Ball* ball) {
    Ball* bossBall = LiveBoss();
    if (ball == nullptr || bossBall == nullptr || boss.isTargetBoss) return;
    BallList next;
    PiecesNextTo(*ball, IsBoss, next);
    if (std::find(next.begin(), next.end(), bossBall) == next.end()) return;
    boss.isTargetBoss = true;
    bossBall->ShowGlowEffect(false);
}

void GameMaster::CancelAttackBoss() {
    boss.isTargetBoss = false;
    if (boss.bossBall != nullptr) boss.bossBall->HideGlowEffect(false);
}

// Takes the damage from the hit points alone; the callers deal with the shield. A boss at 0 or
// below takes no more hits, so its death starts once. The count may pass zero: 3 points hit by a
// blast of 5 become -2, while the report gets 0.
void GameMaster::HitBoss(int damage) {
    Ball* bossBall = LiveBoss();
    if (bossBall == nullptr || boss.bossHp <= 0) return;
    UIManager& ui = Hud();
    boss.bossHp -= damage;
    const bool dies = boss.bossHp <= 0;
    ReportHit(*bossBall, damage, std::max(boss.bossHp, 0), dies);
    // A chain does 1 damage and the weakest blast 3, so the amount alone picks the flash.
    if (damage <= 1) {
        ShowBossHitEffect();
    } else {
        ShowBossHitBombEffect();
    }
    Sound([](AudioManager& a) { a.PlayBossHitSE(); });
    ShowBossDamage(ui, bossBall, damage);
    bossBall->ShowBossHurt(obstacles::boss::kHurtSeconds);
    if (dies) {
        // A blast has already started this flash above; a chain's killing hit has not.
        if (damage <= 1) ShowBossHitBombEffect();
        StartSequence(PlayDestroyBossBall());
    }
    ChangeBossHpUI(boss.bossHp);
    ui.SetBosssGoalUI(boss.leftBoss, boss.bossHp);
}

void GameMaster::HitBossBomb(BombType bombType) {
    Ball* bossBall = LiveBoss();
    if (bossBall == nullptr || boss.bossHp <= 0) return;
    if (bossBall->hp > 0) {
        // The shield breaks and the hit points show; the blast itself does no damage.
        Sound([](AudioManager& a) { a.PlayIceShiledSE(); });
        ReportHit(*bossBall, 1, 0, true, PieceKind::Shield);
        bossBall->Damage(1);
        ShowBossHitBombEffect();
        SetBossHpTarget(bossBall);
        ChangeBossHpUI(boss.bossHp);
        return;
    }
    HitBoss(obstacles::boss::BombDamage(bombType));
}

void GameMaster::PlayHitBossBomb(BombType size) { StartSequence(PlayHitBossBombAfter(size, hitCause)); }

// The cause comes in by value because the member may have changed when the wait ends. Boss and
// shield are looked up only then, so a blast sent at a shield that has broken meanwhile takes hit
// points instead.
engine::Sequence GameMaster::PlayHitBossBombAfter(BombType size, HitCause cause) {
    co_await engine::WaitGame(obstacles::boss::kBombHitDelay);
    const HitCauseScope scope(*this, cause);
    HitBossBomb(size);
}

// Scores and shows the death first, then waits a frame before destroying the ball and either
// meeting the goal or making the next boss. During the wait bossHp stays at 0 or below, which
// makes HitBoss and HitBossBomb turn further hits away.
engine::Sequence GameMaster::PlayDestroyBossBall() {
    const BallRef dying(boss.bossBall);
    Ball* bossBall = dying.Get();
    if (bossBall == nullptr) co_return;
    KillBall(bossBall);
    AddScore(DataMaster::bossScore);
    ShowGoalChangeEffect(Hud(), bossBall, BombType::End);
    co_await engine::NextFrame{};
    // The boss may have been cleared with the field meanwhile.
    bossBall = dying.Get();
    if (bossBall == nullptr || boss.bossBall != bossBall) co_return;
    DestroyBall(bossBall);
    boss.bossBall = nullptr;
    UIManager& ui = Hud();
    ui.SetTargetBossCount(std::max(boss.leftBoss, 0));
    if (boss.leftBoss <= 0) {
        isClearBossGoal = true;
        ResetBossHpUI();
        CheckCompleteAllGoal();
        co_return;
    }
    // The next boss comes at once with every hit point.
    boss.bossHp = boss.bossHpMax;
    // The refill has to come before this call, which writes bossHp on the badge; the goal display
    // comes after it, because the call takes one off leftBoss.
    CreateBossBall();
    ui.SetBosssGoalUI(boss.leftBoss, boss.bossHp);
}

void GameMaster::ShowBossHitEffect() {
    RestartSequence("BossHitEffect", PlayBossHitEffect(aniHitBoss, obstacles::boss::kHitEffectSeconds));
}

void GameMaster::ShowBossHitBombEffect() {
    RestartSequence("BossHitBombEffect", PlayBossHitEffect(aniHitBossBomb, obstacles::boss::kHitBombEffectSeconds));
}

// The flash is placed once, where the boss stands at the start. The boss is not read again after
// the wait, so the flash can outlast it.
engine::Sequence GameMaster::PlayBossHitEffect(engine::Animator* effect, double seconds) {
    const Ball* bossBall = boss.bossBall;
    if (effect == nullptr || bossBall == nullptr) co_return;
    engine::SceneObject& object = effect->Owner();
    object.SetWorldPosition(bossBall->WorldPosition());
    object.SetActive(true);
    effect->Play(effect == aniHitBoss ? obstacles::boss::kHitClip : obstacles::boss::kHitBombClip, 0.0f);
    co_await engine::WaitGame(seconds);
    object.SetActive(false);
}

// Uses up the target that CheckAttackBoss set while the chain was drawn. The chain does 1 damage
// whatever its length, and the flag is cleared first so that it counts once. A boss with its
// shield up loses the glow but no hit points.
void GameMaster::HitBossNextToChain() {
    if (!IsLive(boss.bossBall) || boss.bossHp <= 0 || !boss.isTargetBoss) return;
    boss.isTargetBoss = false;
    boss.bossBall->HideGlowEffect(false);
    if (boss.bossBall->hp < 1) HitBoss(1);
}

// Starts the flight and the delayed hit; HitBossBomb does the damage after kBombHitDelay. While
// the shield is up, a blast of another size does nothing: a BombM shield ignores a BombS blast.
void GameMaster::HitBossByBlast(Ball& source, bool isGoToLeft) {
    if (boss.bossBall == nullptr || boss.bossHp <= 0 || !IsLive(boss.bossBall)) return;
    UIManager& ui = Hud();
    const BombType size = source.bombType;
    // This changes the icon alone; the shield test and the damage still go by bombType.
    const BombType iconSize = source.isItemBomb ? BombType::End : size;
    if (boss.bossBall->hp <= 0) {
        ShowReleaseEffect_2(ui, &source, boss.bossBall, isGoToLeft, false, iconSize, kAnySpritePick, false);
        PlayHitBossBomb(size);
    } else if (size == boss.bossBall->bombType) {
        // A blast of the shield's own size breaks a layer of it.
        static constexpr std::array<int, 4> kShieldScore{DataMaster::shildAScore, DataMaster::shildBScore,
                                                         DataMaster::shildCScore, DataMaster::shildCScore};
        ui.DrawScoreUpExpect(kShieldScore[static_cast<size_t>(ToInt(size))], boss.bossBall->WorldPosition(),
                             kBlastScorePicture);
        ShowReleaseEffect_2(ui, &source, boss.bossBall, isGoToLeft, false, size, kAnySpritePick, false);
        PlayHitBossBomb(size);
    }
}

// CheckDiffuceBlock calls this after the ice has spread and before the frogs take their turns, so
// a frog laid here is already in frogList for the same pass.
void GameMaster::DiffuseBlockFromBoss() {
    Ball* bossBall = LiveBoss();
    if (isStageClear || bossBall == nullptr || boss.bossType == BossType::Normal) return;
    // Every second chain: the first it readies its attack, the second it strikes.
    ++boss.bossCounter;
    if (boss.bossCounter == 1) {
        bossBall->SetBossReady(true);
        return;
    }
    if (boss.bossCounter < obstacles::boss::kAttackEvery) return;
    // The counter goes back before a target is sought, so a strike that finds no free ball in
    // reach is spent, not kept for the next chain.
    boss.bossCounter = 0;
    bossBall->SetBossReady(false);
    Ball* target = FirstSpreadTarget(bossBall->WorldPosition(), obstacles::boss::kAttackReach);
    if (target == nullptr) return;
    if (boss.bossType == BossType::Water) {
        CoverWithFrog(target, 1, frogs.frogCounter1, bossBall);
    } else {
        FreezeBall(target, bossBall);
    }
}

}  // namespace berrova

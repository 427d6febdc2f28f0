/*
 * Turns a ball into plain values for UIManager: the release flight gets a description with
 * converted UI positions, while goal and damage effects pass world positions on unconverted. A
 * release flight aimed at another ball also carries a probe that reads that ball's state when
 * called.
 */
#include "play/hud_flights.h"

#include "hud/ui_manager.h"
#include "play/ball.h"

namespace berrova {

// The result is a snapshot, so BreakBall can rebirth or destroy the ball right after launching its
// flight.
hud::FlightBall DescribeForFlight(const UIManager& ui, const Ball& ball) {
    hud::FlightBall out;
    out.kind = ball.ballType;
    out.hp = ball.hp;
    out.skinType = ball.skinType;
    out.isCoverFrog = ball.isCoverFrog;
    out.isCoverWeb = ball.isCoverWeb;
    out.isBatBox = ball.isBatBox;
    out.isGhostBox = ball.isGhostBox;
    out.isIceBall = ball.isIceBall;
    out.isSnowBall = ball.isSnowBall;
    out.isReaper = ball.isReaperBall;
    // Counts shrink to flags: a lockCount of 3 or 1 gives true, 0 gives false.
    out.isLocked = ball.lockCount > 0;
    out.isTimeBomb = ball.timeCount > 0;
    out.bombSize = ball.bombType;
    out.bossType = ball.bossType;
    out.uiPosition = ui.ChangeUIVector(ball.WorldPosition());
    return out;
}

void ShowReleaseEffect_2(UIManager& ui, Ball* ball, Ball* targetBall, bool isGoToLeft, bool isDiffuseEffect,
                         DataMaster::BombType bombType, int spritePick, bool isTutoEffect) {
    if (ball == nullptr) return;
    hud::FlightBall flying = DescribeForFlight(ui, *ball);
    hud::ArrivalProbe target;
    if (targetBall != nullptr) {
        // Fixed at launch; the probe reports state, not a new position.
        flying.targetUiPosition = ui.ChangeUIVector(targetBall->WorldPosition());
        // The icon flies a while: the target is held by its deal, and one that has gone meanwhile
        // (back to its pool, or dealt again as another piece) is no target any more.
        target = [ref = BallRef(targetBall)] {
            // When Get yields null, these defaults are returned unchanged.
            hud::ArrivalTarget now;
            if (const Ball* landedOn = ref.Get()) {
                now.alive = !landedOn->IsDead();
                now.hasHp = landedOn->hp > 0;
                now.isIce = landedOn->isIceBall;
            }
            return now;
        };
    }
    ui.ShowReleaseEffectOf(flying, std::move(target), isGoToLeft, isDiffuseEffect, bombType, spritePick, isTutoEffect);
}

void ShowGoalChangeEffect(UIManager& ui, const Ball* tempBall, DataMaster::BombType bombType) {
    // The only guard before the dereference, so it must reject null too.
    if (!IsOnField(tempBall)) return;
    ui.ShowGoalChangeEffectAt(tempBall->WorldPosition(), bombType);
}

// Only null is refused, so a ball off the field still gets its pop-up.
void ShowBossDamage(UIManager& ui, const Ball* ball, int damage) {
    if (ball != nullptr) ui.ShowBossDamageAt(ball->WorldPosition(), damage);
}

void ShowUFODamage(UIManager& ui, const Ball* ball, int damage) {
    if (ball != nullptr) ui.ShowUFODamageAt(ball->WorldPosition(), damage);
}

}  // namespace berrova

/*
 * Turns the description of a departed ball into a flight plan, and later into the HUD's answer
 * when the icon lands. ChooseFlight first rules out balls that show nothing or whose needed slot
 * is closed, then settles motion and target, then the picture, and last the timing, which depends
 * on the motion. ChooseArrival is a separate decision that reads the ball, the slots and the state
 * of the target ball at landing. Nothing is kept between calls; the caller's random generator is
 * the only thing advanced, and only for an escaping box or a flight off the side.
 */
#include "hud/flight_choice.h"

namespace berrova::hud {
namespace {

using BallType = DataMaster::BallType;
using BossType = DataMaster::BossType;

bool IsColourKind(BallType kind) { return DataMaster::IsColor(kind); }

// Frog wins over web when both flags are set, and jelly is what remains. ChoosePicture tests the
// flags in the same order, so the icon matches the slot it flies to; change both together.
GoalSlot CoverSlot(const FlightBall& ball) {
    if (ball.isCoverFrog) return GoalSlot::Frog;
    if (ball.isCoverWeb) return GoalSlot::Web;
    return GoalSlot::Jelly;
}

// A lock outranks a time count, as in the UFO case of ChoosePicture. A ball with both flags goes
// to the Jail slot with the lock icon.
GoalSlot UfoKindSlot(const FlightBall& ball) {
    if (ball.isLocked) return GoalSlot::Jail;
    if (ball.isTimeBomb) return GoalSlot::TimeBomb;
    return GoalSlot::UFO;
}

// The slot that must be open for the icon to show at all, when there is one.
std::optional<GoalSlot> RequiredSlot(const FlightBall& ball) {
    const bool hasTarget = ball.targetUiPosition.has_value();
    if (IsColourKind(ball.kind)) {
        // With hp left it is the cover that flies, and it has nowhere to go without its slot or a
        // target ball. At hp 0 the ball itself flies and can leave by the side, so no slot is
        // required.
        if (ball.hp > 0 && !hasTarget) return CoverSlot(ball);
        return std::nullopt;
    }
    switch (ball.kind) {
        case BallType::Rock:
            // Bat and ghost boxes are left out because they have a way out over the top when their
            // slot is closed.
            if (!hasTarget && !ball.isBatBox && !ball.isGhostBox) {
                return ball.isIceBall ? GoalSlot::Ice : GoalSlot::Rock;
            }
            return std::nullopt;
        case BallType::Link:
            if (ball.isReaper) return GoalSlot::Reaper;
            return std::nullopt;
        case BallType::Over:
            return GoalSlot::Over;
        default:
            return std::nullopt;
    }
}

bool ShowsAnything(const FlightBall& ball) {
    if (IsColourKind(ball.kind)) return true;
    switch (ball.kind) {
        case BallType::Bomb:
        case BallType::Boss:
        case BallType::Rock:
        case BallType::Drop:
        case BallType::UFO:
        case BallType::Over:
            return true;
        case BallType::Link:
            return ball.isReaper;
        default:
            return false;
    }
}

// When PictureAt gives null the plan's picture stays empty.
void SetPictureFrom(FlightPlan& plan, const std::vector<std::string>& table, int index) {
    if (const std::string* picture = PictureAt(table, index)) plan.picture = *picture;
}

void ChoosePicture(FlightPlan& plan, const FlightBall& ball, bool isDiffuseEffect, int spritePick,
                   const HudPictures& pictures) {
    if (IsColourKind(ball.kind)) {
        if (ball.hp <= 0) {
            SetPictureFrom(plan, ball.skinType == 1 ? pictures.ball2Sprites : pictures.ballSprites, ToInt(ball.kind));
        } else if (ball.isCoverFrog) {
            plan.picture = pictures.ballFrogIcon;
        } else if (ball.isCoverWeb) {
            plan.picture = pictures.webSprite;
        } else {
            plan.picture = pictures.ballCoverA;
        }
        return;
    }
    switch (ball.kind) {
        case BallType::Bomb:
            // End is the default bombSize and not a size to index with, so it is caught before the
            // table lookup.
            if (ball.bombSize == DataMaster::BombType::End) {
                plan.picture = pictures.itemBombSprite;
            } else {
                SetPictureFrom(plan, pictures.bombSprites, ToInt(ball.bombSize));
            }
            break;
        case BallType::Boss:
            if (ball.bossType == BossType::Water) {
                plan.picture = pictures.ballFrogIcon;
                plan.countsAsFrog = true;
            } else if (ball.bossType == BossType::Ice) {
                plan.picture = pictures.iceDiffuseSprite;
                plan.countsAsIce = true;
            }
            break;
        case BallType::Rock:
            // The flags are tried in order and the first one set decides: a ball with both
            // isSnowBall and isIceBall shows the diffuse sprite even when the flight is not a
            // spreading one.
            if (ball.isSnowBall) {
                plan.picture = pictures.iceDiffuseSprite;
            } else if (ball.isBatBox) {
                plan.showBat = true;
            } else if (ball.isGhostBox) {
                plan.picture = pictures.ghostSprite;
            } else if (ball.isIceBall) {
                if (isDiffuseEffect) {
                    plan.picture = pictures.iceDiffuseSprite;
                } else {
                    SetPictureFrom(plan, pictures.iceSprites, 5);
                }
            } else {
                SetPictureFrom(plan, pictures.rockSprites, 1);
            }
            break;
        case BallType::Drop:
            if (const std::string* picked = PictureAt(pictures.dropSprites, spritePick)) {
                plan.picture = *picked;
            } else {
                plan.picture = pictures.seedBallIcon;
            }
            break;
        case BallType::Link:
            // Only reapers get this far, since ShowsAnything has turned away other links.
            plan.picture = pictures.reaperIconSprite;
            break;
        case BallType::UFO:
            if (ball.isLocked) {
                plan.picture = pictures.ballLockIconSprite;
            } else if (ball.isTimeBomb) {
                plan.picture = pictures.timeBombIconSprite;
            } else {
                plan.picture = pictures.ballUFOCompSprite;
            }
            break;
        case BallType::Over:
            plan.picture = pictures.overIconSprite;
            break;
        default:
            break;
    }
}

}  // namespace

FlightPlan ChooseFlight(const FlightBall& ball, bool isGoToLeft, bool isDiffuseEffect, bool isTutoEffect,
                        int spritePick, const SlotQuery& slots, const HudPictures& pictures,
                        engine::Random& random) {
    FlightPlan plan;
    if (!ShowsAnything(ball)) return plan;
    // Returning the untouched plan leaves the motion at None. For example, a colour ball with hp
    // 2, a web cover and no target shows nothing while the Web slot is closed.
    if (const std::optional<GoalSlot> needed = RequiredSlot(ball); needed && !slots.IsSlotOpen(*needed)) return plan;

    plan.start = ball.uiPosition;
    // The usual case; the branches below replace it with OffSide or RecordOnly where needed.
    plan.motion = FlightMotion::ToPoint;
    const bool hasTarget = ball.targetUiPosition.has_value();
    // The zero vector is only a filler, read nowhere unless hasTarget is true.
    const engine::Vec2 target = hasTarget ? *ball.targetUiPosition : engine::Vec2{};
    auto toSlot = [&](GoalSlot slot) { plan.target = slots.SlotTarget(slot); };

    if (IsColourKind(ball.kind)) {
        if (hasTarget) {
            plan.target = target;
        } else if (ball.hp <= 0) {
            const GoalSlot slot = isTutoEffect ? GoalSlot::AllStar : ColourSlot(ToInt(ball.kind));
            if (slots.IsSlotOpen(slot)) {
                toSlot(slot);
            } else {
                // The target is filled in below, once the motion is known.
                plan.motion = FlightMotion::OffSide;
            }
        } else {
            // No open check is needed here: RequiredSlot already asked for this same slot.
            toSlot(CoverSlot(ball));
        }
    } else {
        switch (ball.kind) {
            case BallType::Bomb:
                // Without a target the bomb falls straight down: from (120, 300) to (120, -662.5).
                plan.target = hasTarget ? target : engine::Vec2{plan.start.x, kBombDropY};
                break;
            case BallType::Boss:
                if (hasTarget && (ball.bossType == BossType::Water || ball.bossType == BossType::Ice)) {
                    plan.target = target;
                } else {
                    // Seconds, scale and target keep their defaults, but ChoosePicture still runs
                    // and sets the icon for water and ice bosses.
                    plan.motion = FlightMotion::RecordOnly;
                }
                break;
            case BallType::Rock:
                if (hasTarget) {
                    plan.target = target;
                } else if (ball.isBatBox || ball.isGhostBox) {
                    const GoalSlot slot = ball.isBatBox ? GoalSlot::Bat : GoalSlot::Ghost;
                    if (slots.IsSlotOpen(slot)) {
                        toSlot(slot);
                    } else {
                        // With its slot closed the box leaves over the top, at (-520, 900) or
                        // (520, 900). The random draw happens only on this path.
                        plan.target = {random.Next(2) == 0 ? -kBoxEscapeX : kBoxEscapeX, kFlightTopY};
                    }
                } else {
                    toSlot(ball.isIceBall ? GoalSlot::Ice : GoalSlot::Rock);
                }
                break;
            case BallType::Drop:
                toSlot(GoalSlot::Drop);
                break;
            case BallType::Link:
                toSlot(GoalSlot::Reaper);
                break;
            case BallType::UFO:
                if (slots.IsSlotOpen(UfoKindSlot(ball))) {
                    toSlot(UfoKindSlot(ball));
                } else {
                    // Straight up from where it stood; unlike the boxes, no side is drawn.
                    plan.target = {plan.start.x, kFlightTopY};
                }
                break;
            case BallType::Over:
                toSlot(GoalSlot::Over);
                break;
            default:
                break;
        }
    }

    ChoosePicture(plan, ball, isDiffuseEffect, spritePick, pictures);

    if (plan.motion == FlightMotion::OffSide) {
        plan.target = {isGoToLeft ? -kOffScreenX : kOffScreenX, random.NextFloat(360.0f, 480.0f)};
        plan.seconds = 0.4;
        plan.startScale = 1.5f;
    } else if (plan.motion == FlightMotion::ToPoint) {
        // The bomb test comes first, so a spreading bomb takes 0.4 seconds, not 0.3, yet still
        // starts at scale 1.25.
        plan.seconds = ball.kind == BallType::Bomb ? 0.4 : (isDiffuseEffect ? 0.3 : 0.55);
        plan.startScale = isDiffuseEffect ? 1.25f : 2.0f;
    }
    return plan;
}

// Colour kinds are answered by hp and cover, the others by kind. A default answer, with no pulse
// and no sound, is a normal result, as for a bomb.
ArrivalAnswer ChooseArrival(const FlightBall& ball, bool isDiffuseEffect, const ArrivalTarget& target,
                            const SlotQuery& slots) {
    ArrivalAnswer answer;
    auto pulse = [&](GoalSlot slot) {
        // A closed slot leaves the pulse empty, so callers must check it before use.
        if (slots.IsSlotOpen(slot)) answer.pulse = slot;
    };
    auto tumboWhen = [&](bool condition) { answer.playTumbo = condition; };

    if (IsColourKind(ball.kind)) {
        if (ball.hp <= 0) {
            // AllStar is asked first, and while it is open the ball's own colour slot gets no
            // pulse.
            if (slots.IsSlotOpen(GoalSlot::AllStar)) {
                answer.pulse = GoalSlot::AllStar;
            } else {
                pulse(ColourSlot(ToInt(ball.kind)));
            }
        } else if (ball.isCoverFrog) {
            if (isDiffuseEffect) {
                // A spreading frog pulses no slot. If the target ball went or lost its hp during
                // the flight, the sound is dropped too.
                tumboWhen(target.alive && target.hasHp);
            } else {
                pulse(GoalSlot::Frog);
            }
        } else if (ball.isCoverWeb) {
            pulse(GoalSlot::Web);
        } else {
            pulse(GoalSlot::Jelly);
        }
        return answer;
    }
    switch (ball.kind) {
        case BallType::Rock:
            if (ball.isSnowBall) {
                // Snow balls take this path whether or not the flight is a spreading one; ice
                // balls below need isDiffuseEffect for it.
                tumboWhen(target.alive && target.isIce);
            } else if (ball.isBatBox) {
                pulse(GoalSlot::Bat);
            } else if (ball.isGhostBox) {
                pulse(GoalSlot::Ghost);
            } else if (ball.isIceBall) {
                if (isDiffuseEffect) {
                    tumboWhen(target.alive && target.isIce);
                } else {
                    pulse(GoalSlot::Ice);
                }
            } else {
                pulse(GoalSlot::Rock);
            }
            break;
        case BallType::Boss:
            // The two boss types exclude each other, so at most one of these lines sets playTumbo
            // and neither overwrites the other.
            if (isDiffuseEffect && ball.bossType == BossType::Ice) tumboWhen(target.alive && target.isIce);
            if (isDiffuseEffect && ball.bossType == BossType::Water) tumboWhen(target.alive && target.hasHp);
            break;
        case BallType::Drop:
            pulse(GoalSlot::Drop);
            break;
        case BallType::Link:
            pulse(GoalSlot::Reaper);
            break;
        case BallType::UFO:
            pulse(UfoKindSlot(ball));
            break;
        case BallType::Over:
            pulse(GoalSlot::Over);
            break;
        default:
            break;
    }
    return answer;
}

}  // namespace berrova::hud

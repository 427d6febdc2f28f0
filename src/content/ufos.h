#pragma once
// UFOs, and the count badges UFOs, jails, time bombs and reapers carry: the family's own pieces.
// Its state and operations are the play controller's UFO block (play/game_master.h); their bodies
// are in ufos.cpp.
#include <vector>

namespace berrova {
class Ball;
}
namespace berrova::engine {
class SceneObject;
struct Color;
}

namespace berrova::obstacles::ufos {

// The first hidden badge of `badges`; 0 when all are shown.
int FirstHiddenBadge(const std::vector<engine::SceneObject*>& badges);
// Shows `badge` (may be null) on `ball`, centred and upright.
void ShowBadgeOn(engine::SceneObject* badge, Ball& ball);
// Writes a count on a badge's two digits (either may be null): a value below 0 as 0, the tens
// digit (at most 9) only from 10 on, both `step` either side of the middle, else the ones digit
// alone in the middle; `y` is the digits' height on the badge.
void DrawBadgeNumber(engine::SceneObject* tens, engine::SceneObject* ones, int value, float y, engine::Color colour);
inline constexpr float kBadgeDigitStep = 0.08f;
inline constexpr float kBadgeDigitY = -0.175f;
// The colour of a badge's digits: green on a UFO, black on a time bomb still counting down, red
// on every other piece (a jailed ball, a reaper).
engine::Color BadgeColour(const Ball& ball);
// The damage steps of a UFO-kind piece come this far apart.
inline constexpr double kDamageStepSeconds = 0.125;
// A jailed ball is freed once its strength is this low; a blast or the hammer takes a lock off
// one with more locks than this instead of damaging it.
inline constexpr int kJailFreeStrength = 3;
// A blast's damage to a UFO-type ball.
inline constexpr int kBlastDamage = 3;

// A reaper's count badge hangs this far lower than a UFO's, clear of its face.
inline constexpr float kReaperBadgeDrop = -0.2f;
// A new UFO waits above the field in the column of its badge, so UFOs made together do not
// overlap.
float ColumnOfBadge(int badge);
inline constexpr float kWaitingHeight = 6.0f;

}  // namespace berrova::obstacles::ufos

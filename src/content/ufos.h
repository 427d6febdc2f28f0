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
}

namespace berrova::obstacles::ufos {

// The first hidden badge of `badges`; 0 when all are shown.
int FirstHiddenBadge(const std::vector<engine::SceneObject*>& badges);
// Shows `badge` (may be null) on `ball`, centred and upright.
void ShowBadgeOn(engine::SceneObject* badge, Ball& ball);
// A new UFO waits above the field in the column of its badge, so UFOs made together do not
// overlap.
float ColumnOfBadge(int badge);
inline constexpr float kWaitingHeight = 6.0f;

}  // namespace berrova::obstacles::ufos

#pragma once
// The HUD's operations that start from a ball, on the play side. The HUD takes positions and
// flight descriptions only; these describe the ball (its look and its place on the screen) and
// hand that on, so that nothing in the HUD holds a ball.
#include "definitions/data_master.h"
#include "hud/flight_choice.h"

namespace berrova {

class Ball;

// ShowReleaseEffect_2's spritePick when the flight picks its own picture.
inline constexpr int kAnySpritePick = -1;
// The picture of the score a blast or a shield hit adds, for DrawScoreUpExpect (the colours of a
// chain's score are 0 to 4).
inline constexpr int kBlastScorePicture = 5;
class UIManager;

// What the flights need of `ball`, with its UI position.
hud::FlightBall DescribeForFlight(const UIManager& ui, const Ball& ball);

// The flying icon of a ball that leaves the field (nothing for no ball); with a target ball the
// icon flies to it, and the target is looked at again when the icon lands.
void ShowReleaseEffect_2(UIManager& ui, Ball* ball, Ball* targetBall, bool isGoToLeft, bool isDiffuseEffect,
                         DataMaster::BombType bombType, int spritePick, bool isTutoEffect);
// The icon of a bomb made from a chain (or of the boss) flying from `tempBall` to its goal slot;
// nothing for no ball or one off the field.
void ShowGoalChangeEffect(UIManager& ui, const Ball* tempBall, DataMaster::BombType bombType);
// The damage pop-ups at a ball (nothing for no ball).
void ShowBossDamage(UIManager& ui, const Ball* ball, int damage);
void ShowUFODamage(UIManager& ui, const Ball* ball, int damage);

}  // namespace berrova

#pragma once
// Where a flying icon goes when a ball, an obstacle or a goal object leaves the field, and what
// it shows. A pure decision over a description of the ball and the state of the goal slots.
#include <functional>
#include <optional>
#include <string>

#include "definitions/data_master.h"
#include "engine/random.h"
#include "engine/vec2.h"
#include "hud/hud_elements.h"
#include "hud/hud_pictures.h"

namespace berrova::hud {

// What the HUD needs of the ball that went (copied from it, so the decision needs no field).
struct FlightBall {
    DataMaster::BallType kind = DataMaster::BallType::Yellow;
    int hp = 0;
    int skinType = 0;
    bool isCoverFrog = false;
    bool isCoverWeb = false;
    bool isBatBox = false;
    bool isGhostBox = false;
    bool isIceBall = false;
    bool isSnowBall = false;
    bool isReaper = false;
    bool isLocked = false;    // a UFO-kind ball with locks left: a jail ball
    bool isTimeBomb = false;  // a UFO-kind ball with a time count
    DataMaster::BombType bombSize = DataMaster::BombType::End;  // a bomb's size
    DataMaster::BossType bossType = DataMaster::BossType::End;
    engine::Vec2 uiPosition{};                  // start, UI position of the ball
    std::optional<engine::Vec2> targetUiPosition;  // set when flying to another ball
};

// The goal slots as the flights see them.
class SlotQuery {
public:
    virtual ~SlotQuery() = default;
    // Shown with a count text that is not empty.
    virtual bool IsSlotOpen(GoalSlot slot) const = 0;
    // The slot's place in the coordinate space of the flying icons.
    virtual engine::Vec2 SlotTarget(GoalSlot slot) const = 0;
};

enum class FlightMotion {
    None,        // nothing is shown
    RecordOnly,  // the icon is taken and recorded but does not move (a boss that does not spread)
    ToPoint,     // tweenPos to `target`
    OffSide,     // tweenPosNormal off the screen to `target`
};

struct FlightPlan {
    FlightMotion motion = FlightMotion::None;
    engine::Vec2 start{};
    engine::Vec2 target{};
    double seconds = 0.0;
    float startScale = 1.0f;
    std::string picture;
    bool showBat = false;        // the bat animation instead of the picture
    bool countsAsFrog = false;   // a water boss's icon arrives as a frog
    bool countsAsIce = false;    // an ice boss's icon arrives as an ice ball
};

inline constexpr float kOffScreenX = 640.0f;
inline constexpr float kFlightTopY = 900.0f;
inline constexpr float kBombDropY = -662.5f;
inline constexpr float kBoxEscapeX = 520.0f;

// The general flying icon. `random` gives the off-screen height and the side an escaping box
// takes.
FlightPlan ChooseFlight(const FlightBall& ball, bool isGoToLeft, bool isDiffuseEffect, bool isTutoEffect,
                        int spritePick, const SlotQuery& slots, const HudPictures& pictures,
                        engine::Random& random);

// The slot whose pulse answers an arriving icon of this ball (nothing for spreading flights and
// icons that only sound). `targetAlive` / `targetHasHp` / `targetIsIce` describe the target ball
// when the icon lands; `playTumbo` is set when the arrival plays the spreading sound instead.
struct ArrivalAnswer {
    std::optional<GoalSlot> pulse;
    bool playTumbo = false;
};
struct ArrivalTarget {
    bool alive = false;
    bool hasHp = false;
    bool isIce = false;
};
// Asked when the icon lands, for what the target ball is then; empty when the flight has none.
using ArrivalProbe = std::function<ArrivalTarget()>;
ArrivalAnswer ChooseArrival(const FlightBall& ball, bool isDiffuseEffect, const ArrivalTarget& target,
                            const SlotQuery& slots);

}  // namespace berrova::hud

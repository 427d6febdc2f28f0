#pragma once
// The sensor on a wall piece of the field that reports drop balls touching it (the drop goal
// counts the ones that reach the bottom). It is a trigger box laid over the wall piece, a hair
// larger so that a ball resting against the wall counts as touching it.
#include "engine/vec2.h"

namespace berrova::engine {
class Body;
class Collider;
struct TriggerEvent;
}  // namespace berrova::engine

namespace berrova {

class Ball;

class DropCollisionManager {
public:
    static constexpr float kMargin = 0.02f;

    // Adds the sensor to `wallBody` over a box of `halfSize` at `offset` (body coordinates). With
    // isTopWall the piece reports nothing.
    DropCollisionManager(engine::Body& wallBody, engine::Vec2 halfSize, engine::Vec2 offset, bool isTopWall);
    ~DropCollisionManager();
    DropCollisionManager(const DropCollisionManager&) = delete;
    DropCollisionManager& operator=(const DropCollisionManager&) = delete;

    // A body on the ball layer started (begin) or stopped touching the piece.
    void OnTouch(Ball* other, bool begin);

    Ball* ball = nullptr;  // the last ball that touched the piece
    bool isTopWall = false;

private:
    void OnTrigger(const engine::TriggerEvent& event);

    engine::Body* body_;
    engine::Collider* sensor_ = nullptr;
};

}  // namespace berrova

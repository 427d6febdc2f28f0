#pragma once
// The sensor on a wall piece of the field that reports drop balls touching it (the drop goal
// counts the ones that reach the bottom). It is a trigger box laid over the wall piece, a hair
// larger so that a ball resting against the wall counts as touching it. The box exists only while
// it is switched on: play switches it on while drop balls are on the field, so a stage without
// them steps exactly the same bodies as a field without a sensor.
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

    // The sensor of a box of `halfSize` at `offset` (body coordinates) on `wallBody`, off until
    // switched on. With isTopWall the piece reports nothing.
    DropCollisionManager(engine::Body& wallBody, engine::Vec2 halfSize, engine::Vec2 offset, bool isTopWall);
    ~DropCollisionManager();
    DropCollisionManager(const DropCollisionManager&) = delete;
    DropCollisionManager& operator=(const DropCollisionManager&) = delete;

    // Adds or removes the trigger box.
    void SetActive(bool isOn);
    bool IsActive() const { return sensor_ != nullptr; }

    // A body on the ball layer started (begin) or stopped touching the piece.
    void OnTouch(Ball* other, bool begin);

    Ball* ball = nullptr;  // the last ball that touched the piece
    bool isTopWall = false;

private:
    void OnTrigger(const engine::TriggerEvent& event);

    engine::Body* body_;
    engine::Vec2 halfSize_;
    engine::Vec2 offset_;
    engine::Collider* sensor_ = nullptr;
};

}  // namespace berrova

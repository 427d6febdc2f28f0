#pragma once
// One inner wall piece of the field: a fixed round post the balls pile around, with three looks
// (ball, skull, gear) of which exactly one shows.
#include "engine/vec2.h"

namespace berrova::engine {
class Body;
class PhysicsWorld;
class SceneObject;
}  // namespace berrova::engine

namespace berrova {

class Wall {
public:
    static constexpr float kRadius = 0.4f;

    // Builds the piece under `parent` (the field) with its static body; it shows the ball look.
    Wall(engine::SceneObject& parent, engine::PhysicsWorld& physics);
    ~Wall();
    Wall(const Wall&) = delete;
    Wall& operator=(const Wall&) = delete;

    // Chooses the look from a digit character: '2' skull, '3' gear, anything else the ball look.
    void SetWallType(char index);
    // Position in field units (relative to the parent).
    void SetLocalPosition(engine::Vec2 position);
    engine::Vec2 LocalPosition() const;
    // A hidden piece neither shows nor stops balls.
    void SetActive(bool active);
    bool IsActive() const;

    engine::SceneObject& object() const { return *object_; }
    engine::SceneObject* objWallBall = nullptr;
    engine::SceneObject* objWallSkull = nullptr;
    engine::SceneObject* objWallGear = nullptr;

private:
    engine::PhysicsWorld* physics_;
    engine::SceneObject* object_ = nullptr;
    engine::Body* body_ = nullptr;
};

}  // namespace berrova

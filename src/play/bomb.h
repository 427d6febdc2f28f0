#pragma once
// The blast area of one bomb size: a trigger on the bomb layer, moved onto the selected bomb ball,
// that collects the balls it overlaps (in the order they entered). Only balls on the ball layer
// count; dead balls are never taken in.
//
// Shapes (world units; an ordinary ball is 0.775 across, its solid circle 0.4 in radius, so a
// ball is taken when its centre lies within the shape grown by 0.4). Sized on settled full fields:
//   BombS   a circle of radius 0.95 around the bomb (centres within 1.35): the ring of balls
//           touching it and a few beyond, 7 to 9 balls in a full field.
//   BombM   the cross: a horizontal and a vertical band through the bomb, each as thin as a line
//           (0.2 thick, so it takes one row and one column of balls) and long enough to cross the
//           whole field from wherever the bomb sits.
//   BombL   a circle of radius 1.7 around the bomb (centres within 2.1): two rings, about 19 to
//           24 balls in a full field.
//   BombXL  a box larger than the whole field in every direction: every ball on the field.
#include <vector>

#include "definitions/data_master.h"
#include "engine/vec2.h"

namespace berrova::engine {
class Body;
class Collider;
class PhysicsWorld;
class SceneObject;
struct TriggerEvent;
}  // namespace berrova::engine

namespace berrova {

class Ball;

class Bomb {
public:
    using BombType = DataMaster::BombType;

    static constexpr float kSmallRadius = 0.95f;
    static constexpr float kLargeRadius = 1.7f;
    static constexpr float kCrossHalfThickness = 0.1f;

    // Builds the area object under `parent` (the field) and its trigger body, inactive. A size
    // outside the four makes an area that never reports anything.
    Bomb(engine::SceneObject& parent, engine::PhysicsWorld& physics, BombType size);
    ~Bomb();
    Bomb(const Bomb&) = delete;
    Bomb& operator=(const Bomb&) = delete;

    BombType size() const { return size_; }
    engine::SceneObject& object() const { return *object_; }
    bool IsActive() const;

    // Empties the list, sits on `ball` and activates; overlaps are reported from the next step.
    void InitBomb(Ball* ball);
    // Lights the listed balls (bombs excluded) when there are any.
    void ShowBombArea();
    void HideBombArea();
    // Lists a ball by hand (the boss, always in reach) and lights it.
    void AddBombArea(Ball* ball);
    // Unlights, empties the list and deactivates the area.
    void ClearBallList();
    std::vector<Ball*> GetBombAreaBalls() const { return bombAreaBalls; }
    int GetBombAreaBallsCount() const { return static_cast<int>(bombAreaBalls.size()); }
    Ball* GetSyncBall() const { return syncBomb; }
    bool IsListed(const Ball* ball) const;

    // The engine's overlap reports, for a body on the ball layer starting or stopping to overlap.
    void OnTriggerEnter(Ball* other);
    void OnTriggerExit(Ball* other);

    std::vector<Ball*> bombAreaBalls;
    Ball* syncBomb = nullptr;
    Ball* ball = nullptr;
    bool isShowBombArea = false;

private:
    void OnTrigger(const engine::TriggerEvent& event);
    void SetActive(bool active);

    BombType size_;
    engine::PhysicsWorld* physics_;
    engine::SceneObject* object_ = nullptr;
    engine::Body* body_ = nullptr;
};

}  // namespace berrova

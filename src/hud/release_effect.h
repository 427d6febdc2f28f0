#pragma once
// One flying icon: a pooled UI element that flies a picture from the field to its goal slot,
// off the screen, or to another ball, and reports its arrival.
#include <functional>

#include "definitions/data_master.h"
#include "engine/sequence.h"
#include "hud/flight_choice.h"
#include "engine/object_pool.h"

namespace berrova::engine {
class SceneObject;
}

namespace berrova {

class ReleaseEffect : public engine::SequenceOwner {
public:
    using BallType = DataMaster::BallType;
    using BombType = DataMaster::BombType;

    // `object` is the element in the pool's space; its children named "Ball", "Bat", "Finish" and
    // "Trail" (any may be missing) are the picture, the bat animation, the arrival burst and the trail.
    ReleaseEffect(engine::SceneObject& object, engine::Sequencer& sequencer);

    // Hides the bat and the burst and switches the trail off.
    void Init();
    // Used by the pool.
    void SetActive(bool active);
    bool IsActive() const;

    // Starts one flight. `onArrive` runs on arrival, before the burst; then the element goes back
    // to `pool` 0.3 s later.
    void ShowReleaseEffect(engine::ObjectPool<ReleaseEffect>* returnPool, const hud::FlightPlan& plan,
                           const hud::FlightBall& flying, bool diffuse, BombType bomb, bool isGoalChange,
                           hud::ArrivalProbe target, std::function<void(ReleaseEffect&)> onArrive);
    // Arrival: run when the position tween ends.
    void OnFinishedReleaseEffect();
    // Back to the pool at once, mid-flight or not.
    void Recall();

    engine::SceneObject& object() const { return *object_; }
    engine::SceneObject* imageBall = nullptr;
    engine::SceneObject* batAnim = nullptr;
    engine::SceneObject* finishEffect = nullptr;
    engine::SceneObject* trail = nullptr;
    engine::ObjectPool<ReleaseEffect>* pool = nullptr;

    // What flew and where.
    hud::FlightBall ball;
    BombType bombType = BombType::End;
    hud::ArrivalProbe target;  // the ball flown to, when spreading
    bool isDiffuseEffect = false;
    bool isGoalChange = false;  // a bomb or boss icon of the goal panel
    bool isFlying = false;

private:
    engine::Sequence PlayArrival();

    engine::SceneObject* object_;
    std::function<void(ReleaseEffect&)> onArrive_;
};

}  // namespace berrova

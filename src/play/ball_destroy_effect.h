#pragma once
// The spark shown where a ball bursts: a pooled object whose drops of the colour's particle
// splash out from the ball and fade for a while, then it puts itself back into the pool it came
// from.
#include "definitions/data_master.h"
#include "engine/sequence.h"
#include "engine/object_pool.h"

namespace berrova::engine {
class SceneObject;
}

namespace berrova {

class BallDestroyEffect : public engine::SequenceOwner {
public:
    using BallType = DataMaster::BallType;
    static constexpr float kDefaultTime = 0.4f;
    static constexpr int kDropCount = 6;

    // Builds the effect object under `parent`, inactive.
    BallDestroyEffect(engine::SceneObject& parent, engine::Sequencer& sequencer, float time = kDefaultTime);
    ~BallDestroyEffect() override;
    BallDestroyEffect(const BallDestroyEffect&) = delete;
    BallDestroyEffect& operator=(const BallDestroyEffect&) = delete;

    void SetActive(bool active);
    bool IsActive() const;
    engine::SceneObject& object() const { return *particleRenderer; }

    // Picks the particles of the kind and skin and starts the timer. Nothing on an inactive object.
    void StartDestroyEffect(engine::ObjectPool<BallDestroyEffect>* pool, BallType ballType, int skinType);
    // Back into the pool, when still active.
    void DestroyEffect();
    // Particle material in use: 0-4 colours with the first skin, 5-9 second skin, 10 rock chips.
    int MaterialIndex() const { return material_; }

    engine::SceneObject* particleRenderer = nullptr;
    float time = kDefaultTime;
    engine::ObjectPool<BallDestroyEffect>* pool = nullptr;

private:
    engine::Sequence PlayDestroy();
    void Splash();
    int material_ = 0;
    int splashCount_ = 0;  // turns each splash a little from the last one
};

}  // namespace berrova

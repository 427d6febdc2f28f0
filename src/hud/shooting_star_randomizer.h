#pragma once
// A decorative shooting star that crosses the top of the screen now and then.
#include "engine/random.h"
#include "engine/sequence.h"

namespace berrova::engine {
class SceneObject;
}

namespace berrova {

class ShootingStarRandomizer : public engine::SequenceOwner {
public:
    // Each crossing runs from (kStartX, y) to (kEndX, y - kDrop), in the units of the star's parent.
    static constexpr float kStartX = 460.0f;
    static constexpr float kEndX = -460.0f;
    static constexpr float kDrop = 1012.0f;
    // The angle of that path below the leftward horizontal, in degrees: a star picture drawn
    // head first to the left, turned by this, points the way it flies.
    static float PathSlopeDegrees();

    // `element` is the object whose activity runs the loop; `star` (its child, may be the same)
    // is what moves.
    ShootingStarRandomizer(engine::SceneObject& element, engine::SceneObject& star, engine::Sequencer& sequencer,
                           uint64_t seed = 7);

    // Stops any running star and starts the loop again.
    void Init();

    engine::SceneObject* objStar = nullptr;

private:
    engine::Sequence PlayShootingStar();

    engine::SceneObject* element_;
    engine::Random random_;
};

}  // namespace berrova

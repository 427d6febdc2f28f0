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

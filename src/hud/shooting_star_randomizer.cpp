#include "hud/shooting_star_randomizer.h"

#include <cmath>
#include <numbers>

#include "engine/scene_object.h"

namespace berrova {

ShootingStarRandomizer::ShootingStarRandomizer(engine::SceneObject& element, engine::SceneObject& star,
                                               engine::Sequencer& sequencer, uint64_t seed)
    : engine::SequenceOwner(sequencer), objStar(&star), element_(&element), random_(seed) {}

float ShootingStarRandomizer::PathSlopeDegrees() {
    return std::atan2(kDrop, kStartX - kEndX) * 180.0f / std::numbers::pi_v<float>;
}

void ShootingStarRandomizer::Init() {
    StopAllSequences();
    StartSequence(PlayShootingStar(), "PlayShootingStar");
}

engine::Sequence ShootingStarRandomizer::PlayShootingStar() {
    // Runs only while the element is active; switching it off ends the loop.
    while (element_->IsActiveInHierarchy()) {
        co_await engine::WaitGame(random_.NextFloat(0.0f, 2.0f));
        if (!element_->IsActiveInHierarchy()) break;
        const float y = random_.NextFloat(282.0f, 750.0f);
        objStar->SetActive(true);
        objStar->SetLocalPosition({kStartX, y});
        // Out of sight between crossings: the picture is wider than the margin it ends in.
        objStar->TweenPosition({kEndX, y - kDrop}, 0.5, engine::Easing::Linear, [star = objStar] { star->SetActive(false); });
        co_await engine::WaitGame(random_.NextFloat(4.0f, 6.0f));
    }
}

}  // namespace berrova

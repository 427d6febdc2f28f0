#pragma once
// A random blink for decorative art: every 0.75 s the eye picture shows with a chance of 1 in 9.
#include <cstdint>

#include "engine/random.h"
#include "engine/sequence.h"

namespace berrova::engine {
class SceneObject;
}

namespace berrova {

class EyeBlink : public engine::SequenceOwner {
public:
    static constexpr double kInterval = 0.75;

    // The blink has its own generator so decoration never shifts the draws of play.
    EyeBlink(engine::SceneObject* eye, engine::Sequencer& sequencer, uint64_t seed = 0);
    ~EyeBlink() override;

    // Starts (or restarts) the loop; it ends when objEye is cleared.
    void StartBlink();

    engine::SceneObject* objEye = nullptr;

private:
    engine::Sequence PlayBlink();
    engine::Random random_;
};

}  // namespace berrova

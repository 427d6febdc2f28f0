#pragma once
// A random blink for decorative art: every 0.75 s the eye picture shows with a chance of 1 in 9.
#include <cstdint>
#include <functional>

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
    // A new start for the draws, so pieces made alike do not blink in step.
    void Seed(uint64_t seed) { random_.Seed(seed); }

    engine::SceneObject* objEye = nullptr;
    // Runs after every switch of the eye (may be empty): art drawn around the eye follows it.
    std::function<void()> onSwitched;

private:
    engine::Sequence PlayBlink();
    engine::Random random_;
};

}  // namespace berrova

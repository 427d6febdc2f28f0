/*
 * Loops on a timer, showing or hiding the eye at random and then notifying the art around it.
 */
#include "play/eye_blink.h"

#include "engine/scene_object.h"

namespace berrova {

EyeBlink::EyeBlink(engine::SceneObject* eye, engine::Sequencer& sequencer, uint64_t seed)
    : engine::SequenceOwner(sequencer), objEye(eye), random_(seed) {}

EyeBlink::~EyeBlink() { StopAllSequences(); }

void EyeBlink::StartBlink() { RestartSequence("Blink", PlayBlink()); }

engine::Sequence EyeBlink::PlayBlink() {
    while (objEye != nullptr) {
        co_await engine::WaitGame(kInterval);
        // objEye may be cleared during the wait, so it is tested again before use.
        if (objEye == nullptr) break;
        objEye->SetActive(random_.Next(1, 10) == 1);
        if (onSwitched) onSwitched();
    }
}

}  // namespace berrova

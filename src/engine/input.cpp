#include "engine/input.h"

namespace berrova::engine {

void Input::Begin(Vec2 screenPosition) {
    rawPosition_ = screenPosition;
    if (rawDown_) return;  // a second Begin is just a move
    rawDown_ = true;
    pending_.push_back({true, screenPosition});
}

void Input::Move(Vec2 screenPosition) {
    if (rawDown_) rawPosition_ = screenPosition;
}

void Input::End(Vec2 screenPosition) {
    if (!rawDown_) return;
    rawPosition_ = screenPosition;
    End();
}

void Input::End() {
    if (!rawDown_) return;
    rawDown_ = false;
    pending_.push_back({false, rawPosition_});
}

void Input::Sample() {
    Touch next;
    next.overUi = pendingOverUi_;
    next.down = current_.down;
    next.screenPosition = current_.down ? rawPosition_ : current_.screenPosition;
    if (!pending_.empty()) {
        // Transitions alternate starting from the sampled state, so the oldest
        // one always changes it.
        const Transition t = pending_.front();
        pending_.pop_front();
        next.down = t.down;
        next.began = t.down;
        next.ended = !t.down;
        next.screenPosition = pending_.empty() && t.down ? rawPosition_ : t.position;
    }
    current_ = next;
}

void Input::Reset() { *this = Input(); }

}  // namespace berrova::engine

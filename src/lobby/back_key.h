#pragma once
// The back key (Escape on the desktop, the phone's back): checked every frame, it closes the
// popup on top in a fixed order, gives up a lost stage, pauses play, goes back to the map from a
// result, or asks on the map whether to quit. A held key acts every half second.
#include "engine/sequence.h"

namespace berrova {

class BackKey : public engine::SequenceOwner {
public:
    static constexpr double kRepeatSeconds = 0.5;

    explicit BackKey(engine::Sequencer& sequencer);

    // The frame's check: acts when the key is down (pressed since the last frame, or held),
    // unless the last action was less than half a second ago or the back key is blocked (a
    // change between the lobby and play).
    void Update();

    // What the key does now, during play and in the lobby.
    void ActInPlay();
    void ActInLobby();

private:
    engine::Sequence PlayClickDelay();
};

}  // namespace berrova

#pragma once
// Frogs: the family's own constants. Its state and operations are the play controller's frog
// block (play/game_master.h); their bodies are in frogs.cpp.
#include "content/obstacle_scatter.h"

namespace berrova::obstacles::frogs {

// Frog kinds 1, 2 and 3, each with its own sectors.
inline constexpr int kKinds = 3;
// How frogs spread over the opening field.
inline constexpr scatter::Rules kPlacement{.startMax = 22, .spacedPasses = 100};
// The turn picture a frog that has just spread onto a ball shows (SetFrogTurn's index).
inline constexpr int SpreadTurnOfKind(int kind) { return kind == 2 ? 1 : 2; }

}  // namespace berrova::obstacles::frogs

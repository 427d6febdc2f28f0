#pragma once
// Time bombs: the family's own rules. Its state and operations are the play controller's time
// bomb block (play/game_master.h); their bodies are in time_bombs.cpp.
#include <algorithm>

#include "definitions/data_master.h"

namespace berrova::obstacles::time_bombs {

// The record counts time bombs in fifteen entries: three timer kinds of five colours each.
inline constexpr int kTimerKinds = 3;
inline constexpr int TimerKindOfEntry(int entry) { return std::clamp(entry / DataMaster::ColorCount, 0, kTimerKinds - 1); }
inline constexpr int ColourOfEntry(int entry) {
    return ((entry % DataMaster::ColorCount) + DataMaster::ColorCount) % DataMaster::ColorCount;
}
// An exploded bomb's blast shows this long (game seconds).
inline constexpr double kExplosionSeconds = 1.0;

}  // namespace berrova::obstacles::time_bombs

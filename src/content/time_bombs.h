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
inline constexpr int kEntries = kTimerKinds * DataMaster::ColorCount;
// An exploded bomb's blast shows this long (game seconds).
inline constexpr double kExplosionSeconds = 1.0;
// A defused bomb's successor falls in this long after, from above the field, in one of seven
// columns half a ball apart (the remainder of spawn number - 1 by 7; C++'s % keeps the sign).
inline constexpr double kNextBombDelay = 0.2;
inline constexpr float kWaitingHeight = 6.0f;
inline constexpr float ColumnOfSpawnNumber(int ballNum) { return static_cast<float>((ballNum - 1) % 7) * 0.5f - 1.15f; }

}  // namespace berrova::obstacles::time_bombs

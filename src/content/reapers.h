#pragma once
// Reapers: the family's own rules. Its state and operations are the play controller's reaper
// block (play/game_master.h); their bodies are in reapers.cpp.
#include <array>
#include <cstdint>

#include "engine/vec2.h"

namespace berrova::obstacles::reapers {

// A reaper's code: its first five digits mark the colours it is locked with ('1' marked), its
// last digit picks its place. A code of fewer than five digits leaves `marks` as they were.
void ReadMarks(int32_t code, std::array<bool, 5>& marks);
engine::Vec2 PlaceOfCode(int32_t code);

// Reapers with a colour badge: later ones show no marks and can only be struck.
inline constexpr int kColourBadges = 5;
// The marks of a colour badge stand this far apart.
inline constexpr float kMarkStep = 0.2f;
// Blasts and the hammer bring the lock count down to this, then take marks.
inline constexpr int kStrikeLockFloor = 3;
// A defeated reaper shows the HUD's help mark with its completion picture for 20 steps of 0.05 s.
inline constexpr int kHelpMarkPicture = 1;
inline constexpr int kHelpMarkSteps = 20;
inline constexpr double kHelpMarkStepSeconds = 0.05;

}  // namespace berrova::obstacles::reapers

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

}  // namespace berrova::obstacles::reapers

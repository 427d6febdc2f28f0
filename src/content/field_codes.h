#pragma once
// The digit codes of a stage record that describe the field: the nine-digit
// sector codes (where each obstacle kind may be placed) and the seven-digit wall
// code (up to three inner walls). Pure functions, no scene.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/vec2.h"

namespace berrova::field_codes {

using SectorFlags = std::array<bool, 9>;

// The nine sectors are overlapping 3 x 3 blocks of the 7 x 7 spawn grid, read
// by spawn number: the opening balls get spawn numbers 2 ... 50, ball n in
// column (n - 2) mod 7 of row (n - 2) div 7, row 0 lowest. Sector k starts at
// spawn number kSectorBase[k]; sectors 0-2 are the top band, 6-8 the bottom.
inline constexpr std::array<int, 9> kSectorBase{30, 32, 34, 16, 18, 20, 2, 4, 6};
// Bits 0, 1, 2, 7, 8, 9, 14, 15, 16: the offsets from the base inside a sector.
inline constexpr uint32_t kSectorOffsets = 115591;

bool IsInSector(int ballNum, int sector);
// True when `ballNum` lies in some sector whose flag is set.
bool IsInConvertibleSector(int ballNum, const SectorFlags& flags);

// Applies the decimal text of a sector code to `flags`. 222222222 (the default)
// allows every sector; otherwise, when the text has at least nine characters,
// flag k is (character k is '1'). A shorter text leaves the flags as they were.
// Returns whether the flags were rewritten.
bool ApplySectorCode(int32_t code, SectorFlags& flags);

enum class WallLook { Ball, Skull, Gear };

struct WallPlacement {
    engine::Vec2 position;
    WallLook look = WallLook::Ball;
};

// The walls of a wall code: the first digit is 1, digits 2-4 the places of up
// to three walls ('0' none, '1'-'9' a 3 x 3 grid of centres) and digits 5-7
// their looks ('2' skull, '3' gear, anything else the ball look). A code whose
// text is not exactly seven characters long makes no walls.
std::vector<WallPlacement> ParseWallCode(int32_t code);

}  // namespace berrova::field_codes

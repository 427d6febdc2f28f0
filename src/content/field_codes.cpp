/*
 * Turns the decimal digits of stage codes into sector flags and wall placements, and tests spawn
 * numbers against those flags.
 */
#include "content/field_codes.h"

#include <string>

namespace berrova::field_codes {

// Sector 0 starts at 30, so ball 39 has offset 9 and is inside, while ball 33 has offset 3 and is
// not. The range test must precede the shift, which is undefined for a negative offset.
bool IsInSector(int ballNum, int sector) {
    if (sector < 0 || sector >= static_cast<int>(kSectorBase.size())) return false;
    const int offset = ballNum - kSectorBase[static_cast<size_t>(sector)];
    return offset >= 0 && offset <= 16 && ((kSectorOffsets >> offset) & 1u) != 0;
}

bool IsInConvertibleSector(int ballNum, const SectorFlags& flags) {
    for (int k = 0; k < static_cast<int>(flags.size()); ++k) {
        if (flags[static_cast<size_t>(k)] && IsInSector(ballNum, k)) return true;
    }
    return false;
}

// An integer keeps no leading zeros, so a code meant to start with '0' comes out too short and
// leaves the flags alone.
bool ApplySectorCode(int32_t code, SectorFlags& flags) {
    std::string text = std::to_string(code);
    if (text == "222222222") text = "111111111";
    if (text.size() < flags.size()) return false;
    for (size_t k = 0; k < flags.size(); ++k) flags[k] = text[k] == '1';
    return true;
}

namespace {

// Centres of the place digits '1' ... '9', in field units.
constexpr std::array<engine::Vec2, 9> kWallCentres{{
    {-2.5f, 1.4f}, {0.0f, 1.4f}, {2.5f, 1.4f},
    {-2.5f, -1.0f}, {0.0f, -1.0f}, {2.5f, -1.0f},
    {-2.5f, -3.4f}, {0.0f, -3.4f}, {2.5f, -3.4f},
}};

WallLook LookOfDigit(char digit) {
    if (digit == '2') return WallLook::Skull;
    if (digit == '3') return WallLook::Gear;
    return WallLook::Ball;
}

}  // namespace

// Code 1500200 makes one wall: place '5' is the centre at (0, -1) and its look '2' a skull; the
// two '0' places are skipped.
std::vector<WallPlacement> ParseWallCode(int32_t code) {
    std::vector<WallPlacement> walls;
    const std::string text = std::to_string(code);
    // A negative value is a damaged cell, not a wall code.
    if (code < 0 || text.size() != 7) return walls;
    for (size_t i = 0; i < 3; ++i) {
        const char place = text[1 + i];
        if (place < '1' || place > '9') continue;
        walls.push_back({kWallCentres[static_cast<size_t>(place - '1')], LookOfDigit(text[4 + i])});
    }
    return walls;
}

}  // namespace berrova::field_codes

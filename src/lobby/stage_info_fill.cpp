/*
 * Holds the list of hard stages and works out the scores at which the popup shows its three star
 * marks.
 */
#include "lobby/stage_info_fill.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace berrova {

namespace {

constexpr int kHardStages[] = {25,  41,  59,  69,  91,  100, 120, 128, 156, 177, 195,
                               216, 219, 235, 248, 258, 281, 300, 319, 335, 347};

// Nearest integer, halves to the even one (the rounding of the popup's score labels).
int RoundHalfEven(float value) {
    const float down = std::floor(value);
    const float part = value - down;
    int result = static_cast<int>(down);
    // A half goes up only from an odd number: 2.5 stays 2, 3.5 becomes 4.
    if (part > 0.5f || (part == 0.5f && result % 2 != 0)) ++result;
    return result;
}

}  // namespace

bool IsHardStage(int stage) { return std::find(std::begin(kHardStages), std::end(kHardStages), stage) != std::end(kHardStages); }

// A best score of 50 gives 16.5, 33 and 50, so the marks are 16, 33 and 50.
std::array<int, 3> StarMarkScores(int scoreMax) {
    const float m = static_cast<float>(scoreMax);
    return {RoundHalfEven(m * 0.33f), RoundHalfEven(m * 0.66f), RoundHalfEven(m)};
}

}  // namespace berrova

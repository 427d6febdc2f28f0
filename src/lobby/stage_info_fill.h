#pragma once
// The small rules of the stage information popup.
#include <array>

namespace berrova {

// Stages that open with the hard-stage frame.
bool IsHardStage(int stage);

// The scores of the three star marks: a third, two thirds and all of the stage's best score
// (`scoreMax` × 0.33, × 0.66 and × 1 in single precision, halves rounded to even).
std::array<int, 3> StarMarkScores(int scoreMax);

}  // namespace berrova

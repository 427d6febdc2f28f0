#include <algorithm>
#include <array>

#include "stage_generator/piecewise_line.h"
#include "stage_generator/stage_design.h"

namespace berrova::stagegen {
namespace {

// The long rise: quick over the first hundred stages, then flattening out.
constexpr std::array<CurvePoint<int>, 6> kRise{{{1, 0}, {100, 250}, {300, 450}, {700, 650}, {1200, 780}, {2000, 860}}};
// The ten-stage wave: a breather after each peak and a smaller one half way.
constexpr std::array<int, 10> kWave{-100, 0, 30, 60, 90, -60, 60, 90, 120, 180};

int Rise(int stage) { return OnCurve(kRise, stage); }

size_t WavePosition(int stage) { return static_cast<size_t>((stage - 1) % 10); }

}  // namespace

int StageDifficulty(int stage) {
    return std::clamp(Rise(stage) + kWave[WavePosition(stage)], 0, 1000);
}

bool IsBreatherStage(int stage) { return kWave[WavePosition(stage)] < 0; }

int StageWave(int stage) { return kWave[WavePosition(stage)]; }

}  // namespace berrova::stagegen

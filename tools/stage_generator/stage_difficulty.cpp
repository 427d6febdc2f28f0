#include <algorithm>
#include <array>

#include "stage_generator/stage_design.h"

namespace berrova::stagegen {
namespace {

struct Point {
    int stage;
    int difficulty;
};
// The long rise: quick over the first hundred stages, then flattening out.
constexpr std::array<Point, 6> kRise{{{1, 0}, {100, 250}, {300, 450}, {700, 650}, {1200, 780}, {2000, 860}}};
// The ten-stage wave: a breather after each peak and a smaller one half way.
constexpr std::array<int, 10> kWave{-100, 0, 30, 60, 90, -60, 60, 90, 120, 180};

int Rise(int stage) {
    if (stage <= kRise.front().stage) return kRise.front().difficulty;
    for (size_t i = 1; i < kRise.size(); ++i) {
        const Point a = kRise[i - 1];
        const Point b = kRise[i];
        if (stage <= b.stage) return a.difficulty + (b.difficulty - a.difficulty) * (stage - a.stage) / (b.stage - a.stage);
    }
    return kRise.back().difficulty;
}

size_t WavePosition(int stage) { return static_cast<size_t>((stage - 1) % 10); }

}  // namespace

int StageDifficulty(int stage) {
    return std::clamp(Rise(stage) + kWave[WavePosition(stage)], 0, 1000);
}

bool IsBreatherStage(int stage) { return kWave[WavePosition(stage)] < 0; }

int StageWave(int stage) { return kWave[WavePosition(stage)]; }

}  // namespace berrova::stagegen

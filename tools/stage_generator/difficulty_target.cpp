#include "stage_generator/difficulty_target.h"

#include <algorithm>
#include <array>

#include "stage_generator/piecewise_line.h"
#include "stage_generator/stage_design.h"

namespace berrova::stagegen {
namespace {

// The first stages teach the game: nearly every attempt is won.
constexpr int kGentleStages = 20;
constexpr double kGentleRate = 0.95;
// Breathers after each peak, and the stages that teach a new piece or rule, are above 80 %.
constexpr double kBreatherRate = 0.88;
// The slow fall of the curve's middle, between the stages given.
constexpr std::array<CurvePoint<double>, 5> kTrend{{{21, 0.82}, {200, 0.70}, {500, 0.60}, {1000, 0.52}, {2000, 0.46}}};
// The sawtooth: each ten-stage wave of the design lowers the rate by its step (the design's wave
// runs from -100 to +180 difficulty points).
constexpr double kRatePerWavePoint = 0.0006;
constexpr double kWaveLift = 0.05;
// Half the width of the average model's band.
constexpr double kHalfBand = 0.12;
// The last stage the map opens, up to which an expert wins every stage now and then.
constexpr int kLastMapStage = 1700;
constexpr double kExpertFloor = 0.20;
constexpr double kExpertFloorBeyondMap = 0.10;
// How far below the average's aim a novice may fall, and the novice's floor on the first stages.
constexpr double kNoviceGap = 0.45;
constexpr double kNoviceFirstTen = 0.75;
constexpr double kNoviceFirstTwenty = 0.60;

double Trend(int stage) { return OnCurve(kTrend, stage); }

}  // namespace

double TargetWinRate(int stage) {
    if (stage <= kGentleStages) return kGentleRate;
    if (IsBreatherStage(stage) || IsTeachingStage(stage)) return kBreatherRate;
    return std::clamp(Trend(stage) + kWaveLift - kRatePerWavePoint * StageWave(stage), 0.05, 0.95);
}

std::optional<WinBand> TargetBand(std::string_view model, int stage) {
    const double aim = TargetWinRate(stage);
    if (model == "average") {
        if (stage <= kGentleStages) return WinBand{0.90, 1.0};
        if (IsBreatherStage(stage) || IsTeachingStage(stage)) return WinBand{0.80, 1.0};
        return WinBand{std::max(0.0, aim - kHalfBand), std::min(1.0, aim + kHalfBand)};
    }
    if (model == "novice") {
        if (stage <= 10) return WinBand{kNoviceFirstTen, 1.0};
        if (stage <= kGentleStages) return WinBand{kNoviceFirstTwenty, 1.0};
        return WinBand{std::max(0.0, aim - kNoviceGap), std::min(1.0, aim + kHalfBand)};
    }
    if (model == "expert") {
        if (stage <= kGentleStages) return WinBand{0.95, 1.0};
        return WinBand{stage <= kLastMapStage ? kExpertFloor : kExpertFloorBeyondMap, 1.0};
    }
    return std::nullopt;
}

}  // namespace berrova::stagegen

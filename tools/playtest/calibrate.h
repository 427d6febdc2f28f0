#pragma once
// From a playtest to a new calibration: for each stage the model played, the limit that would
// have let the model win the target share of its attempts, read from what each play needed (the
// turns or seconds it had left when it won, or the continues it took: every play is a sample of
// the limit it needs). A stage whose win rate lies in its band and near its aim keeps its
// adjustment. Where the limit alone cannot go far enough (it would fall below the least limit, or
// rise above twice the design's), the goals are scaled by how far the win rate is from its aim;
// the next playtest shows what that did.
#include <cstdint>
#include <string>
#include <vector>

#include "playtest/play_record.h"
#include "stage_generator/stage_calibration.h"

namespace berrova::playtest {

struct CalibrationChange {
    int stage = 0;
    double winRate = 0.0;
    double aim = 0.0;
    stagegen::StageAdjustment before;
    stagegen::StageAdjustment after;
};

struct CalibrationOutcome {
    stagegen::StageCalibration calibration;
    std::vector<CalibrationChange> changes;
};

// `previous` is the calibration the plays were played with; `designSeed` the table's design seed.
CalibrationOutcome Calibrate(const std::vector<PlayRecord>& plays, const std::string& model,
                             const stagegen::StageCalibration& previous, uint64_t designSeed);

}  // namespace berrova::playtest

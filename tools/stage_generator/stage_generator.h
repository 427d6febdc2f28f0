#pragma once
// The stage table of the game, designed in code: stages 1-2000, one record per
// stage and mission step, reproducible from a seed.
#include <cstdint>
#include <string>
#include <vector>

#include "stage_data/stage_info.h"
#include "stage_generator/stage_calibration.h"

namespace berrova::stagegen {

// The seed data/stage_table.csv is generated with.
inline constexpr uint64_t kDefaultStageSeed = 20000;

// The records of one stage, one per mission step, with a playtest's adjustment of the stage.
std::vector<StageInfo> DesignStage(int stage, uint64_t seed, const StageAdjustment& adjustment = {});
// Every stage in order, mission steps of a stage one after the other, with the calibration given
// or (first form) the committed one.
std::vector<StageInfo> DesignAllStages(uint64_t seed);
std::vector<StageInfo> DesignAllStages(uint64_t seed, const StageCalibration& calibration);
// The table text: one line per record, each ended by a newline.
std::string GenerateStageTable(uint64_t seed = kDefaultStageSeed);
std::string GenerateStageTable(uint64_t seed, const StageCalibration& calibration);

// The committed calibration, read once; throws std::runtime_error with the reason when the file
// cannot be read or is not a calibration.
const StageCalibration& CommittedCalibration();

}  // namespace berrova::stagegen

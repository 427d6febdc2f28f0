#pragma once
// The stage table of the game, designed in code: stages 1-2000, one record per
// stage and mission step, reproducible from a seed.
#include <cstdint>
#include <string>
#include <vector>

#include "stage_data/stage_info.h"

namespace berrova::stagegen {

// The seed data/stage_table.csv is generated with.
inline constexpr uint64_t kDefaultStageSeed = 20000;

// The records of one stage, one per mission step.
std::vector<StageInfo> DesignStage(int stage, uint64_t seed);
// Every stage in order, mission steps of a stage one after the other.
std::vector<StageInfo> DesignAllStages(uint64_t seed);
// The table text: one line per record, each ended by a newline.
std::string GenerateStageTable(uint64_t seed = kDefaultStageSeed);

}  // namespace berrova::stagegen

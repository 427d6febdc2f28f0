#pragma once
// The built-in stage records of the ranked modes: the reserved stage number, limit and field of
// each. The stage database adds them in this order; the ranked-mode table of play reads its
// limits from here.
#include <array>
#include <cstdint>

#include "definitions/data_master.h"

namespace berrova::rank_stages {

struct RankStageRow {
    int32_t stage;
    DataMaster::LimitType limitType;
    int32_t limit;
    int32_t mapType;
    int32_t ballCount;
};

// In the order they are added.
inline constexpr std::array<RankStageRow, 7> kRows{{
    {9901, DataMaster::LimitType::Turn, 20, 2, 50},
    {9902, DataMaster::LimitType::Turn, 15, 0, 50},
    {9906, DataMaster::LimitType::Turn, 15, 0, 44},
    {9903, DataMaster::LimitType::Time, 60, 2, 44},
    {9904, DataMaster::LimitType::Time, 60, 0, 44},
    {9905, DataMaster::LimitType::Time, 60, 0, 44},
    {9907, DataMaster::LimitType::Time, 60, 0, 44},
}};

// The row of a ranked mode (End and beyond have none: null).
constexpr const RankStageRow* RowOf(DataMaster::RankGameType mode) {
    for (const RankStageRow& row : kRows) {
        if (DataMaster::RankTypeOfStage(row.stage) == mode) return &row;
    }
    return nullptr;
}

}  // namespace berrova::rank_stages

#pragma once
// A record in which every field holds a different value, so a field that is
// lost, swapped or misplaced on the way through text shows up.
#include <array>
#include <cstddef>
#include <cstdint>

#include "stage_data/stage_info.h"
#include "stage_data/stage_table_columns.h"

namespace berrova::testing {

struct DistinctFiller {
    int32_t next = 1;
    void Int(size_t, std::string_view, int32_t& v) { v = next++ * 7; }
    template <size_t N>
    void Ints(size_t column, std::string_view name, std::array<int32_t, N>& values) {
        for (auto& v : values) Int(column, name, v);
    }
    void Limit(size_t, std::string_view, DataMaster::LimitType& v) { v = DataMaster::LimitType::Time; }
    void Letter(size_t, std::string_view name, char16_t& v) { v = name == "bossType" ? u'W' : u'\u00e9'; }
};

inline StageInfo RichRecord(int32_t stage) {
    StageInfo r;
    DistinctFiller filler;
    ForEachStageColumn(r, filler);
    r.stageNum = stage;
    r.starPers = {100, 0, 300, 400, 500};
    r.goalTypes = DeriveGoalTypes(r);
    return r;
}

}  // namespace berrova::testing

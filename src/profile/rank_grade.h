#pragma once
// Grades of ranked-mode records: 0 is the best, 9 the lowest.
#include "definitions/data_master.h"

namespace berrova {

// The grade of `value` in ranked mode `type`: the first grade whose minimum the
// value reaches, 9 below them all. A mode outside the seven gives 9.
int GradeRankValue(DataMaster::RankGameType type, int value);

}  // namespace berrova

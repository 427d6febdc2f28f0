#pragma once
// Consistency checks of a stage table: does every line ask only for what it
// places, in colours that appear, with a sensible ball count.
#include <string>
#include <string_view>
#include <vector>

#include "stage_data/stage_info.h"

namespace berrova {

// Basic: the checks of the first editing pass (colour goals from stage 2 on, UFO
// colours up to stage 45, ball count 34-59 above stage 30).
// Strict: colour goals everywhere, UFO colours up to stage 79, ball count 35-59 everywhere.
enum class StageCheckRules { Basic, Strict };

// Name used for a line the reader rejects because a cell is not in its form.
inline constexpr std::string_view kCellErrorName = "Cell Error";

struct StageTableProblem {
    int line = 0;         // 1-based line number in the text
    std::string key;      // the stage number cell as written
    std::string check;    // "Color Error", "Rock Error", ...
    std::string detail;   // what exactly is wrong
};

// The first failing check of a record, in check order; empty name when it passes.
struct StageCheckFailure {
    std::string_view check;
    std::string detail;
};
StageCheckFailure FirstFailedCheck(const StageInfo& record, StageCheckRules rules);

// Checks every line the reader would take as a record (136 cells, a stage
// number, some colour weight). One problem per failing line, in line order;
// with stopAtFirst the run ends at the first one.
std::vector<StageTableProblem> FindStageTableProblems(std::string_view text, StageCheckRules rules,
                                                      bool stopAtFirst = false);

}  // namespace berrova

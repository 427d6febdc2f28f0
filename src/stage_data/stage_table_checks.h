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
    int line = 0;        // 1-based line number in the text; 0 for the table as a whole
    std::string key;     // the stage number cell as written (a range of stages for line 0)
    std::string check;   // "Color Error", "Rock Error", ...
    std::string detail;  // what exactly is wrong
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

// Names of the problems of a table's form.
inline constexpr std::string_view kTextErrorName = "Text Error";        // not a text file
inline constexpr std::string_view kCellsErrorName = "Cells Error";      // a line of another cell count
inline constexpr std::string_view kFormErrorName = "Form Error";        // a cell read, but not as written
inline constexpr std::string_view kStepErrorName = "Step Error";        // a fourth record of a stage
inline constexpr std::string_view kStageErrorName = "Stage Error";      // a stage number the game has not
inline constexpr std::string_view kMissingErrorName = "Missing Error";  // stages without a record
inline constexpr std::string_view kEmptyErrorName = "Empty Error";      // no record at all

// The problems of the table as a text, beyond the checks of each record: a file that is
// not text, lines that are not blank yet have another number of cells, cells in a form the
// writer never writes, a fourth record of one stage (the game drops it), stage numbers
// outside 1-2000 (the ranked 9901-9907 are allowed: a saved table holds them), stages of
// 1-2000 without a record, and a table without any record.
std::vector<StageTableProblem> FindStageTableFormProblems(std::string_view text);

// Every problem of a table: its form and the checks of every record, in line order, the
// problems of the table as a whole (line 0) last.
std::vector<StageTableProblem> FindAllStageTableProblems(std::string_view text, StageCheckRules rules);

}  // namespace berrova

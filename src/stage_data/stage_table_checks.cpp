#include "stage_data/stage_table_checks.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>

#include <fmt/format.h>

#include "engine/printable.h"
#include "stage_data/stage_table_text.h"

namespace berrova {
namespace {

constexpr int kColors = DataMaster::ColorCount;

// The 64-bit start value makes the whole addition 64 bits wide, so large table entries cannot
// overflow the total.
template <size_t N>
int64_t Sum(const std::array<int32_t, N>& values) {
    return std::accumulate(values.begin(), values.end(), int64_t{0});
}

bool Present(const StageInfo& r, int color) { return r.starPers[static_cast<size_t>(color)] != 0; }

// First colour that is asked for (entry >= atLeast) without appearing, or -1.
int AbsentColorAskedFor(const StageInfo& r, const std::array<int32_t, 5>& perColor, int32_t atLeast) {
    for (int c = 0; c < kColors; ++c) {
        if (perColor[static_cast<size_t>(c)] >= atLeast && !Present(r, c)) return c;
    }
    return -1;
}

std::string ShortOf(std::string_view placed, int64_t have, std::string_view goal, int64_t want) {
    return fmt::format("{} total {} is below {} {}", placed, have, goal, want);
}

}  // namespace

// The order of the tests decides which failure is reported when a record breaks several rules.
// Totals may equal their goal: rockCounts 2, 2, 1 satisfy a rockGoal of 5, while a goal of 6
// fails.
StageCheckFailure FirstFailedCheck(const StageInfo& r, StageCheckRules rules) {
    const bool strict = rules == StageCheckRules::Strict;
    const int stage = r.stageNum;

    // Without Strict, stage 1 may ask for stars of a colour that does not appear.
    if (strict || stage > 1) {
        if (int c = AbsentColorAskedFor(r, r.starGoals, 1); c >= 0) {
            return {"Color Error", fmt::format("starGoals asks for colour {} whose weight is 0", c)};
        }
    }
    if (Sum(r.rockCounts) < r.rockGoal) {
        return {"Rock Error", ShortOf("rockCounts", Sum(r.rockCounts), "rockGoal", r.rockGoal)};
    }
    if (Sum(r.batCounts) < r.batGoal) {
        return {"Bat Error", ShortOf("batCounts", Sum(r.batCounts), "batGoal", r.batGoal)};
    }
    if (Sum(r.ghostCounts) < r.ghostGoal) {
        return {"Ghost Error", ShortOf("ghostCounts", Sum(r.ghostCounts), "ghostGoal", r.ghostGoal)};
    }
    // Each colour has two entries, at c and c + 5, and both count only if the colour appears. With
    // weight 0 for colour 2, entries 2 and 7 add nothing, however large they are.
    int64_t jelly = 0;
    for (int c = 0; c < kColors; ++c) {
        if (!Present(r, c)) continue;
        jelly += int64_t{r.jellyCounts[static_cast<size_t>(c)]} + r.jellyCounts[static_cast<size_t>(c) + 5];
    }
    if (jelly < r.jellyGoal) {
        return {"Jelly Error", ShortOf("jellyCounts on present colours", jelly, "jellyGoal", r.jellyGoal)};
    }
    // Later stages may name absent colours here. Stage 60 is tested under Strict only, stage 80
    // under neither rule set.
    if (stage <= (strict ? 79 : 45)) {
        if (int c = AbsentColorAskedFor(r, r.ufoGoals, 1); c >= 0) {
            return {"UFO Error", fmt::format("ufoGoals asks for colour {} whose weight is 0", c)};
        }
    }
    if (int c = AbsentColorAskedFor(r, r.clearStarGoals, 1); c >= 0) {
        return {"Clear Error", fmt::format("clearStarGoals asks for colour {} whose weight is 0", c)};
    }
    if (Sum(r.frogCounts) < r.frogGoal) {
        return {"Frog Error", ShortOf("frogCounts", Sum(r.frogCounts), "frogGoal", r.frogGoal)};
    }
    if (Sum(r.iceCounts) < r.iceGoal) {
        return {"Ice Error", ShortOf("iceCounts", Sum(r.iceCounts), "iceGoal", r.iceGoal)};
    }
    if (Sum(r.webCounts) < r.webGoal) {
        return {"Web Error", ShortOf("webCounts", Sum(r.webCounts), "webGoal", r.webGoal)};
    }
    // This limit is the same under both rule sets; from stage 91 on, jails may use absent colours.
    if (stage <= 90) {
        if (int c = AbsentColorAskedFor(r, r.jailCounts, 1); c >= 0) {
            return {"Jail Error", fmt::format("jailCounts jails colour {} whose weight is 0", c)};
        }
    }
    if (r.reaperCount < r.reaperGoal) {
        return {"Reaper Error", ShortOf("reaperCount", r.reaperCount, "reaperGoal", r.reaperGoal)};
    }
    if (Sum(r.timeBombCounts) < r.timeBombGoal) {
        return {"TimeBomb Error",
                ShortOf("timeBombCounts", Sum(r.timeBombCounts), "timeBombGoal", r.timeBombGoal)};
    }
    // A ballCount of 34 passes without Strict and fails with it. Stages up to 30 are tested under
    // Strict only.
    const int lowest = strict ? 35 : 34;
    if ((strict || stage > 30) && (r.ballCount < lowest || r.ballCount > 59)) {
        return {"BallCount Error", fmt::format("ballCount {} is outside {}-59", r.ballCount, lowest)};
    }
    return {};
}

std::vector<StageTableProblem> FindStageTableProblems(std::string_view text, StageCheckRules rules,
                                                      bool stopAtFirst) {
    std::vector<StageTableProblem> problems;
    StageCells cells;
    ForEachTableLine(text, [&](int lineNumber, std::string_view line) {
        // Returning leaves this callback only, not the walk over the lines, so each later line has
        // to be skipped here as well.
        if (stopAtFirst && !problems.empty()) return;
        // A line that cannot be split into cells is passed over without a report in this pass.
        if (!SplitStageCells(line, cells)) return;
        StageInfo record;
        StageLineError error;
        switch (ReadStageLine(cells, record, error)) {
            case StageLineKind::Blank:
            case StageLineKind::Ignored:
                return;
            case StageLineKind::Damaged:
                // The raw first cell names the line, because the record of a damaged line is not
                // used.
                problems.push_back({lineNumber, engine::Printable(cells[0], 12), std::string(kCellErrorName),
                                    DescribeLineError(error)});
                return;
            case StageLineKind::Record:
                break;
        }
        if (auto failure = FirstFailedCheck(record, rules); !failure.check.empty()) {
            problems.push_back({lineNumber, std::to_string(record.stageNum), std::string(failure.check),
                                std::move(failure.detail)});
        }
    });
    return problems;
}

namespace {

// The first byte that makes the text not a text file: a NUL or another control byte
// than tab, carriage return and newline.
std::optional<size_t> FirstBinaryByte(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control bytes;
        // the cast lets non-ASCII text through.
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F) return i;
    }
    return std::nullopt;
}

bool IsGameStage(int32_t stage) {
    return (stage >= 1 && stage <= DataMaster::stageCount) ||
           DataMaster::RankTypeOfStage(stage) != DataMaster::RankGameType::End;
}

std::string StageRange(int first, int last) {
    return first == last ? std::to_string(first) : fmt::format("{}-{}", first, last);
}

}  // namespace

std::vector<StageTableProblem> FindStageTableFormProblems(std::string_view text) {
    std::vector<StageTableProblem> problems;
    if (const auto at = FirstBinaryByte(text)) {
        problems.push_back({0, "all", std::string(kTextErrorName),
                            fmt::format("byte {} is {:#04x}: not a text file", *at, static_cast<unsigned char>(text[*at]))});
        // Nothing else is examined in binary data, so this problem is then the only one in the
        // list. FindAllStageTableProblems relies on that.
        return problems;
    }
    std::map<int32_t, std::vector<int>> linesOfStage;
    StageCells cells;
    ForEachTableLine(text, [&](int lineNumber, std::string_view line) {
        StageInfo record;
        StageLineError error;
        const StageLineKind kind = ReadTableLine(line, cells, record, error);
        // Damage with a named field is left out here, since FindStageTableProblems reports damaged
        // lines with their details. Without a comma, find gives npos and the key is the whole
        // line.
        if (kind == StageLineKind::Damaged && error.field.empty()) {
            const std::string_view key = line.substr(0, line.find(','));
            problems.push_back({lineNumber, engine::Printable(key, 12), std::string(kCellsErrorName), error.reason});
        }
        if (kind != StageLineKind::Record) return;
        const std::string key = std::to_string(record.stageNum);
        // A loose cell does not disqualify the record: it is still counted for its stage below.
        if (const auto loose = FindLooseCell(cells)) {
            problems.push_back({lineNumber, key, std::string(kFormErrorName), DescribeLineError(*loose)});
        }
        if (!IsGameStage(record.stageNum)) {
            problems.push_back({lineNumber, key, std::string(kStageErrorName),
                                fmt::format("stage {} is not a stage of the game (1-{}, or {}-{} for the ranked modes)",
                                            record.stageNum, DataMaster::stageCount, DataMaster::firstRankStage,
                                            DataMaster::firstRankStage + 6)});
        }
        // Line numbers collect in table order, so the first three entries are the lines kept as
        // mission steps, and every record past them is reported. Stages outside the game are
        // counted too, so a table holding only those is not called empty.
        std::vector<int>& lines = linesOfStage[record.stageNum];
        lines.push_back(lineNumber);
        if (lines.size() > 3) {
            problems.push_back({lineNumber, key, std::string(kStepErrorName),
                                fmt::format("a fourth record of stage {} (lines {}, {} and {} are its three mission "
                                            "steps); the game drops it",
                                            record.stageNum, lines[0], lines[1], lines[2])});
        }
    });
    if (linesOfStage.empty()) {
        problems.push_back({0, "all", std::string(kEmptyErrorName), "the table holds no stage record"});
        // Leaving here avoids also reporting the full stage range as missing.
        return problems;
    }
    for (int stage = 1; stage <= DataMaster::stageCount; ++stage) {
        if (linesOfStage.count(stage) > 0) continue;
        // Neighbouring gaps become one problem. If stages 1, 2 and 6 of 10 are present, stage 3
        // extends last to 5 and the next run covers 7-10.
        int last = stage;
        while (last < DataMaster::stageCount && linesOfStage.count(last + 1) == 0) ++last;
        problems.push_back({0, StageRange(stage, last), std::string(kMissingErrorName),
                            stage == last ? "no record for this stage" : "no record for these stages"});
        // The loop's increment then moves to the stage after the run, which is either present or
        // past the end.
        stage = last;
    }
    return problems;
}

std::vector<StageTableProblem> FindAllStageTableProblems(std::string_view text, StageCheckRules rules) {
    std::vector<StageTableProblem> problems = FindStageTableFormProblems(text);
    // Looking at the front is enough, as a text error stands alone; the empty test must come first
    // because front needs an element.
    const bool isText = problems.empty() || problems.front().check != kTextErrorName;
    if (isText) {
        std::vector<StageTableProblem> checks = FindStageTableProblems(text, rules);
        // Form problems precede record checks in the joined list, and the stable sort keeps that
        // order within a line.
        problems.insert(problems.end(), std::make_move_iterator(checks.begin()), std::make_move_iterator(checks.end()));
    }
    // Line order, the table-wide problems after the lines; a line's problems keep their order.
    std::stable_sort(problems.begin(), problems.end(), [](const StageTableProblem& a, const StageTableProblem& b) {
        const int left = a.line == 0 ? INT_MAX : a.line;
        const int right = b.line == 0 ? INT_MAX : b.line;
        return left < right;
    });
    return problems;
}

}  // namespace berrova

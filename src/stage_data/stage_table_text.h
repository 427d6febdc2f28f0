#pragma once
// Reading and writing single stage table lines: 136 comma-separated cells, no
// quoting. Reading works on string views into the caller's text; nothing is
// allocated per cell.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "stage_data/stage_info.h"
#include "stage_data/stage_table_columns.h"

namespace berrova {

using StageCells = std::array<std::string_view, kStageTableCellCount>;

// Calls visit(lineNumber, line) for each piece of `text` between newlines,
// numbering from 1. A carriage return before the newline stays in the piece.
template <typename Visit>
void ForEachTableLine(std::string_view text, Visit&& visit) {
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        visit(lineNumber, text.substr(start, end - start));
        start = end + 1;
    }
}

// Splits a line at every comma. True only when it has exactly 136 cells.
bool SplitStageCells(std::string_view line, StageCells& cells);

// A decimal integer with an optional sign and blanks (white space) around it,
// within the 32-bit range.
std::optional<int32_t> ParseTableInt(std::string_view cell);

enum class StageLineKind {
    Record,   // a record was read
    Ignored,  // not a record: blank stage number or all colour weights 0
    Damaged,  // a cell is not in its form; see the error
};

struct StageLineError {
    size_t column = 0;
    std::string_view field;
    std::string reason;
};

// Converts the cells of one 136-cell line. On Record, `out` holds the record with
// its goal set built and bossSpecialHp 0; on Damaged, `error` names the first bad cell.
StageLineKind ReadStageLine(const StageCells& cells, StageInfo& out, StageLineError& error);

// The table line of a record (no newline), and the same appended to `out`.
std::string WriteStageLine(const StageInfo& info);
void AppendStageLine(const StageInfo& info, std::string& out);

// The character a boss-letter cell holds: the first character of the text
// (UTF-8); nothing for an empty cell or a broken sequence.
std::optional<char16_t> ReadLetterCell(std::string_view cell);
// True when a letter can be written into a cell and read back unchanged.
bool IsWritableLetter(char16_t letter);

}  // namespace berrova

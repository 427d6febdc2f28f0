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

// How many cells a line splits into.
size_t CountStageCells(std::string_view line);

enum class StageLineKind {
    Record,   // a record was read
    Blank,    // nothing but white space
    Ignored,  // a heading or spacer row: blank stage number or all colour weights 0
    Damaged,  // not a record: not 136 cells, or a cell not in its form; see the error
};

// What is wrong with a line, or why it is not a record. `field` is empty when the
// reason concerns the whole line rather than one cell.
struct StageLineError {
    size_t column = 0;
    std::string_view field;
    std::string reason;
};

// "column 17 (rockCounts): ..." for a cell, the reason alone for the whole line.
std::string DescribeLineError(const StageLineError& error);

// Converts the cells of one 136-cell line. On Record, `out` holds the record with
// its goal set built and bossSpecialHp 0; on Damaged, `error` names the first bad cell;
// on Ignored it says why the line is not a record.
StageLineKind ReadStageLine(const StageCells& cells, StageInfo& out, StageLineError& error);

// One line of table text as ForEachTableLine gives it: split, then read as above.
StageLineKind ReadTableLine(std::string_view line, StageCells& cells, StageInfo& out, StageLineError& error);

// The first cell of a record line that is read although the writer never writes it so:
// a limitType other than "M" or "T" (read as a time stage), a letter cell holding more
// than one character (read as its first). Nothing when every cell is in its written form.
std::optional<StageLineError> FindLooseCell(const StageCells& cells);

// The table line of a record (no newline), and the same appended to `out`.
std::string WriteStageLine(const StageInfo& info);
void AppendStageLine(const StageInfo& info, std::string& out);

// The character a boss-letter cell holds: the first character of the text
// (UTF-8); nothing for an empty cell, a broken sequence, or a character that is not
// one 16-bit unit (a lone surrogate half, or one beyond U+FFFF).
std::optional<char16_t> ReadLetterCell(std::string_view cell);
// True when a letter can be written into a cell and read back unchanged.
bool IsWritableLetter(char16_t letter);

}  // namespace berrova

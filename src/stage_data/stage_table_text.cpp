/*
 * Converts single lines of the stage table to StageInfo and back. Reading starts in ReadTableLine,
 * which sorts out blank lines and wrong cell counts, and goes on to ReadStageLine, which sets
 * aside heading rows and sends a CellReader over the shared column layout. Writing sends a
 * CellWriter over the same layout, so both directions agree on the order of columns. The cells are
 * views into the caller's line, which must outlive them. Oddities that the reader accepts do not
 * stop a read; FindLooseCell reports them separately.
 */
#include "stage_data/stage_table_text.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/printable.h"

namespace berrova {
namespace {

// The range from tab to carriage return also takes in newline, vertical tab and form feed. The
// carriage return that a CRLF file leaves at the end of a line is therefore blank, and a last cell
// "40\r" still parses as 40.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A short, printable quote of a cell for messages.
std::string Quote(std::string_view cell) { return "\"" + engine::Printable(cell, 24) + "\""; }

// An empty line counts as blank too, because all_of holds for an empty range. The empty piece
// after a final newline is thus no damaged line.
bool IsBlankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(), IsBlank);
}

// Bytes the first UTF-8 character of a cell takes (1 for a broken one).
size_t FirstCharacterBytes(std::string_view cell) {
    const auto lead = static_cast<unsigned char>(cell.front());
    // The length is read from the lead byte alone, without looking at the bytes that follow. The
    // min below keeps it inside a cell that is cut short.
    const size_t bytes = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(bytes, cell.size());
}

// Visitor that fills a record from cells. Once `ok` is false the integer and letter cells are
// skipped, so `error` keeps the first bad cell in column order.
struct CellReader {
    const StageCells& cells;
    StageLineError& error;
    bool ok = true;

    void Fail(size_t column, std::string_view field, std::string reason) {
        ok = false;
        error = StageLineError{column, field, std::move(reason)};
    }
    void Int(size_t column, std::string_view field, int32_t& value) {
        if (!ok) return;
        if (auto parsed = ParseTableInt(cells[column])) {
            value = *parsed;
        } else {
            Fail(column, field, Quote(cells[column]) + " is not an integer");
        }
    }
    template <size_t N>
    void Ints(size_t column, std::string_view field, std::array<int32_t, N>& values) {
        // Each element reports its own column under the shared field name: a bad second rock count
        // appears as column 18 (rockCounts).
        for (size_t i = 0; i < N && ok; ++i) Int(column + i, field, values[i]);
    }
    void Limit(size_t column, std::string_view, DataMaster::LimitType& value) {
        // This cell cannot fail: whatever is not exactly "M", such as "m" or " M", is read as a
        // time stage.
        value = cells[column] == "M" ? DataMaster::LimitType::Turn : DataMaster::LimitType::Time;
    }
    void Letter(size_t column, std::string_view field, char16_t& value) {
        if (!ok) return;
        if (cells[column].empty()) {
            Fail(column, field, "empty cell, a letter is required");
        } else if (auto letter = ReadLetterCell(cells[column])) {
            value = *letter;
        } else {
            Fail(column, field, Quote(cells[column]) + " does not start with a readable character");
        }
    }
};

// Visitor that appends cells to `out`. The comma goes before each cell except column 0, so the
// line ends without one.
struct CellWriter {
    std::string& out;

    void Separate(size_t column) {
        if (column > 0) out += ',';
    }
    void Int(size_t column, std::string_view, const int32_t& value) {
        Separate(column);
        // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room
        // and `ec` needs no check.
        char buffer[16];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, end);
    }
    template <size_t N>
    void Ints(size_t column, std::string_view field, const std::array<int32_t, N>& values) {
        for (size_t i = 0; i < N; ++i) Int(column + i, field, values[i]);
    }
    void Limit(size_t column, std::string_view, const DataMaster::LimitType& value) {
        Separate(column);
        out += value == DataMaster::LimitType::Turn ? 'M' : 'T';
    }
    void Letter(size_t column, std::string_view, const char16_t& value) {
        Separate(column);
        // A letter that would split or end the line is written as the default letter.
        const char16_t letter = IsWritableLetter(value) ? value : u'0';
        if (letter < 0x80) {
            out += static_cast<char>(letter);
        } else if (letter < 0x800) {
            out += static_cast<char>(0xC0 | (letter >> 6));
            out += static_cast<char>(0x80 | (letter & 0x3F));
        } else {
            // Three bytes are enough for any 16-bit unit: U+AC00 becomes EA B0 80. Surrogates do
            // not get here, since IsWritableLetter refuses them above.
            out += static_cast<char>(0xE0 | (letter >> 12));
            out += static_cast<char>(0x80 | ((letter >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (letter & 0x3F));
        }
    }
};

}  // namespace

bool SplitStageCells(std::string_view line, StageCells& cells) {
    // Cells are short: a plain scan beats a library search per cell.
    size_t count = 0;
    size_t start = 0;
    const size_t size = line.size();
    for (size_t i = 0; i < size; ++i) {
        if (line[i] != ',') continue;
        // The last slot is kept for the text after the last comma. With 135 cells stored, a
        // further comma means at least 137 cells, so the scan stops before it could write past the
        // array.
        if (count == cells.size() - 1) return false;
        cells[count++] = line.substr(start, i - start);
        start = i + 1;
    }
    // What follows the last comma is a cell even when empty, so 135 commas make 136 cells.
    cells[count++] = line.substr(start);
    return count == cells.size();
}

// Blanks are trimmed only outside the sign: " -5 " is read, while "- 5", "+" and "--5" are
// refused.
std::optional<int32_t> ParseTableInt(std::string_view cell) {
    std::string_view s = Trim(cell);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    uint64_t magnitude = 0;
    for (char c : s) {
        // Unsigned arithmetic wraps characters below '0' to huge values, so the one comparison
        // rejects everything that is not a digit.
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        if (digit > 9) return std::nullopt;
        magnitude = magnitude * 10 + digit;
        // Checking after every digit keeps the magnitude small enough that the next multiplication
        // cannot overflow 64 bits, however long the cell is.
        if (magnitude > limit) return std::nullopt;
    }
    const int64_t value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return static_cast<int32_t>(value);
}

size_t CountStageCells(std::string_view line) {
    return static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1;
}

std::string DescribeLineError(const StageLineError& error) {
    if (error.field.empty()) return error.reason;
    return fmt::format("column {} ({}): {}", error.column, error.field, error.reason);
}

StageLineKind ReadStageLine(const StageCells& cells, StageInfo& out, StageLineError& error) {
    // Only an empty cell or a single space marks a heading here. Two spaces pass this test and, if
    // the weights are not all 0, fail later as a damaged integer.
    if (cells[0].empty() || cells[0] == " ") {
        error = StageLineError{0, {}, "blank stage number: a heading or spacer row, not a record"};
        return StageLineKind::Ignored;
    }
    // Heading and spacer rows carry no colour weights.
    bool allWeightsZero = true;
    // A weight that does not parse ends the scan as "not all zero", so the line goes on to the
    // reader and is reported as damaged instead of being skipped.
    for (size_t c = 3; c < 8 && allWeightsZero; ++c) {
        const auto weight = ParseTableInt(cells[c]);
        allWeightsZero = weight && *weight == 0;
    }
    if (allWeightsZero) {
        error = StageLineError{0, {}, "all five colour weights are 0: a heading or spacer row, not a record"};
        return StageLineKind::Ignored;
    }

    // The cells go into a local record, so `out` keeps its old content when one of them is bad.
    StageInfo record;
    CellReader reader{cells, error};
    ForEachStageColumn(record, reader);
    if (!reader.ok) return StageLineKind::Damaged;
    record.bossSpecialHp = 0;
    // The goal set is derived from the other fields, so this must come after the whole walk.
    record.goalTypes = DeriveGoalTypes(record);
    out = record;
    return StageLineKind::Record;
}

StageLineKind ReadTableLine(std::string_view line, StageCells& cells, StageInfo& out, StageLineError& error) {
    if (IsBlankLine(line)) return StageLineKind::Blank;
    if (!SplitStageCells(line, cells)) {
        error = StageLineError{0, {}, fmt::format("{} cells, a record has {}", CountStageCells(line), cells.size())};
        return StageLineKind::Damaged;
    }
    return ReadStageLine(cells, out, error);
}

std::optional<StageLineError> FindLooseCell(const StageCells& cells) {
    if (cells[1] != "M" && cells[1] != "T") {
        return StageLineError{1, "limitType", Quote(cells[1]) + " is neither M (turns) nor T (seconds); read as seconds"};
    }
    for (const auto& [column, field] : {std::pair<size_t, std::string_view>{45, "bossType"}, {47, "bossSpecialType"}}) {
        const std::string_view cell = cells[column];
        // Lengths are compared in bytes: one three-byte character in a three-byte cell passes,
        // while "A " is reported.
        if (!cell.empty() && FirstCharacterBytes(cell) < cell.size()) {
            return StageLineError{column, field, Quote(cell) + " holds more than one character; only the first is read"};
        }
    }
    return std::nullopt;
}

// Appends without clearing `out`, so a caller can build several lines in one string, adding the
// newlines itself.
void AppendStageLine(const StageInfo& info, std::string& out) {
    CellWriter writer{out};
    ForEachStageColumn(info, writer);
}

std::string WriteStageLine(const StageInfo& info) {
    std::string line;
    line.reserve(640);
    AppendStageLine(info, line);
    return line;
}

std::optional<char16_t> ReadLetterCell(std::string_view cell) {
    if (cell.empty()) return std::nullopt;
    const auto byte = [&cell](size_t i) { return static_cast<unsigned char>(cell[i]); };
    const auto continuation = [&](size_t i) { return i < cell.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned lead = byte(0);
    if (lead < 0x80) return static_cast<char16_t>(lead);
    // Leads C0 and C1 are left out because they could only spell ASCII in two bytes. The 0x800
    // test below refuses overlong three-byte forms in the same way.
    if (lead >= 0xC2 && lead < 0xE0 && continuation(1)) {
        return static_cast<char16_t>(((lead & 0x1F) << 6) | (byte(1) & 0x3F));
    }
    if (lead >= 0xE0 && lead < 0xF0 && continuation(1) && continuation(2)) {
        const unsigned code = ((lead & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        if (code >= 0x800 && !surrogate) return static_cast<char16_t>(code);
    }
    return std::nullopt;
}

// Control characters are refused because newline and carriage return are among them. A space is
// allowed, since letter cells are read without trimming.
bool IsWritableLetter(char16_t letter) {
    const bool surrogate = letter >= 0xD800 && letter <= 0xDFFF;
    return letter >= 0x20 && letter != u',' && letter != 0x7F && !surrogate;
}

}  // namespace berrova

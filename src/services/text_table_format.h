#pragma once
// The translation files under data/text: one UTF-8 file per language, each line
// "CodeName<TAB>text" with \n, \t and \\ escapes, blank lines and '#' comments.
// The build turns them into constant tables (text_tables.h); this is the reader
// and the writer of that step, kept apart from the game so it can be tested.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "services/text_code.h"

namespace berrova::text_table {

// Columns 0..14 are the languages by LanguageType value; the last column holds
// the English texts shown for a language value the game does not know.
inline constexpr int languageCount = 15;
inline constexpr int fallbackColumn = 15;
inline constexpr int columnCount = 16;

// File name (without ".tsv") of a column: the LanguageType member name, or "Fallback".
std::string_view ColumnName(int column);

struct Entry {
    TextCode code;
    std::string text;
    int lineNumber;
};

// lineNumber 0 is a problem of the file as a whole (a text it must have but lacks).
struct Problem {
    int lineNumber;
    std::string message;
};

struct ParsedTable {
    std::vector<Entry> entries;
    std::vector<Problem> problems;
};

// Reads one file's content for the given column. Rejects lines without a tab,
// unknown or repeated codes, codes that never show this column's text, bad
// escapes, raw tabs, empty texts and invalid UTF-8; the English and fallback
// columns must also hold every text they are the last resort for.
ParsedTable ParseTextTable(std::string_view content, int column);

// texts[column][code number]; an empty text means "not translated".
using Columns = std::array<std::array<std::string, textCodeEnd>, columnCount>;

// C++ source defining text_tables::texts (see text_tables.h) from the columns.
std::string GenerateTextTableSource(const Columns& texts);

}  // namespace berrova::text_table

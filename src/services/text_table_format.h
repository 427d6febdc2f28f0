#pragma once
// The translation files under data/text: one UTF-8 file per language, each line
// "Name<TAB>text" with \n, \t and \\ escapes, blank lines and '#' comments. A name is
// a text code (services/text_code.h) or one of the HUD's own words
// (services/fixed_texts.h). The build turns them into constant tables
// (text_tables.h); this is the reader and the writer of that step, kept apart from
// the game so it can be tested.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "services/fixed_texts.h"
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

struct WordEntry {
    FixedText word;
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
    std::vector<WordEntry> words;
    std::vector<Problem> problems;
};

// Reads one file's content for the given column. Rejects lines without a tab,
// unknown or repeated names, codes that never show this column's text, words in
// the fallback column, bad escapes, raw tabs, empty texts and invalid UTF-8. A
// language column must hold every text it shows (so no screen falls back to
// English in the middle of a translated popup), the fallback column every text it
// is the last resort for.
ParsedTable ParseTextTable(std::string_view content, int column);

// texts[column][code number]; an empty text means "not translated".
using Columns = std::array<std::array<std::string, textCodeEnd>, columnCount>;
// words[language][word]; the fallback column has no words (unknown languages read English).
using WordColumns = std::array<std::array<std::string, kFixedTextCount>, languageCount>;

// C++ source defining text_tables::texts and text_tables::words (see text_tables.h).
std::string GenerateTextTableSource(const Columns& texts, const WordColumns& words);

}  // namespace berrova::text_table

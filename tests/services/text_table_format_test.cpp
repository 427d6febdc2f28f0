/*
 * Feeds small language files, written as strings, to ParseTextTable and looks at the entries,
 * words and problems that come back. The column passed along decides which codes a file may and
 * must give, so the same line can be right in Korean and wrong in Spanish. Bad input doesn't stop
 * the parse: each fault becomes a Problem and the good lines are still read. Problems with line
 * number 0 concern the file as a whole, such as a missing code, and the tests of single lines
 * filter them out first.
 */
#include "services/text_table_format.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/data_master.h"

namespace berrova::text_table {
namespace {

using LanguageType = DataMaster::LanguageType;

// A language's column number is its enum value.
constexpr int spanish = ToInt(LanguageType::Spanish);
constexpr int korean = ToInt(LanguageType::Korean);

// Turns the problems into text for failure messages, one per line, so a failed assertion shows
// what the parser objected to.
std::string Describe(const ParsedTable& table) {
    std::string out;
    for (const Problem& p : table.problems) out += "\n  line " + std::to_string(p.lineNumber) + ": " + p.message;
    return out;
}

// The problems of single lines, without what the file as a whole lacks.
std::vector<Problem> LineProblems(const ParsedTable& table) {
    std::vector<Problem> lines;
    for (const Problem& p : table.problems) {
        // Real lines count from 1. The short tables in these tests lack most codes, so without
        // this filter each would report a long list of missing texts.
        if (p.lineNumber != 0) lines.push_back(p);
    }
    return lines;
}

TEST(TextTableParse, ReadsCodesTextsAndEscapes) {
    // The doubled backslashes put a backslash and a letter into the file, which the parser has to
    // turn into a line break or tab; "\t" after a code is the real tab that separates it from the
    // text.
    const std::string content =
        "\xEF\xBB\xBF# Spanish texts\n"
        "\n"
        "Play\tJugar\n"
        "TimeMode\tTermina en 60 s\\n¡Rápido!\r\n"
        "Tip\tuno\\tdos \\\\ tres \n"
        "#Later\tcommented out\n"
        "Later\tMás tarde";  // no final line break
    const ParsedTable table = ParseTextTable(content, spanish);
    ASSERT_TRUE(LineProblems(table).empty()) << Describe(table);
    // Four entries from seven lines: the blank line and both comments give none, and the
    // commented-out Later doesn't count as a first use of that code.
    ASSERT_EQ(table.entries.size(), 4u);
    EXPECT_EQ(table.entries[0].code, TextCode::Play);
    EXPECT_EQ(table.entries[0].text, "Jugar");
    EXPECT_EQ(table.entries[0].lineNumber, 3);
    EXPECT_EQ(table.entries[1].text, "Termina en 60 s\n¡Rápido!");  // CR of a CRLF line dropped
    EXPECT_EQ(table.entries[2].text, "uno\tdos \\ tres ");             // trailing space kept
    EXPECT_EQ(table.entries[3].code, TextCode::Later);
    EXPECT_EQ(table.entries[3].lineNumber, 7);
}

// The message is matched by a part of it, so its wording can change around the words that matter.
struct BadLine {
    std::string_view what;
    int column;
    std::string line;
    std::string_view messagePart;
};

TEST(TextTableParse, RejectsMalformedLinesNamingTheLine) {
    // The UTF-8 cases are a byte that can't occur, a two-byte form of a one-byte character, a lead
    // byte with nothing after it, and an encoded surrogate, all of which the standard forbids.
    const std::vector<BadLine> cases{
        {"no tab", spanish, "Play Jugar", "tab"},
        {"unknown code", spanish, "Plya\tJugar", "unknown text code 'Plya'"},
        {"code with a space", spanish, "Play \tJugar", "unknown text code"},
        {"case matters", spanish, "play\tJugar", "unknown text code"},
        {"number instead of name", spanish, "25\tJugar", "unknown text code"},
        {"code that shows another's text", spanish, "SelectBreakBall\tElige", "SelectItem"},
        {"code without texts", spanish, "Thanks\tGracias", "no text in any language"},
        {"English-only code in Spanish", spanish, "Login\tIniciar", "shown in English"},
        {"translated code in the fallback file", fallbackColumn, "Play\tPlay", "no separate text"},
        {"HUD word in the fallback file", fallbackColumn, "Ready\tReady", "unknown languages read English"},
        {"empty HUD word", spanish, "Ready\t", "empty text"},
        {"HUD word with a bad escape", spanish, "Ready\tLis\\tos\\", "lone"},
        {"unknown escape", spanish, "Play\tJu\\gar", "unknown escape"},
        {"lone backslash at the end", spanish, "Play\tJugar\\", "lone"},
        {"raw tab in the text", spanish, "Play\tJu\tgar", "raw tab"},
        {"empty text", spanish, "Play\t", "empty text"},
        {"invalid UTF-8", spanish, "Play\tJug\xFFr", "UTF-8"},
        {"overlong UTF-8", spanish, "Play\t\xC0\xAF", "UTF-8"},
        {"cut-off UTF-8", spanish, "Play\tJug\xC3", "UTF-8"},
        {"UTF-16 surrogate", spanish, "Play\t\xED\xA0\x80", "UTF-8"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(std::string(c.what));
        // The good line must suit the column, as the fallback file takes just the codes with a
        // separate text there. It also uses a code that none of the bad lines for that column
        // repeats, which would add a second problem.
        const std::string goodLine = c.column == fallbackColumn ? "Tip\tTip\n" : "Later\tLuego\n";
        const ParsedTable table = ParseTextTable("# header\n" + goodLine + c.line + "\n", c.column);
        const std::vector<Problem> lineProblems = LineProblems(table);
        // Exactly one, so a single fault must not be reported twice under different names.
        ASSERT_EQ(lineProblems.size(), 1u) << Describe(table);
        EXPECT_EQ(lineProblems[0].lineNumber, 3);
        EXPECT_NE(lineProblems[0].message.find(c.messagePart), std::string::npos) << lineProblems[0].message;
        EXPECT_EQ(table.entries.size(), 1u);  // the good line still reads
    }
}

TEST(TextTableParse, RejectsARepeatedCodeOrWord) {
    const ParsedTable table =
        ParseTextTable("Play\tJugar\nLater\tLuego\nPlay\tJuega\nReady\tListos\nReady\tYa\n", spanish);
    const std::vector<Problem> problems = LineProblems(table);
    ASSERT_EQ(problems.size(), 2u) << Describe(table);
    EXPECT_EQ(problems[0].lineNumber, 3);
    EXPECT_NE(problems[0].message.find("line 1"), std::string::npos) << problems[0].message;
    EXPECT_EQ(problems[1].lineNumber, 5);
    EXPECT_NE(problems[1].message.find("line 4"), std::string::npos) << problems[1].message;
    ASSERT_EQ(table.words.size(), 1u);
    EXPECT_EQ(table.words[0].word, FixedText::Ready);
    // The first text wins; the later "Ya" is dropped.
    EXPECT_EQ(table.words[0].text, "Listos");
}

TEST(TextTableParse, KoreanMayGiveKoreanJapaneseOnlyCodes) {
    // The same code is rejected in the Spanish file above, as Spanish shows it in English.
    const ParsedTable table = ParseTextTable("Login\t로그인\n", korean);
    EXPECT_TRUE(LineProblems(table).empty()) << Describe(table);
}

// A file missing a text its language shows would leave that text in English on a translated
// screen: the file must give every one, the fallback file those it is the last resort for.
TEST(TextTableParse, EveryLanguageAndTheFallbackMustBeComplete) {
    const auto missing = [](const ParsedTable& table) {
        std::vector<std::string> messages;
        for (const Problem& p : table.problems) {
            // The lines given are all valid, so whatever is left must be a whole-file problem.
            EXPECT_EQ(p.lineNumber, 0) << p.message;
            messages.push_back(p.message);
        }
        return messages;
    };
    for (const int column : {0, spanish, korean}) {
        const std::vector<std::string> lacks = missing(ParseTextTable("Play\tPlay\nReady\tReady\n", column));
        SCOPED_TRACE(std::string(ColumnName(column)));
        ASSERT_FALSE(lacks.empty());
        EXPECT_NE(lacks.front().find("'AllClear'"), std::string::npos);
        // The names are searched with their quotes, so 'Play' can't match a longer name that
        // contains it.
        const auto names = [&](std::string_view name) {
            return std::any_of(lacks.begin(), lacks.end(), [&](const std::string& m) { return m.find(name) != std::string::npos; });
        };
        // None of these four may be reported: Play and Ready are given, Thanks has no text in any
        // language, and Confirm shows another code's texts.
        EXPECT_FALSE(names("'Play'"));
        EXPECT_FALSE(names("'Ready'"));
        EXPECT_FALSE(names("'Thanks'"));
        EXPECT_FALSE(names("'Confirm'"));
        EXPECT_TRUE(names("'PauseGame'"));
        EXPECT_TRUE(names("'Resume'"));
        // Compares two booleans: Login must be missed in English and Korean, and must not be in
        // Spanish.
        EXPECT_EQ(names("'Login'"), column != spanish);  // English, Korean and Japanese only
    }
    const ParsedTable fallback = ParseTextTable("Tip\tTip\n", fallbackColumn);
    // Tip is given, so ten problems mean eleven codes with a fallback text; adding such a code
    // changes this number.
    EXPECT_EQ(fallback.problems.size(), 10u) << Describe(fallback);  // the other codes with a text per language
}

TEST(TextTableColumns, AreNamedAfterTheLanguages) {
    EXPECT_EQ(ColumnName(0), "English");
    EXPECT_EQ(ColumnName(ToInt(LanguageType::ChineseTr)), "ChineseTr");
    EXPECT_EQ(ColumnName(ToInt(LanguageType::Vietnamese)), "Vietnamese");
    EXPECT_EQ(ColumnName(fallbackColumn), "Fallback");
    // One past the last column and one before the first give an empty name instead of reading
    // outside the list.
    EXPECT_EQ(ColumnName(columnCount), "");
    EXPECT_EQ(ColumnName(-1), "");
}

}  // namespace
}  // namespace berrova::text_table

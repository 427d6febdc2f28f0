#include "services/text_table_format.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/data_master.h"

namespace berrova::text_table {
namespace {

using LanguageType = DataMaster::LanguageType;

constexpr int spanish = ToInt(LanguageType::Spanish);
constexpr int korean = ToInt(LanguageType::Korean);

std::string Describe(const ParsedTable& table) {
    std::string out;
    for (const Problem& p : table.problems) out += "\n  line " + std::to_string(p.lineNumber) + ": " + p.message;
    return out;
}

TEST(TextTableParse, ReadsCodesTextsAndEscapes) {
    const std::string content =
        "\xEF\xBB\xBF# Spanish texts\n"
        "\n"
        "Play\tJugar\n"
        "TimeMode\tTermina en 60 s\\n¡Rápido!\r\n"
        "Tip\tuno\\tdos \\\\ tres \n"
        "#Later\tcommented out\n"
        "Later\tMás tarde";  // no final line break
    const ParsedTable table = ParseTextTable(content, spanish);
    ASSERT_TRUE(table.problems.empty()) << Describe(table);
    ASSERT_EQ(table.entries.size(), 4u);
    EXPECT_EQ(table.entries[0].code, TextCode::Play);
    EXPECT_EQ(table.entries[0].text, "Jugar");
    EXPECT_EQ(table.entries[0].lineNumber, 3);
    EXPECT_EQ(table.entries[1].text, "Termina en 60 s\n¡Rápido!");  // CR of a CRLF line dropped
    EXPECT_EQ(table.entries[2].text, "uno\tdos \\ tres ");             // trailing space kept
    EXPECT_EQ(table.entries[3].code, TextCode::Later);
    EXPECT_EQ(table.entries[3].lineNumber, 7);
}

struct BadLine {
    std::string_view what;
    int column;
    std::string line;
    std::string_view messagePart;
};

TEST(TextTableParse, RejectsMalformedLinesNamingTheLine) {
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
        const std::string goodLine = c.column == fallbackColumn ? "Tip\tTip\n" : "Later\tLuego\n";
        const ParsedTable table = ParseTextTable("# header\n" + goodLine + c.line + "\n", c.column);
        std::vector<Problem> lineProblems;  // leaves out what the whole file lacks
        for (const Problem& p : table.problems) {
            if (p.lineNumber != 0) lineProblems.push_back(p);
        }
        ASSERT_EQ(lineProblems.size(), 1u) << Describe(table);
        EXPECT_EQ(lineProblems[0].lineNumber, 3);
        EXPECT_NE(lineProblems[0].message.find(c.messagePart), std::string::npos) << lineProblems[0].message;
        EXPECT_EQ(table.entries.size(), 1u);  // the good line still reads
    }
}

TEST(TextTableParse, RejectsARepeatedCode) {
    const ParsedTable table = ParseTextTable("Play\tJugar\nLater\tLuego\nPlay\tJuega\n", spanish);
    ASSERT_EQ(table.problems.size(), 1u) << Describe(table);
    EXPECT_EQ(table.problems[0].lineNumber, 3);
    EXPECT_NE(table.problems[0].message.find("line 1"), std::string::npos) << table.problems[0].message;
}

TEST(TextTableParse, KoreanMayGiveKoreanJapaneseOnlyCodes) {
    const ParsedTable table = ParseTextTable("Login\t로그인\n", korean);
    EXPECT_TRUE(table.problems.empty()) << Describe(table);
}

TEST(TextTableParse, EnglishAndFallbackMustBeComplete) {
    const ParsedTable english = ParseTextTable("Play\tPlay\n", 0);
    std::vector<std::string> missing;
    for (const Problem& p : english.problems) {
        EXPECT_EQ(p.lineNumber, 0);
        missing.push_back(p.message);
    }
    ASSERT_FALSE(missing.empty());
    EXPECT_NE(missing.front().find("'AllClear'"), std::string::npos);
    for (const std::string& m : missing) EXPECT_EQ(m.find("'Play'"), std::string::npos) << m;
    for (const std::string& m : missing) EXPECT_EQ(m.find("'Thanks'"), std::string::npos) << m;
    for (const std::string& m : missing) EXPECT_EQ(m.find("'Confirm'"), std::string::npos) << m;

    const ParsedTable fallback = ParseTextTable("Tip\tTip\n", fallbackColumn);
    EXPECT_EQ(fallback.problems.size(), 10u) << Describe(fallback);  // the other codes with a text per language

    // Other languages may leave codes out: those show English.
    EXPECT_TRUE(ParseTextTable("", spanish).problems.empty());
}

TEST(TextTableColumns, AreNamedAfterTheLanguages) {
    EXPECT_EQ(ColumnName(0), "English");
    EXPECT_EQ(ColumnName(ToInt(LanguageType::ChineseTr)), "ChineseTr");
    EXPECT_EQ(ColumnName(ToInt(LanguageType::Vietnamese)), "Vietnamese");
    EXPECT_EQ(ColumnName(fallbackColumn), "Fallback");
    EXPECT_EQ(ColumnName(columnCount), "");
    EXPECT_EQ(ColumnName(-1), "");
}

}  // namespace
}  // namespace berrova::text_table

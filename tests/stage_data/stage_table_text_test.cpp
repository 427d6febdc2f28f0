/*
 * Tests how one line of the stage table is turned into a record and back. A line is first split
 * into exactly 136 cells, which are views into its text, and the cells are then read into a
 * record, ignored, or refused with the column at fault. Most tests start from a plain valid line,
 * change a cell or two and look at the result. The last ones write records out and read them back,
 * so the writer is tested against the same reader.
 */
#include "stage_data/stage_table_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "rich_record.h"
#include "table_lines.h"

namespace berrova {
namespace {

using testing::TableLine;

// Runs both steps and returns a record only if both succeed. A wrong number of cells, an ignored
// line and a damaged cell all give nullopt, so tests that must tell them apart call ReadStageLine
// themselves.
std::optional<StageInfo> Read(const std::string& line, StageLineError* errorOut = nullptr) {
    StageCells cells;
    if (!SplitStageCells(line, cells)) return std::nullopt;
    StageInfo record;
    StageLineError error;
    const StageLineKind kind = ReadStageLine(cells, record, error);
    // Copied before the kind is looked at, so the caller receives the error of a refused line. It
    // stays untouched if the line did not split.
    if (errorOut) *errorOut = error;
    if (kind != StageLineKind::Record) return std::nullopt;
    return record;
}

TEST(ParseTableInt, AcceptsDecimalIntegersWithSignAndBlanks) {
    struct Case {
        const char* cell;
        std::optional<int32_t> expected;
    };
    // Blanks, including a tab or \r, are accepted around a number but not inside it, and one sign
    // may precede the digits. Leading zeros stay decimal, so "007" is 7. The smallest value is
    // written as -2147483647 - 1 because 2147483648 does not fit an int before the minus is
    // applied.
    const Case cases[] = {
        {"12", 12},          {"0", 0},           {" 7 ", 7},
        {"\t9", 9},          {"+5", 5},          {"-3", -3},
        {"44\r", 44},        {"007", 7},         {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},  {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},  {" ", std::nullopt}, {"+", std::nullopt},
        {"1.5", std::nullopt}, {"abc", std::nullopt}, {"12a", std::nullopt},
        {"+-1", std::nullopt}, {"- 1", std::nullopt}, {"1 2", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseTableInt(c.cell), c.expected) << "cell \"" << c.cell << "\"";
    }
}

TEST(SplitStageCells, OnlyLinesOfExactly136CellsSplit) {
    StageCells cells;
    const std::string line = TableLine(3).Text();  // cells are views into it
    EXPECT_TRUE(SplitStageCells(line, cells));
    EXPECT_EQ(cells[0], "3");
    EXPECT_EQ(cells[135], "49");
    // From here on the line is a temporary that is gone after its statement, so only the result is
    // checked and cells must not be read again.
    EXPECT_FALSE(SplitStageCells(TableLine(3).DropLast().Text(), cells));
    EXPECT_FALSE(SplitStageCells(TableLine(3).Append("49").Text(), cells));
    // A comma at the end starts a 137th, empty cell, so it is refused like an extra value.
    EXPECT_FALSE(SplitStageCells(TableLine(3).Text() + ",", cells));
    EXPECT_FALSE(SplitStageCells("", cells));
}

// The external column layout, checked cell by cell on raw lines.
TEST(ReadStageLine, ReadsEachFieldFromItsColumn) {
    struct Case {
        size_t column;
        // Returns int32_t so that one test value can be compared whatever member the lambda picks.
        std::function<int32_t(const StageInfo&)> field;
    };
    // Many entries sit at the edge of a group, where a shift by one column would show: the colour
    // weights fill columns 3 to 7, so column 7 must be starPers[4] and column 8 already
    // starGoals[0].
    const Case cases[] = {
        {2, [](const StageInfo& r) { return r.limit; }},
        {7, [](const StageInfo& r) { return r.starPers[4]; }},
        {8, [](const StageInfo& r) { return r.starGoals[0]; }},
        {16, [](const StageInfo& r) { return r.specialGoals[3]; }},
        {19, [](const StageInfo& r) { return r.rockCounts[2]; }},
        {20, [](const StageInfo& r) { return r.batCounts[0]; }},
        {25, [](const StageInfo& r) { return r.ghostCounts[2]; }},
        {26, [](const StageInfo& r) { return r.rockGoal; }},
        {28, [](const StageInfo& r) { return r.ghostGoal; }},
        {38, [](const StageInfo& r) { return r.jellyCounts[9]; }},
        {39, [](const StageInfo& r) { return r.jellyGoal; }},
        {42, [](const StageInfo& r) { return r.dropType; }},
        {43, [](const StageInfo& r) { return r.scoreGoal; }},
        {44, [](const StageInfo& r) { return r.bossCount; }},
        {46, [](const StageInfo& r) { return r.bossHp; }},
        {48, [](const StageInfo& r) { return r.timeBombGoal; }},
        {49, [](const StageInfo& r) { return r.ufoWall; }},
        {54, [](const StageInfo& r) { return r.ufoGoals[4]; }},
        {56, [](const StageInfo& r) { return r.ufoStart; }},
        {58, [](const StageInfo& r) { return r.overGoal; }},
        {63, [](const StageInfo& r) { return r.clearStarGoals[4]; }},
        {64, [](const StageInfo& r) { return r.comboGoal; }},
        {68, [](const StageInfo& r) { return r.frogGoal; }},
        {72, [](const StageInfo& r) { return r.snowBallCount; }},
        {73, [](const StageInfo& r) { return r.iceGoal; }},
        {75, [](const StageInfo& r) { return r.webCounts[1]; }},
        {76, [](const StageInfo& r) { return r.webGoal; }},
        {81, [](const StageInfo& r) { return r.jailCounts[4]; }},
        {82, [](const StageInfo& r) { return r.jailHp; }},
        {83, [](const StageInfo& r) { return r.jailStart; }},
        {84, [](const StageInfo& r) { return r.reaperCount; }},
        {89, [](const StageInfo& r) { return r.reaperLockCounts[4]; }},
        {94, [](const StageInfo& r) { return r.reaperTypes[4]; }},
        {95, [](const StageInfo& r) { return r.reaperGoal; }},
        {110, [](const StageInfo& r) { return r.timeBombCounts[14]; }},
        {113, [](const StageInfo& r) { return r.timeBombHps[2]; }},
        {114, [](const StageInfo& r) { return r.timeBombStart; }},
        {115, [](const StageInfo& r) { return r.scoreMax; }},
        {116, [](const StageInfo& r) { return r.blockSectorJelly; }},
        {120, [](const StageInfo& r) { return r.blockSectorBoss; }},
        {127, [](const StageInfo& r) { return r.blockSectorSnow; }},
        {133, [](const StageInfo& r) { return r.blockSectorTimeBomb3; }},
        {134, [](const StageInfo& r) { return r.mapType; }},
        {135, [](const StageInfo& r) { return r.ballCount; }},
    };
    for (const Case& c : cases) {
        // 123456 is in no cell of the plain line, so finding it in the field proves that this very
        // column was read.
        const auto record = Read(TableLine(5).Set(c.column, 123456).Text());
        ASSERT_TRUE(record) << "column " << c.column;
        EXPECT_EQ(c.field(*record), 123456) << "column " << c.column;
    }
    // Only the first character of a letter cell is used, so "Bx" reads as B.
    const auto letters = Read(TableLine(5).Set(45, "Bx").Set(47, "S").Text());
    ASSERT_TRUE(letters);
    EXPECT_EQ(letters->bossType, u'B');
    EXPECT_EQ(letters->bossSpecialType, u'S');
    EXPECT_EQ(letters->bossSpecialHp, 0);
}

TEST(ReadStageLine, OnlyCapitalMMakesATurnStage) {
    struct Case {
        const char* cell;
        DataMaster::LimitType expected;
    };
    // Whatever is not exactly "M" becomes a timed stage, even an empty cell, and the line is still
    // a record. FindLooseCell is what reports such spellings.
    const Case cases[] = {
        {"M", DataMaster::LimitType::Turn}, {"m", DataMaster::LimitType::Time},
        {"T", DataMaster::LimitType::Time}, {"", DataMaster::LimitType::Time},
        {"MM", DataMaster::LimitType::Time},
    };
    for (const Case& c : cases) {
        const auto record = Read(TableLine(4).Set(1, c.cell).Text());
        ASSERT_TRUE(record) << c.cell;
        EXPECT_EQ(record->limitType, c.expected) << "cell \"" << c.cell << "\"";
    }
}

TEST(ReadStageLine, TrailingCarriageReturnOnBallCount) {
    // Splitting a file with \r\n endings at \n leaves the \r on the last cell, which is the ball
    // count.
    const auto record = Read(TableLine(4).Set(135, "44\r").Text());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ballCount, 44);
}

TEST(ReadStageLine, LinesThatAreNotRecords) {
    // A blank stage number makes the line Ignored rather than damaged. Read would return nullopt
    // for both, so the kind is checked directly.
    for (const char* stageCell : {"", " "}) {
        StageCells cells;
        const std::string line = TableLine(1).Set(0, stageCell).Text();
        ASSERT_TRUE(SplitStageCells(line, cells));
        StageInfo record;
        StageLineError error;
        EXPECT_EQ(ReadStageLine(cells, record, error), StageLineKind::Ignored) << '"' << stageCell << '"';
    }
    // This line has a stage number, but its five colour weights are zero, which also makes it
    // Ignored. The blank in " 0" shows that the value counts, not the spelling.
    TableLine spacer(9);
    for (size_t c = 3; c < 8; ++c) spacer.Set(c, " 0");
    StageCells cells;
    // Kept in a variable because the cells are views into it.
    const std::string spacerLine = spacer.Text();
    ASSERT_TRUE(SplitStageCells(spacerLine, cells));
    StageInfo record;
    StageLineError error;
    EXPECT_EQ(ReadStageLine(cells, record, error), StageLineKind::Ignored);
}

TEST(ReadStageLine, NamesTheFirstDamagedCell) {
    struct Case {
        size_t column;
        const char* cell;
        std::string_view field;
    };
    // An empty letter cell is damaged, unlike an empty limit type. \xff cannot occur in valid
    // UTF-8.
    const Case cases[] = {
        {0, "12b", "stageNum"},     {10, "x", "starGoals"},   {45, "", "bossType"},
        {47, "", "bossSpecialType"}, {48, "1.5", "timeBombGoal"}, {135, "4 4", "ballCount"},
        {45, "\xff", "bossType"},
        {45, "\xED\xA0\x80", "bossType"},  // half of a surrogate pair: no character of its own
        {47, "\xF0\x9F\x8D\x93", "bossSpecialType"},  // beyond one 16-bit unit
    };
    for (const Case& c : cases) {
        StageLineError error;
        // Column 130 is damaged in each case as well, so the reader has two faults to choose from.
        EXPECT_FALSE(Read(TableLine(6).Set(c.column, c.cell).Set(130, "bad").Text(), &error));
        // The lower column has to win: a fault in 48 is reported as 48, while one in 135 is
        // reported as 130.
        const size_t expectedColumn = c.column < 130 ? c.column : 130;
        EXPECT_EQ(error.column, expectedColumn) << "column " << c.column;
        // For column 135 the error names the field of column 130, so c.field does not apply.
        if (c.column < 130) {
            EXPECT_EQ(error.field, c.field);
        }
    }
}

TEST(FindLooseCell, NamesCellsReadButNeverWrittenSo) {
    struct Case {
        size_t column;
        const char* cell;
        bool loose;
    };
    // These cells can be read, but are not spelled as a table should have them. Length is judged
    // in characters: the three bytes \xEC\x95\x88 form one letter and pass, and an x after them
    // makes two.
    const Case cases[] = {
        {1, "M", false}, {1, "T", false}, {1, "m", true}, {1, "", true}, {1, "MM", true}, {1, "T\r", true},
        {45, "A", false}, {45, "\xEC\x95\x88", false}, {45, "AB", true}, {47, "0 ", true}, {47, "\xEC\x95\x88x", true},
    };
    for (const Case& c : cases) {
        StageCells cells;
        const std::string line = TableLine(5).Set(c.column, c.cell).Text();
        ASSERT_TRUE(SplitStageCells(line, cells));
        const auto loose = FindLooseCell(cells);
        EXPECT_EQ(loose.has_value(), c.loose) << "column " << c.column << " cell \"" << c.cell << '"';
        if (loose) {
            EXPECT_EQ(loose->column, c.column);
        }
    }
}

TEST(WriteStageLine, WrittenLineReadsBackToTheSameRecord) {
    const StageInfo rich = testing::RichRecord(77);
    const std::string line = WriteStageLine(rich);
    // A comma at the end would add a 137th cell, and the line would no longer split.
    EXPECT_NE(line.back(), ',');
    const auto back = Read(line);
    ASSERT_TRUE(back);
    // Compares whole records, so a value written to the wrong column or left out is noticed even
    // in fields that have no case above.
    EXPECT_EQ(*back, rich);

    StageInfo turn = rich;
    turn.limitType = DataMaster::LimitType::Turn;
    turn.bossSpecialHp = 55;  // has no column, reads back as 0
    const auto turnBack = Read(WriteStageLine(turn));
    ASSERT_TRUE(turnBack);
    EXPECT_EQ(turnBack->limitType, DataMaster::LimitType::Turn);
    EXPECT_EQ(turnBack->bossSpecialHp, 0);
}

TEST(WriteStageLine, LettersThatWouldBreakTheLineAreWrittenAsTheDefault) {
    // A comma would add a cell and a newline would cut the line in two. 0xD800 and 0xDFFF are the
    // two ends of the surrogate range, which has no UTF-8 form of its own.
    for (char16_t bad : {u',', u'\n', u'\r', u'\0', char16_t{0xD800}, char16_t{0xDFFF}}) {
        // The record must not come back as Ignored, so the default colour weights cannot all be
        // zero.
        StageInfo info;
        info.stageNum = 3;
        info.bossType = bad;
        const auto back = Read(WriteStageLine(info));
        ASSERT_TRUE(back) << "letter " << static_cast<int>(bad);
        EXPECT_EQ(back->bossType, u'0');
    }
}

}  // namespace
}  // namespace berrova

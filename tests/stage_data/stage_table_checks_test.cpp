/*
 * Runs the stage table checks on lines built to pass or to fail in a known way. Most tests start
 * from ThreeColours, a line that passes, change a few cells and compare the name of the first
 * problem found. Both rule sets, Basic and Strict, are tried on either side of the stage numbers
 * where they differ. The last tests cover the full list of problems for a text of several lines,
 * and the DBManager methods that log only the first.
 */
#include "stage_data/stage_table_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/log.h"
#include "stage_data/db_manager.h"
#include "table_lines.h"

namespace berrova {
namespace {

using testing::JoinLines;
using testing::TableLine;

// Three colours present (Yellow, Green, Blue); Puple and White absent.
TableLine ThreeColours(int stage) { return TableLine(stage).Set(6, 0).Set(7, 0).Set(135, 45); }

// An empty string means that no problem was found, so "" in the tables below stands for a line
// that passes.
std::string FirstCheck(const std::string& line, StageCheckRules rules) {
    const auto problems = FindStageTableProblems(line, rules);
    return problems.empty() ? std::string() : problems.front().check;
}

TEST(StageTableChecks, EachCheckCatchesItsFault) {
    struct Case {
        const char* name;
        std::function<void(TableLine&)> breakIt;
    };
    // Most cases place fewer pieces than the goal asks for: rocks 1 + 1 = 2 against 3, bats 1
    // against 2. For jelly, 1 + 1 = 2 falls short of 3, and the 5 in column 32 does not help
    // because that colour's weight is 0.
    const Case cases[] = {
        {"Color Error", [](TableLine& l) { l.Set(11, 4); }},
        {"Rock Error", [](TableLine& l) { l.Set(17, 1).Set(19, 1).Set(26, 3); }},
        {"Bat Error", [](TableLine& l) { l.Set(21, 1).Set(27, 2); }},
        {"Ghost Error", [](TableLine& l) { l.Set(28, 1); }},
        // jelly on an absent colour does not count towards the goal
        {"Jelly Error", [](TableLine& l) { l.Set(29, 1).Set(34, 1).Set(32, 5).Set(39, 3); }},
        {"UFO Error", [](TableLine& l) { l.Set(53, 1).Set(55, 2); }},
        {"Clear Error", [](TableLine& l) { l.Set(63, 1); }},
        {"Frog Error", [](TableLine& l) { l.Set(65, 1).Set(68, 2); }},
        {"Ice Error", [](TableLine& l) { l.Set(71, 1).Set(73, 2); }},
        {"Web Error", [](TableLine& l) { l.Set(74, 1).Set(75, 1).Set(76, 3); }},
        {"Jail Error", [](TableLine& l) { l.Set(80, 1); }},
        {"Reaper Error", [](TableLine& l) { l.Set(84, 1).Set(95, 2); }},
        {"TimeBomb Error", [](TableLine& l) { l.Set(96, 1).Set(110, 1).Set(48, 3); }},
        {"BallCount Error", [](TableLine& l) { l.Set(135, 60); }},
    };
    for (StageCheckRules rules : {StageCheckRules::Basic, StageCheckRules::Strict}) {
        // The unchanged line has to pass first; otherwise a name reported below might come from
        // the base line and not from the case.
        EXPECT_EQ(FirstCheck(ThreeColours(40).Text(), rules), "");
        for (const Case& c : cases) {
            // A new copy for each case, so that faults do not pile up and an earlier check cannot
            // hide the one under test.
            TableLine line = ThreeColours(40);
            c.breakIt(line);
            EXPECT_EQ(FirstCheck(line.Text(), rules), c.name);
        }
    }
    // Exactly enough is fine.
    TableLine exact = ThreeColours(40).Set(17, 2).Set(19, 1).Set(26, 3).Set(29, 1);
    // The goals are met to the piece: rocks 2 + 1 = 3, jelly 1 + 2 = 3, reapers 2 = 2. Only fewer
    // than the goal is a fault.
    exact.Set(34, 2).Set(39, 3).Set(84, 2).Set(95, 2);
    EXPECT_EQ(FirstCheck(exact.Text(), StageCheckRules::Strict), "");
}

// Both counts belong to the first colour. Added in 32 bits, INT32_MAX twice would typically wrap
// to -2, which is less than the goal of 1, and a good line would be reported as a Jelly Error.
TEST(StageTableChecks, HugeJellyCountsOfOneColourDoNotWrapAround) {
    const std::string top = std::to_string(INT32_MAX);
    EXPECT_EQ(FirstCheck(ThreeColours(40).Set(29, top).Set(34, top).Set(39, 1).Text(), StageCheckRules::Strict), "");
}

TEST(StageTableChecks, ALineFailingSeveralChecksReportsTheEarliest) {
    // Breaks Rock, Jail and BallCount at once; then drop the faults one by one.
    TableLine line = ThreeColours(40).Set(26, 1).Set(80, 1).Set(135, 10);
    EXPECT_EQ(FirstCheck(line.Text(), StageCheckRules::Strict), "Rock Error");
    line.Set(26, 0);
    EXPECT_EQ(FirstCheck(line.Text(), StageCheckRules::Strict), "Jail Error");
    line.Set(80, 0);
    EXPECT_EQ(FirstCheck(line.Text(), StageCheckRules::Strict), "BallCount Error");
    // The ball count is still 10 and still wrong, but the colour check runs before it and so gives
    // the reported name.
    line.Set(11, 1).Set(62, 1);
    EXPECT_EQ(FirstCheck(line.Text(), StageCheckRules::Strict), "Color Error");
}

TEST(StageTableChecks, StageRangesOfTheTwoRuleSets) {
    struct Case {
        TableLine line;
        const char* basic;
        const char* strict;
    };
    // The rows sit on both sides of each limit. Basic checks colours from stage 2, Strict from
    // stage 1. This UFO fault counts up to stage 45 in Basic and 79 in Strict; the jail fault ends
    // after 90 in both. At stage 31 Basic accepts 34 balls while Strict wants 35, and at stage 30
    // only Strict objects to 20.
    const Case cases[] = {
        {ThreeColours(1).Set(11, 2), "", "Color Error"},
        {ThreeColours(2).Set(11, 2), "Color Error", "Color Error"},
        {ThreeColours(45).Set(53, 1), "UFO Error", "UFO Error"},
        {ThreeColours(46).Set(53, 1), "", "UFO Error"},
        {ThreeColours(79).Set(53, 1), "", "UFO Error"},
        {ThreeColours(80).Set(53, 1), "", ""},
        {ThreeColours(90).Set(81, 2), "Jail Error", "Jail Error"},
        {ThreeColours(91).Set(81, 2), "", ""},
        {ThreeColours(30).Set(135, 20), "", "BallCount Error"},
        {ThreeColours(31).Set(135, 34), "", "BallCount Error"},
        {ThreeColours(31).Set(135, 33), "BallCount Error", "BallCount Error"},
        {ThreeColours(31).Set(135, 35), "", ""},
        {ThreeColours(31).Set(135, 59), "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstCheck(c.line.Text(), StageCheckRules::Basic), c.basic) << c.line.Text().substr(0, 4);
        EXPECT_EQ(FirstCheck(c.line.Text(), StageCheckRules::Strict), c.strict) << c.line.Text().substr(0, 4);
    }
}

TEST(StageTableChecks, ListsEveryFailingLineWithItsLineNumber) {
    TableLine spacer(0);
    for (size_t c = 3; c < 8; ++c) spacer.Set(c, 0);
    const std::string text = JoinLines({
        spacer.Text(),  // not a record: not checked
        ThreeColours(40).Text(),
        ThreeColours(41).Set(28, 2).Text(),
        ThreeColours(42).DropLast().Text(),    // not 136 cells: not checked
        ThreeColours(43).Set(50, "x").Text(),  // the reader would reject it
        ThreeColours(44).Set(135, 70).Text(),
    });
    const auto problems = FindStageTableProblems(text, StageCheckRules::Strict);
    // Asserted, not just expected, because the checks below index the first three entries.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].line, 3);
    EXPECT_EQ(problems[0].key, "41");
    EXPECT_EQ(problems[0].check, "Ghost Error");
    EXPECT_EQ(problems[1].line, 5);
    // A cell that cannot be read is listed under its own name, and the detail tells which column
    // it is.
    EXPECT_EQ(problems[1].check, kCellErrorName);
    EXPECT_NE(problems[1].detail.find("column 50 (ufoGoals)"), std::string::npos);
    EXPECT_EQ(problems[2].line, 6);
    EXPECT_EQ(problems[2].check, "BallCount Error");
    // With true as the third argument the search stops at the first problem, so one of the three
    // is returned.
    EXPECT_EQ(FindStageTableProblems(text, StageCheckRules::Strict, true).size(), 1u);
}

// Stages 12 and 41 both fail, but only stage 12, the earlier line, may be logged. The manager has
// no table loaded: both methods judge the text they are given.
TEST(DBManagerChecks, LogTheFirstFailureOnlyAndStop) {
    const std::string text = JoinLines({
        ThreeColours(40).Text(),
        ThreeColours(12).Set(26, 1).Text(),
        ThreeColours(41).Set(27, 1).Text(),
    });
    DBManager db;
    for (auto check : {&DBManager::CheckDBData, &DBManager::CheckDBData2}) {
        // Created inside the loop so that each method's log is counted separately.
        engine::LogCapture log;
        EXPECT_FALSE((db.*check)(text));
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, spdlog::level::err);
        EXPECT_EQ(lines[0].text, "InputDB Error, key:12, Rock Error");
    }
    // Text that passes must leave the log empty.
    engine::LogCapture log;
    EXPECT_TRUE(db.CheckDBData2(ThreeColours(40).Text()));
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace berrova

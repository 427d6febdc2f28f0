// Reading headless run scripts: every command form, comments and blank lines, and each kind of
// bad line reported with its own line number.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/headless/headless_runner.h"
#include "app/headless/script.h"

namespace berrova::headless {
namespace {

using ::testing::HasSubstr;

// Fields that a command does not use are expected to stay at zero or empty, so every row spells
// them out.
struct GoodLine {
    const char* text;
    CommandKind kind;
    double seconds;
    float x, y;
    std::vector<int> balls;
};

// Quotes the text so that leading blanks in a case show up in the test output.
void PrintTo(const GoodLine& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class GoodLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLines, ParseToTheirCommand) {
    const GoodLine& c = GetParam();
    // The 4 is arbitrary; it only has to come back unchanged in the command.
    const ParsedLine parsed = ParseScriptLine(c.text, 4);
    ASSERT_FALSE(parsed.IsError()) << parsed.error;
    ASSERT_TRUE(parsed.command.has_value());
    EXPECT_EQ(parsed.command->kind, c.kind);
    EXPECT_EQ(parsed.command->line, 4);
    // Every field is compared for every kind, so a value left in the wrong place is caught too:
    // "up" must still give 0 seconds, the point (0, 0) and no balls.
    EXPECT_DOUBLE_EQ(parsed.command->seconds, c.seconds);
    EXPECT_FLOAT_EQ(parsed.command->point.x, c.x);
    EXPECT_FLOAT_EQ(parsed.command->point.y, c.y);
    EXPECT_EQ(parsed.command->balls, c.balls);
}

// Tabs separate words, a carriage return from a Windows line ending is dropped, and '#' starts a
// comment even directly after a word, as in "dump#now". The parser accepts a chain of one ball and
// a repeated number; it does not look at the field.
INSTANTIATE_TEST_SUITE_P(
    Script, GoodLines,
    ::testing::Values(GoodLine{"wait 1.5", CommandKind::Wait, 1.5, 0, 0, {}},
                      GoodLine{"wait 0", CommandKind::Wait, 0, 0, 0, {}},
                      GoodLine{"  wait\t2   # settle", CommandKind::Wait, 2, 0, 0, {}},
                      GoodLine{"down -1.25 3", CommandKind::Down, 0, -1.25f, 3.0f, {}},
                      GoodLine{"move 0.5 -2.75\r", CommandKind::Move, 0, 0.5f, -2.75f, {}},
                      GoodLine{"up", CommandKind::Up, 0, 0, 0, {}},
                      GoodLine{"chain 12 13 20", CommandKind::Chain, 0, 0, 0, {12, 13, 20}},
                      GoodLine{"chain 7", CommandKind::Chain, 0, 0, 0, {7}},
                      GoodLine{"chain 5 6 5", CommandKind::Chain, 0, 0, 0, {5, 6, 5}},  // drag back
                      GoodLine{"bomb 44", CommandKind::Bomb, 0, 0, 0, {44}},
                      GoodLine{"dump", CommandKind::Dump, 0, 0, 0, {}},
                      GoodLine{"dump#now", CommandKind::Dump, 0, 0, 0, {}},
                      GoodLine{"jump", CommandKind::Jump, 0, 0, 0, {}}));

// A third outcome besides command and error: both are empty. Code that uses a ParsedLine must
// therefore test the command before reading it, even when there is no error.
TEST(ScriptLine, BlankAndCommentLinesAreNoCommand) {
    for (const char* text : {"", "   ", "\t\r", "# a comment", "   # indented comment"}) {
        const ParsedLine parsed = ParseScriptLine(text, 1);
        EXPECT_FALSE(parsed.IsError()) << text;
        EXPECT_FALSE(parsed.command.has_value()) << text;
    }
}

struct BadLine {
    const char* text;
    const char* problem;  // a fragment of the message
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class BadLines : public ::testing::TestWithParam<BadLine> {};

// A bad line must leave no command behind as well as give a message. Only a fragment of the
// message is compared, so its other wording may change freely.
TEST_P(BadLines, NameTheProblem) {
    const ParsedLine parsed = ParseScriptLine(GetParam().text, 9);
    EXPECT_FALSE(parsed.command.has_value());
    EXPECT_THAT(parsed.error, HasSubstr(GetParam().problem));
}

// Command and item names are case-sensitive, so 'WAIT' and 'hammer' are unknown. Numbers must fill
// the whole word ('1s' fails), and nan and inf are refused although common number parsers accept
// them. Waits stop at 3600 seconds. Spawn numbers are whole and not negative, and 99999999999 is
// refused because it does not fit a 32-bit int, whose largest value is 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Script, BadLines,
    ::testing::Values(BadLine{"shake 1 2", "unknown command 'shake'"},
                      BadLine{"jump 1 2", "no arguments"},
                      BadLine{"WAIT 1", "unknown command 'WAIT'"},
                      BadLine{"wait", "one number of seconds"},
                      BadLine{"wait 1 2", "one number of seconds"},
                      BadLine{"wait soon", "'soon'"},
                      BadLine{"wait -1", "back in time"},
                      BadLine{"wait nan", "'nan'"},
                      BadLine{"wait inf", "'inf'"},
                      BadLine{"wait 1e9", "limit of 3600"},
                      BadLine{"wait 1s", "'1s'"},
                      BadLine{"down 1", "two numbers X Y"},
                      BadLine{"move 1 2 3", "two numbers X Y"},
                      BadLine{"down x 2", "number for X"},
                      BadLine{"move 1 y", "number for Y"},
                      BadLine{"down 1e30 0", "far outside"},
                      BadLine{"up now", "no arguments"},
                      BadLine{"dump all", "no arguments"},
                      BadLine{"chain", "at least one spawn number"},
                      BadLine{"chain 1 two 3", "'two'"},
                      BadLine{"chain 1 -2", "'-2'"},
                      BadLine{"chain 1.5 2", "'1.5'"},
                      BadLine{"chain 99999999999", "'99999999999'"},
                      BadLine{"bomb", "one spawn number"},
                      BadLine{"bomb 1 2", "one spawn number"},
                      BadLine{"item", "an item name and at most one spawn number"},
                      BadLine{"item Hammer 1 2", "an item name and at most one spawn number"},
                      BadLine{"item Wrench", "unknown item 'Wrench' (known: Hammer, Rainbow, Pallette, Bomb, BombM)"},
                      BadLine{"item hammer", "unknown item 'hammer'"},
                      BadLine{"item Bomb -3", "'-3'"}));

// The ball is optional: without one the list stays empty, which differs from naming ball 0, a
// valid spawn number that gives {0}.
TEST(ScriptLine, AnItemLineNamesItsItemAndAtMostOneBall) {
    struct Case {
        const char* text;
        DataMaster::ItemType item;
        std::vector<int> balls;
    };
    using Item = DataMaster::ItemType;
    for (const Case& c : {Case{"item Hammer", Item::Hammer, {}}, Case{"item Rainbow 12", Item::Rainbow, {12}},
                          Case{"  item\tPallette 0 # all of them", Item::Pallette, {0}},
                          Case{"item Bomb 7", Item::Bomb, {7}}, Case{"item BombM", Item::BombM, {}}}) {
        // Names the case in any failure below, since all five share the same checks.
        SCOPED_TRACE(c.text);
        const ParsedLine parsed = ParseScriptLine(c.text, 2);
        ASSERT_FALSE(parsed.IsError()) << parsed.error;
        ASSERT_TRUE(parsed.command.has_value());
        EXPECT_EQ(parsed.command->kind, CommandKind::Item);
        EXPECT_EQ(parsed.command->item, c.item);
        EXPECT_EQ(parsed.command->balls, c.balls);
    }
    // The button's name is the item's script name behind "buttonItem".
    EXPECT_EQ(ItemButtonName(Item::BombM), "buttonItemBombM");
}

// A garbage line's message quotes it short, with its control bytes escaped.
TEST(ScriptLine, AGarbageLineIsQuotedShortAndEscaped) {
    // The length is given because the text starts with a zero byte, where a plain C string would
    // end. The six bytes are the zero, the escape byte and "[31m".
    std::string garbage("\0\x1B[31m", 6);
    // Ten million more bytes bring the line to 10000006, the size the message must report while
    // staying under 200 characters itself.
    garbage.append(10'000'000, 'g');
    const ParsedLine parsed = ParseScriptLine(garbage, 2);
    EXPECT_LT(parsed.error.size(), 200u);
    // The doubled backslashes stand for single ones: each control byte appears in the message as
    // four printable characters, such as \x1B.
    EXPECT_THAT(parsed.error, HasSubstr("unknown command '\\x00\\x1B[31mggg"));
    EXPECT_THAT(parsed.error, HasSubstr("(10000006 bytes)"));
    // The zero byte must not survive unescaped, as it would cut the message short wherever it is
    // handled as a C string.
    EXPECT_EQ(parsed.error.find('\0'), std::string::npos);
}

TEST(Script, AFolderIsNoScript) {
    std::vector<ScriptCommand> commands;
    std::string error;
    // The system's temporary folder serves as a path that exists but is no file. It gets its own
    // message, apart from the one for a path that cannot be read.
    EXPECT_FALSE(ReadScriptFile(std::filesystem::temp_directory_path().string(), commands, error));
    EXPECT_THAT(error, HasSubstr("is a folder, not a script"));
    EXPECT_FALSE(ReadScriptFile("/no/such/script.txt", commands, error));
    EXPECT_THAT(error, HasSubstr("cannot read the script '/no/such/script.txt'"));
}

TEST(Script, ErrorNamesTheLineNumberCountingBlankAndCommentLines) {
    std::istringstream in("# opening\n\nwait 1\ndump\n  \nchain 1 2 x\nup\n");
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_FALSE(ParseScript(in, commands, error));
    EXPECT_EQ(error, "line 6: spawn numbers are whole numbers from 0, got 'x'");
}

TEST(Script, WholeScriptKeepsCommandsInOrderWithTheirLines) {
    std::istringstream in("wait 0.5\n# c\ndown 0 0\nmove 1 0\nup\ndump");  // no final newline
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseScript(in, commands, error)) << error;
    // Must stop the test on a mismatch, because the loop below indexes the five expected line
    // numbers by command.
    ASSERT_EQ(commands.size(), 5u);
    const std::vector<int> lines{1, 3, 4, 5, 6};
    for (size_t i = 0; i < commands.size(); ++i) EXPECT_EQ(commands[i].line, lines[i]);
    EXPECT_EQ(commands.back().kind, CommandKind::Dump);
}

}  // namespace
}  // namespace berrova::headless

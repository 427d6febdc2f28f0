// The `press NAME` script line: how it reads, its bad forms, and that a headless run (which has
// no UI) passes over it without touching the field or running a frame.
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/headless_fake_game.h"
#include "app/headless/headless_runner.h"
#include "app/headless/script.h"

namespace berrova::headless {
namespace {

using ::testing::HasSubstr;

TEST(PressLine, KeepsTheButtonNameAsWritten) {
    struct Case {
        const char* text;
        const char* name;
    };
    for (const Case& c : {Case{"press buttonClearNext", "buttonClearNext"}, Case{"  press\tbuttonPause  # pause", "buttonPause"},
                          Case{"press buttonResume\r", "buttonResume"}, Case{"press Button-7_x", "Button-7_x"}}) {
        SCOPED_TRACE(c.text);
        const ParsedLine parsed = ParseScriptLine(c.text, 3);
        ASSERT_FALSE(parsed.IsError()) << parsed.error;
        ASSERT_TRUE(parsed.command);
        EXPECT_EQ(parsed.command->kind, CommandKind::Press);
        EXPECT_EQ(parsed.command->name, c.name);
        EXPECT_EQ(parsed.command->line, 3);
    }
    EXPECT_STREQ(CommandName(CommandKind::Press), "press");
}

TEST(PressLine, NeedsExactlyOneName) {
    for (const char* text : {"press", "press   # nothing", "press buttonPause buttonResume"}) {
        SCOPED_TRACE(text);
        const ParsedLine parsed = ParseScriptLine(text, 9);
        EXPECT_TRUE(parsed.IsError());
        EXPECT_THAT(parsed.error, HasSubstr("'press' takes one button name"));
    }
}

TEST(PressLine, IsPassedOverInAHeadlessRun) {
    testing::FakeGame game;
    std::istringstream in("press buttonPause\npress nowhere\ndown 1 1\nup\n");
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseScript(in, commands, error)) << error;
    std::ostringstream out, err;
    HeadlessRunner runner(game, out, err, RunSettings{7, 42, std::nullopt});
    ASSERT_EQ(runner.Run(commands), kExitOk);
    EXPECT_EQ(err.str(), "");
    // Only the touch ran frames and reached the field: the finger down, then its lift.
    ASSERT_EQ(game.reads.size(), 2u);
    EXPECT_TRUE(game.reads[0].down);
    EXPECT_FALSE(game.reads[1].down);
    EXPECT_LE(runner.FramesRun(), 4);
}

}  // namespace
}  // namespace berrova::headless

// The headless command line and the run around the runner: flags, the script file, the profile
// folder (given, or temporary and removed), and a stage that cannot start.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/headless/headless_main.h"
#include "app/headless/headless_options.h"
#include "app/headless_fake_game.h"
#include "engine/temporary_folder.h"

namespace berrova::headless {
namespace {

using ::testing::HasSubstr;

// Runs the parser the way main would and hands back its result. What it prints on the output
// stream is dropped; the error text is copied out only if the caller passes errText.
ParsedHeadlessOptions Parse(const std::vector<const char*>& flags, std::string* errText = nullptr) {
    // Every slot starts as the program name and the copy overwrites from index 1, so args[0] keeps
    // it: three flags give a count of 4. No null pointer follows the last entry, so the parser
    // must stop at the count.
    std::vector<const char*> args(flags.size() + 1, "berrova");
    std::copy(flags.begin(), flags.end(), args.begin() + 1);
    std::ostringstream out;
    std::ostringstream err;
    ParsedHeadlessOptions parsed = ParseHeadlessOptions(static_cast<int>(args.size()), args.data(), out, err);
    if (errText) *errText = err.str();
    return parsed;
}

TEST(HeadlessOptions, FullCommandLine) {
    const ParsedHeadlessOptions parsed = Parse({"--headless", "--stage", "9905", "--seed", "77", "--script", "-",
                                                "--data-dir", "/tmp/x", "--seconds", "12.5"});
    ASSERT_TRUE(parsed.options.has_value());
    EXPECT_EQ(parsed.options->stage, 9905);
    EXPECT_EQ(parsed.options->seed, 77u);
    EXPECT_TRUE(parsed.options->ReadsStdin());
    EXPECT_EQ(parsed.options->dataDir, std::optional<std::string>("/tmp/x"));
    // 12.5 has an exact binary form, so comparing for equality holds without a tolerance.
    EXPECT_EQ(parsed.options->seconds, std::optional<double>(12.5));
}

TEST(HeadlessOptions, DefaultsWithoutOptionalFlags) {
    const ParsedHeadlessOptions parsed = Parse({"--headless", "--stage", "3", "--script", "run.txt"});
    ASSERT_TRUE(parsed.options.has_value());
    EXPECT_EQ(parsed.options->seed, 1u);
    EXPECT_FALSE(parsed.options->ReadsStdin());
    // A flag left out shows as an empty optional rather than a made-up value, so the run can tell
    // "not given" from any given value.
    EXPECT_FALSE(parsed.options->dataDir.has_value());
    EXPECT_FALSE(parsed.options->seconds.has_value());
}

// No --script is passed here: --bot stands in for it. goalLines is also expected to be on, though
// no flag in the command asks for it.
TEST(HeadlessOptions, EveryPlayerModelIsABotAndTakesContinues) {
    for (const char* model : {"greedy", "novice", "average", "expert"}) {
        const ParsedHeadlessOptions parsed = Parse({"--headless", "--stage", "40", "--bot", model, "--continues", "2"});
        ASSERT_TRUE(parsed.options.has_value()) << model;
        EXPECT_EQ(parsed.options->bot, std::optional<std::string>(model));
        EXPECT_EQ(parsed.options->continues, 2);
        EXPECT_TRUE(parsed.options->goalLines);
    }
    EXPECT_EQ(Parse({"--headless", "--stage", "40", "--bot", "average"}).options->continues, 0);
    std::string err;
    // -1 is a whole number, so this pins the range check rather than the number parsing.
    EXPECT_FALSE(Parse({"--headless", "--stage", "40", "--bot", "average", "--continues", "-1"}, &err).options);
    EXPECT_THAT(err, HasSubstr("--continues"));
}

// The counts 3 and 4 must match the array lengths. The flag sits last in the second array, so
// looking only at the first argument would fail.
TEST(HeadlessOptions, RecognisesTheHeadlessFlagAnywhere) {
    const char* windowed[] = {"berrova", "--seed", "3"};
    const char* headless[] = {"berrova", "--stage", "3", "--headless"};
    EXPECT_FALSE(IsHeadlessCommandLine(3, windowed));
    EXPECT_TRUE(IsHeadlessCommandLine(4, headless));
}

// One refused command line, without the program name, and a piece of the error text it must
// produce.
struct BadFlags {
    std::vector<const char*> args;
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFlags. Without it a failing case is listed as raw bytes.
void PrintTo(const BadFlags& c, std::ostream* os) { *os << c.reason; }

class BadCommandLines : public ::testing::TestWithParam<BadFlags> {};

TEST_P(BadCommandLines, ExitTwoWithAReason) {
    std::string err;
    const ParsedHeadlessOptions parsed = Parse(GetParam().args, &err);
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_THAT(err, HasSubstr(GetParam().reason));
}

// 2001 and 9999 are refused while 9905 is accepted above, so valid stages are not one unbroken
// range. 18446744073709551616 is 2^64, one past the largest 64-bit unsigned value, and must be
// refused rather than wrap to 0. "nan" needs its own case because every ordered comparison with it
// is false, so a plain "less than zero" test lets it through. In the last case the raw escape byte
// must come back as the visible text \x1B, which keeps control codes out of the terminal.
INSTANTIATE_TEST_SUITE_P(
    HeadlessOptions, BadCommandLines,
    ::testing::Values(
        BadFlags{{"--headless", "--script", "-"}, "--stage"}, BadFlags{{"--headless", "--stage", "1"}, "--script"},
        BadFlags{{"--headless", "--stage", "0", "--script", "-"}, "0 is not a stage"},
        BadFlags{{"--headless", "--stage", "2001", "--script", "-"}, "2001 is not a stage"},
        BadFlags{{"--headless", "--stage", "9999", "--script", "-"}, "9999 is not a stage"},
        BadFlags{{"--headless", "--stage", "two", "--script", "-"}, "--stage"},
        BadFlags{{"--headless", "--stage", "1", "--seed", "-4", "--script", "-"}, "--seed"},
        BadFlags{{"--headless", "--stage", "1", "--script", "-", "--seconds", "-1"}, "--seconds"},
        BadFlags{{"--headless", "--stage", "1", "--script", "-", "--seconds", "nan"}, "--seconds"},
        BadFlags{{"--headless", "--stage", "1", "--script", ""}, "--script needs"},
        BadFlags{{"--headless", "--stage", "1", "--script", "-", "--data-dir", ""}, "--data-dir"},
        BadFlags{{"--headless", "--stage", "1", "--script", "-", "--fast"}, "--fast"},
        BadFlags{{"--headless", "--stage", "1", "--seed", "18446744073709551616", "--script", "-"},
                 "--seed: expected a whole number from 0 to 18446744073709551615, got '18446744073709551616'"},
        BadFlags{{"--headless", "--stage", "1", "--seed", "abc", "--script", "-"},
                 "--seed: expected a whole number from 0 to 18446744073709551615, got 'abc'"},
        BadFlags{{"--headless", "--stage", "1", "--seed", "+5", "--script", "-"}, "got '+5'"},
        BadFlags{{"--headless", "--stage", "1", "--bot", "gr\x1B[0medy"}, "unknown bot 'gr\\x1B[0medy'"}));

class HeadlessRunTest : public ::testing::Test {
protected:
    // Leaves options valid for a script-file run, but only names the script: the file doesn't
    // exist until WriteScript is called. Tests change options before Run, which passes them on as
    // they are then.
    void SetUp() override {
        options.stage = 5;
        options.seed = 9;
        options.script = (folder / "script.txt").string();
    }
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Run reads it. It writes to wherever options.script points at that moment.
    void WriteScript(const std::string& text) const { std::ofstream(options.script) << text; }

    // A factory that hands out one stand-in game and remembers the folder it was given.
    GameFactory Factory() {
        // The lambda holds this, so failStart is read when the game is made and may be set any
        // time before Run. Whether the folder exists is noted here because a temporary one is gone
        // again once Run returns.
        return [this](const std::filesystem::path& dataDir, std::string&) -> std::unique_ptr<HeadlessGame> {
            givenDataDir = dataDir;
            dataDirExisted = std::filesystem::is_directory(dataDir);
            auto game = std::make_unique<testing::FakeGame>();
            game->failStart = failStart;
            // Ownership goes to the caller with the return, so after Run this pointer may dangle.
            // Tests only compare it with null, to see whether a game was ever made.
            made = game.get();
            return game;
        };
    }

    int Run(std::istream& in) { return RunHeadless(options, Factory(), in, out, err); }
    // For scripts read from a file, where standard input has nothing to offer.
    int Run() {
        std::istringstream none;
        return Run(none);
    }

    // Must be declared before folder, which is initialised from it; members are built in
    // declaration order.
    const engine::TemporaryFolder temp{"berrova-headless-test"};
    const std::filesystem::path folder = temp.Path();
    HeadlessOptions options;
    std::ostringstream out;
    std::ostringstream err;
    std::filesystem::path givenDataDir;
    bool dataDirExisted = false;
    bool failStart = false;
    testing::FakeGame* made = nullptr;
};

TEST_F(HeadlessRunTest, MissingScriptFileExitsTwoBeforeAnythingStarts) {
    options.script = (folder / "nowhere.txt").string();
    EXPECT_EQ(Run(), 2);
    EXPECT_THAT(err.str(), HasSubstr("cannot read the script"));
    EXPECT_EQ(made, nullptr);
}

TEST_F(HeadlessRunTest, AFolderGivenAsTheScriptExitsTwoBeforeAnythingStarts) {
    options.script = folder.string();
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(made, nullptr);
    EXPECT_THAT(err.str(), HasSubstr("is a folder, not a script"));
}

TEST_F(HeadlessRunTest, BadLineInAScriptFileExitsTwoBeforeTheStageStarts) {
    WriteScript("wait 1\ndump\nfly 3\n");
    EXPECT_EQ(Run(), 2);
    EXPECT_THAT(err.str(), HasSubstr("script.txt: line 3: unknown command 'fly'"));
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(out.str(), "");
}

TEST_F(HeadlessRunTest, WithoutADataDirTheProfileLivesInATemporaryFolderRemovedAtExit) {
    WriteScript("wait 0.1\n");
    EXPECT_EQ(Run(), 0);
    // Together with the check two lines down, this proves both halves: the folder was there when
    // the factory was called and is gone after the run.
    EXPECT_TRUE(dataDirExisted);
    EXPECT_FALSE(givenDataDir.empty());
    EXPECT_FALSE(std::filesystem::exists(givenDataDir));
    EXPECT_THAT(out.str(), HasSubstr(R"({"event":"final","stage":5,"seed":9,)"));
}

TEST_F(HeadlessRunTest, AGivenDataDirIsCreatedAndKept) {
    WriteScript("dump\n");
    // Neither "profile" nor "deep" exists yet, so missing parent folders have to be created too.
    options.dataDir = (folder / "profile" / "deep").string();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(givenDataDir, std::filesystem::path(*options.dataDir));
    EXPECT_TRUE(std::filesystem::is_directory(givenDataDir));
}

TEST_F(HeadlessRunTest, ADataDirThatIsAFileIsRefused) {
    WriteScript("dump\n");
    // WriteScript has just made this path a regular file, so a folder can't be created there.
    options.dataDir = options.script;
    EXPECT_EQ(Run(), 2);
    EXPECT_THAT(err.str(), HasSubstr("--data-dir"));
    EXPECT_EQ(made, nullptr);
}

TEST_F(HeadlessRunTest, StandardInputScriptRunsAsItIsRead) {
    options.script = "-";
    std::istringstream in("dump\nwait 0.5\n");
    EXPECT_EQ(Run(in), 0);
    // The dump comes before the wait, so a time of 0.5 can only be printed once the second line
    // has run.
    EXPECT_THAT(out.str(), HasSubstr(R"("time":0.5})"));
}

// A stage that fails to start gives 1, while bad flags, scripts and folders give 2, so callers can
// tell the two apart.
TEST_F(HeadlessRunTest, AStageThatCannotStartExitsOne) {
    WriteScript("dump\n");
    failStart = true;
    EXPECT_EQ(Run(), 1);
    EXPECT_THAT(err.str(), HasSubstr("cannot start stage 5: refused"));
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace berrova::headless

/*
 * Checks how a command line becomes either a set of options or an exit code with a message. The
 * tests go through Parse, which builds an argv and catches the error text. Refused command lines
 * run as named cases of one parameterised test, and the rest cover defaults, explicit values,
 * script files, quoting and the seed's upper limit. The script tests write their own files into a
 * temporary folder.
 */
#include "app/app_options.h"
#include "engine/temporary_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace berrova {
namespace {

// Puts a program name first, as a real argv has. The pointers borrow from args, which outlives the
// call. Standard output is collected but dropped; errors reach the caller only when errText is
// given.
ParsedOptions Parse(const std::vector<std::string>& args, std::string* errText = nullptr) {
    std::vector<const char*> argv{"berrova"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    ParsedOptions parsed = ParseAppOptions(static_cast<int>(argv.size()), argv.data(), out, err);
    if (errText) *errText = err.str();
    return parsed;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
};

class BadCommandLineTest : public testing::TestWithParam<BadCase> {};

// Besides the exit code, the message must carry the program's prefix and point to --help.
TEST_P(BadCommandLineTest, ExitsWithTwoAndSaysWhy) {
    std::string err;
    const ParsedOptions parsed = Parse(GetParam().args, &err);
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_NE(err.find("berrova: "), std::string::npos) << err;
    EXPECT_NE(err.find("--help"), std::string::npos) << err;
}

// The seed 18446744073709551616 is 2^64, one more than 64 unsigned bits can hold;
// TheLargestSeedIsTaken covers the value just below. Skins fail in two ways: "012" is too short,
// and "0120c" has the right length but a wrong letter.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BadCommandLineTest,
    testing::Values(BadCase{"UnknownFlag", {"--bogus"}}, BadCase{"NegativeFrames", {"--frames", "-3"}},
                    BadCase{"FramesNotANumber", {"--frames", "many"}}, BadCase{"SeedNotANumber", {"--seed", "x"}},
                    BadCase{"ShortSkins", {"--skins", "012"}}, BadCase{"BadSkinLetter", {"--skins", "0120c"}},
                    BadCase{"TinyWindow", {"--size", "10x10"}}, BadCase{"SizeWithoutX", {"--size", "450"}},
                    BadCase{"ScreenshotWithoutFile", {"--screenshot"}},
                    BadCase{"MissingAssets", {"--assets", "/no/such/folder"}},
                    BadCase{"StrayArgument", {"extra"}}, BadCase{"StageZero", {"--stage", "0"}},
                    BadCase{"StagePastTheLast", {"--stage", "2001"}}, BadCase{"StageNotANumber", {"--stage", "one"}},
                    BadCase{"UnknownLanguage", {"--lang", "xx"}}, BadCase{"EmptyDataDir", {"--data-dir", ""}},
                    BadCase{"MissingScript", {"--script", "/no/such/script.txt"}},
                    BadCase{"FolderAsScript", {"--script", "/"}},
                    BadCase{"SeedPastTheLargest", {"--seed", "18446744073709551616"}},
                    BadCase{"NegativeSeed", {"--seed", "-1"}}),
    [](const testing::TestParamInfo<BadCase>& p) { return std::string(p.param.name); });

TEST(AppOptionsTest, PlainRunOpensAWindowUntilClosed) {
    const ParsedOptions parsed = Parse({});
    ASSERT_TRUE(parsed.options.has_value());
    EXPECT_FALSE(parsed.options->screenshotPath.has_value());
    // Zero frames stands for no limit, so the window runs until it is closed.
    EXPECT_EQ(parsed.options->frames, 0);
    EXPECT_FALSE(parsed.options->assetsDir.empty());
}

TEST(AppOptionsTest, ScreenshotRendersTheReferenceSizeForAFewSeconds) {
    const ParsedOptions parsed = Parse({"--screenshot", "out.png", "--seed", "42"});
    ASSERT_TRUE(parsed.options.has_value());
    EXPECT_EQ(parsed.options->screenshotPath, "out.png");
    // No --frames was given: 180 is what --screenshot brings in place of the plain run's 0.
    EXPECT_EQ(parsed.options->frames, 180);
    EXPECT_EQ(parsed.options->seed, 42u);
    EXPECT_EQ(parsed.options->windowWidth, 720);
    EXPECT_EQ(parsed.options->windowHeight, 1280);
}

TEST(AppOptionsTest, ExplicitValuesWin) {
    const ParsedOptions parsed = Parse({"--screenshot", "o.png", "--frames", "12", "--size", "800x600", "--skins", "a1B0b"});
    ASSERT_TRUE(parsed.options.has_value());
    EXPECT_EQ(parsed.options->frames, 12);
    EXPECT_EQ(parsed.options->windowWidth, 800);
    EXPECT_EQ(parsed.options->windowHeight, 600);
    // Digits and letters mix, and b counts in either case: a, 1, B, 0, b read as 0, 1, 1, 0, 1.
    EXPECT_EQ(parsed.options->skins, (std::array<int, 5>{0, 1, 1, 0, 1}));
}

// Stage 9903 is accepted although 2001 is refused above, so the valid stages are not one unbroken
// range.
TEST(AppOptionsTest, StageProfileLanguageAndScriptAreRead) {
    const engine::TemporaryFolder folder("berrova-options");
    const std::string script = (folder.Path() / "script.txt").string();
    // Four lines, but the first is a comment and yields no command, so three remain and index 1 is
    // the down.
    std::ofstream(script) << "# drag\nwait 2\ndown 0 -3\nmove 0.8 -3\n";
    const ParsedOptions parsed =
        Parse({"--stage", "9903", "--data-dir", "/tmp/somewhere", "--lang", "pt-BR", "--script", script});
    ASSERT_TRUE(parsed.options.has_value());
    EXPECT_EQ(parsed.options->stage, 9903);
    EXPECT_EQ(parsed.options->dataDir, std::filesystem::path("/tmp/somewhere"));
    EXPECT_EQ(parsed.options->language, DataMaster::LanguageType::Portuguese);
    // An ASSERT, because the next check would read past the end of a shorter script.
    ASSERT_EQ(parsed.options->script.size(), 3u);
    EXPECT_EQ(parsed.options->script[1].kind, headless::CommandKind::Down);
}

TEST(AppOptionsTest, ABadScriptLineIsNamed) {
    const engine::TemporaryFolder folder("berrova-options");
    const std::string script = (folder.Path() / "bad.txt").string();
    std::ofstream(script) << "wait 1\nfly 3\n";
    std::string err;
    const ParsedOptions parsed = Parse({"--script", script}, &err);
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_EQ(parsed.exitCode, 2);
    // The first line is valid, so the error must name the second; lines count from 1.
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
}

// The reason quotes a bad value short and escaped, whatever its size and bytes.
TEST(AppOptionsTest, BadValuesAreQuotedShortAndEscaped) {
    const std::string garbage = std::string("\x1B[2J\0\0", 6) + std::string(1'000'000, 'z');
    for (const char* flag : {"--seed", "--lang", "--size", "--skins", "--frames"}) {
        std::string err;
        EXPECT_EQ(Parse({flag, garbage}, &err).exitCode, 2) << flag;
        EXPECT_LT(err.size(), 600u) << flag;
        // A raw escape byte in the message could drive the terminal that prints it.
        EXPECT_EQ(err.find('\x1B'), std::string::npos) << flag;
        EXPECT_EQ(err.find('\0'), std::string::npos) << flag;
    }
    std::string err;
    Parse({"--seed", "abc"}, &err);
    // Fixes the whole wording: the flag, the accepted range with both ends, and the refused value
    // in quotes.
    EXPECT_NE(err.find("--seed: expected a whole number from 0 to 18446744073709551615, got 'abc'"),
              std::string::npos) << err;
}

TEST(AppOptionsTest, TheLargestSeedIsTaken) {
    const ParsedOptions parsed = Parse({"--seed", "18446744073709551615"});
    ASSERT_TRUE(parsed.options);
    // This is 2^64 - 1. A seed field narrower than 64 bits, or a signed parse, would fail here.
    EXPECT_EQ(parsed.options->seed, 18446744073709551615u);
}

// Help yields no options either, so a caller tells it from a refused command line by the exit
// code: 0 here, 2 there.
TEST(AppOptionsTest, HelpExitsCleanly) {
    const ParsedOptions parsed = Parse({"--help"});
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_EQ(parsed.exitCode, 0);
}

}  // namespace
}  // namespace berrova

// Running scripts against a stand-in stage: what each physics step sees of the finger, chains and
// bombs by spawn number, the time limit, script errors mid-run, and interactive reading that
// answers each line before the next one is read.
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/headless_fake_game.h"
#include "app/headless/headless_runner.h"

namespace berrova::headless {
namespace {

using ::testing::HasSubstr;
using BallType = DataMaster::BallType;
using testing::FakeGame;

// A trailing newline adds no empty entry, so the size of the result is the number of trace lines,
// and empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class RunnerTest : public ::testing::Test {
protected:
    // Balls 3, 4 and 9 form a yellow row at y = -2 with centres 0.8 apart (-1.0, -0.2, 0.6), which
    // the chain tests drag through. Ball 3 is added first because the dump test expects it at the
    // head of the list.
    RunnerTest() {
        game.AddBall(3, BallType::Yellow, {-1.0f, -2.0f});
        game.AddBall(4, BallType::Yellow, {-0.2f, -2.0f});
        game.AddBall(9, BallType::Yellow, {0.6f, -2.0f});
        game.AddBall(12, BallType::Bomb, {2.0f, 1.0f});
        game.AddBall(5, BallType::Blue, {-2.0f, 2.0f});
    }

    // Parses the whole script before running any of it, so scripts passed here must be well
    // formed; errors that arise only against the field come back as the status. The runner is
    // local, so its frame count is copied out before it goes.
    int RunText(const std::string& script, std::optional<double> seconds = std::nullopt) {
        std::istringstream in(script);
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_TRUE(ParseScript(in, commands, error)) << error;
        HeadlessRunner runner(game, out, err, RunSettings{7, 42, seconds});
        const int status = runner.Run(commands);
        frames = runner.FramesRun();
        return status;
    }

    FakeGame game;
    std::ostringstream out;
    std::ostringstream err;
    // Set by RunText only; tests that build their own runner leave it at 0.
    int64_t frames = 0;
};

TEST_F(RunnerTest, EachTouchCommandIsReadByAPhysicsStepBeforeTheNext) {
    ASSERT_EQ(RunText("down 1 1\nmove 1.5 1\nmove 2 -1\nup\n"), kExitOk);
    // Three steps saw the finger down, each at the point of its own command, then the lift.
    ASSERT_EQ(game.reads.size(), 4u);
    const std::vector<engine::Vec2> points{{1, 1}, {1.5f, 1}, {2, -1}};
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_TRUE(game.reads[i].down);
        EXPECT_NEAR(game.reads[i].world.x, points[i].x, 1e-3);
        EXPECT_NEAR(game.reads[i].world.y, points[i].y, 1e-3);
        // Step numbers that rise by exactly one show that no physics step slips in between two
        // commands.
        if (i > 0) {
            EXPECT_EQ(game.reads[i].step, game.reads[i - 1].step + 1);
        }
    }
    EXPECT_FALSE(game.reads[3].down);
    EXPECT_EQ(game.reads[3].step, game.reads[2].step + 1);
}

TEST_F(RunnerTest, ChainDragsThroughBallCentresAndTheResolutionIsTraced) {
    // The 30 points in the chain event must reappear as the score in the final state, the only
    // other line written.
    ASSERT_EQ(RunText("chain 3 4 9\n"), kExitOk);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"event":"chain","balls":[3,4,9],"kind":"Yellow","score":30,"bomb":null,"grade":null})");
    EXPECT_THAT(lines[1], HasSubstr(R"("event":"final","stage":7,"seed":42,"score":30,"leftTurn":19)"));
    EXPECT_THAT(lines[1], HasSubstr(R"("maxLinkCount":3)"));
}

TEST_F(RunnerTest, DuplicateSpawnNumbersFollowTheBallNearestThePreviousOne) {
    // This blue 4 lies 0.8 above ball 5, while the yellow 4 is about 4.4 away from it. Seen from
    // ball 3 it is the other way round: the yellow 4 is the one 0.8 away.
    game.AddBall(4, BallType::Blue, {-2.0f, 2.8f});  // same number far away, listed later
    game.balls.insert(game.balls.begin(), game.balls.back());
    game.balls.pop_back();  // ... and now listed first
    // Continues the blue column in steps of 0.8 (y = 2.0, 2.8, 3.6), so the first chain runs 5, 4,
    // 6.
    game.AddBall(6, BallType::Blue, {-2.0f, 3.6f});
    ASSERT_EQ(RunText("chain 5 4 6\nchain 3 4 9\n"), kExitOk);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], HasSubstr(R"("balls":[5,4,6])"));
    EXPECT_THAT(lines[1], HasSubstr(R"("balls":[3,4,9])"));
}

TEST_F(RunnerTest, BombIsSelectedHeldAndReleased) {
    ASSERT_EQ(RunText("bomb 12\n"), kExitOk);
    // The pattern stops after the type, which leaves the rest of the event unchecked.
    EXPECT_THAT(Lines(out.str()).front(), HasSubstr(R"({"event":"bomb","ball":12,"type":"BombS")"));
    ASSERT_EQ(game.reads.size(), 3u);  // touched, held one more step, lifted
    EXPECT_TRUE(game.reads[1].down);
    EXPECT_FALSE(game.reads[2].down);
}

TEST_F(RunnerTest, DumpListsTheLiveBallsAtTheCurrentTime) {
    ASSERT_EQ(RunText("wait 0.5\ndump\n"), kExitOk);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], HasSubstr(R"({"event":"dump","time":0.5,"balls":[{"num":3,"kind":"Yellow")"));
    EXPECT_THAT(lines[0], HasSubstr(R"({"num":12,"kind":"Bomb","colour":null,"x":2.0,"y":1.0)"));
}

TEST_F(RunnerTest, WaitRunsSixtyFramesAGameSecond) {
    ASSERT_EQ(RunText("wait 1.5\nwait 0.25\n"), kExitOk);
    // 1.5 s is 90 frames and 0.25 s is 15, together 105; waits add up on one clock.
    EXPECT_EQ(frames, 105);
    EXPECT_NEAR(game.GameTime(), 1.75, 1e-9);
    EXPECT_THAT(out.str(), HasSubstr(R"("time":1.75})"));
}

TEST_F(RunnerTest, SecondsLimitStopsTheScriptAndStillWritesTheFinalState) {
    // The limit of 1.0 s cuts the first wait at frame 60 of 120. The chain is then skipped, so the
    // finger is not read at all, and reaching the limit still counts as success.
    ASSERT_EQ(RunText("wait 2\nchain 3 4 9\nwait 5\n", 1.0), kExitOk);
    EXPECT_EQ(frames, 60);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr(R"("event":"final")"));
    EXPECT_TRUE(game.reads.empty());
}

TEST_F(RunnerTest, LimitReachedMidChainEndsTheRunThere) {
    // One sixtieth of a second leaves room for a single frame, too few to finish the drag, so the
    // one line written is the final state with no chain event before it.
    ASSERT_EQ(RunText("chain 3 4 9\n", 1.0 / 60.0), kExitOk);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(Lines(out.str()).size(), 1u);
}

struct BadRun {
    const char* script;
    // Holds the text without the "berrova: " prefix and the newline, which the test adds.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadRun;
// without it a failing case would be shown as raw bytes.
void PrintTo(const BadRun& c, std::ostream* os) { *os << c.script; }

// Uses WithParamInterface rather than TestWithParam because RunnerTest already brings in the
// ::testing::Test base.
class BadRuns : public RunnerTest, public ::testing::WithParamInterface<BadRun> {};

TEST_P(BadRuns, StopWithStatusTwoAndTheLineOnStderr) {
    EXPECT_EQ(RunText(GetParam().script), kExitScriptError);
    EXPECT_EQ(err.str(), std::string("berrova: ") + GetParam().message + "\n");
    // Unlike a run stopped by the time limit, one stopped by a script error writes no final state.
    EXPECT_THAT(out.str(), ::testing::Not(HasSubstr("final")));
}

INSTANTIATE_TEST_SUITE_P(
    Runner, BadRuns,
    ::testing::Values(BadRun{"wait 0.1\n\nchain 3 4 77\n", "line 3: 'chain': no live ball has spawn number 77"},
                      BadRun{"# no such bomb\nbomb 30\n", "line 2: 'bomb': no live bomb has spawn number 30"},
                      BadRun{"bomb 3\n", "line 1: 'bomb': ball 3 is not a bomb"}));

// Balls 3 and 4 exist and come first, yet no touch is read: the numbers are all looked up before
// the finger goes down.
TEST_F(RunnerTest, AChainWithAnUnknownBallTouchesNothing) {
    EXPECT_EQ(RunText("chain 3 4 77\n"), kExitScriptError);
    EXPECT_TRUE(game.reads.empty());
}

// Serves its text one line per read and notes how much output existed when each line was taken,
// like a pipe whose writer waits for an answer before it sends more.
class LineByLineInput : public std::streambuf {
public:
    // Keeps only a pointer to the output stream, which must outlive this object.
    LineByLineInput(std::vector<std::string> lines, const std::ostringstream& out)
        : lines_(std::move(lines)), out_(&out) {}
    std::vector<size_t> outputSizeAtLine;

protected:
    // The stream calls this when its buffer is used up, so each call hands over one line. Nothing
    // is noted at the end of input, which keeps one entry per line actually taken.
    int_type underflow() override {
        if (next_ >= lines_.size()) return traits_type::eof();
        // Measured before the line is handed over, so entry i shows the output produced by the
        // lines before it.
        outputSizeAtLine.push_back(out_->str().size());
        current_ = lines_[next_++] + "\n";
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_[0]);
    }

private:
    std::vector<std::string> lines_;
    const std::ostringstream* out_;
    size_t next_ = 0;
    // The stream reads straight out of this string, so it has to be a member that lives until the
    // next underflow.
    std::string current_;
};

TEST_F(RunnerTest, InteractiveRunAnswersADumpBeforeReadingTheNextLine) {
    LineByLineInput source({"dump", "chain 3 4 9", "dump"}, out);
    std::istream in(&source);
    HeadlessRunner runner(game, out, err, RunSettings{7, 42, std::nullopt});
    ASSERT_EQ(runner.RunInteractive(in), kExitOk);
    ASSERT_EQ(source.outputSizeAtLine.size(), 3u);
    EXPECT_EQ(source.outputSizeAtLine[0], 0u);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 4u);  // dump, chain, dump, final
    // The extra 1 is the newline that Lines strips; the check below adds 2 for two lines.
    EXPECT_EQ(source.outputSizeAtLine[1], lines[0].size() + 1);  // the first dump was out
    EXPECT_EQ(source.outputSizeAtLine[2], lines[0].size() + lines[1].size() + 2);  // and the chain
    EXPECT_THAT(lines[2], HasSubstr(R"("event":"dump")"));
    EXPECT_THAT(lines[3], HasSubstr(R"("event":"final")"));
}

TEST_F(RunnerTest, InteractiveRunReportsABadLineByItsNumberAndStops) {
    LineByLineInput source({"dump", "# thinking", "chain 3 4", "shake", "dump"}, out);
    std::istream in(&source);
    HeadlessRunner runner(game, out, err, RunSettings{7, 42, std::nullopt});
    EXPECT_EQ(runner.RunInteractive(in), kExitScriptError);
    EXPECT_EQ(err.str(), "berrova: line 4: unknown command 'shake'\n");
    EXPECT_EQ(source.outputSizeAtLine.size(), 4u);  // the fifth line was never read
}

TEST_F(RunnerTest, InteractiveRunStopsReadingAtTheTimeLimit) {
    // The wait overruns the 1.0 s limit, so the runner ends without asking for the dump, and the
    // source notes a single line.
    LineByLineInput source({"wait 2", "dump"}, out);
    std::istream in(&source);
    HeadlessRunner runner(game, out, err, RunSettings{7, 42, 1.0});
    EXPECT_EQ(runner.RunInteractive(in), kExitOk);
    EXPECT_EQ(source.outputSizeAtLine.size(), 1u);
    EXPECT_EQ(Lines(out.str()).size(), 1u);  // the final state only
}

}  // namespace
}  // namespace berrova::headless

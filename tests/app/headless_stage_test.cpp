// Real stages played from the stage table by the play controller: a bot reads each dump and
// answers with a chain; the recorded script then replays to the same trace, byte for byte.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless/game_master_session.h"
#include "app/headless/headless_runner.h"
#include "engine/temporary_folder.h"
#include "app/headless_chain_finder.h"

namespace berrova::headless {
namespace {

using ::testing::HasSubstr;
using Json = nlohmann::json;

constexpr int kStage = 40;
constexpr uint64_t kSeed = 20240;
constexpr int kChains = 20;
// Stage 40 asks for one small bomb and is won by the chain that makes it; the
// bomb test plays a stage whose colour goals outlast a few long chains.
constexpr int kBombStage = 39;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The shipped table, with stages kStage and kBombStage given 30 turns: the tests play more
// chains than the limit their calibration gives them. Written once per run.
std::filesystem::path StageTable() {
    static const engine::TemporaryFolder folder("berrova-stage-run");
    static const std::filesystem::path table = [] {
        std::ifstream in(std::filesystem::path(BERROVA_DATA_DIR) / "stage_table.csv", std::ios::binary);
        const std::filesystem::path file = folder.Path() / "stage_table.csv";
        std::ofstream out(file, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            const std::string stage = line.substr(0, line.find(','));
            if (stage == std::to_string(kStage) || stage == std::to_string(kBombStage)) {
                // stage,M,limit,...: the third cell is the limit in turns
                const size_t limit = line.find(',', line.find(',') + 1) + 1;
                line = line.substr(0, limit) + "30" + line.substr(line.find(',', limit));
            }
            out << line << '\n';
        }
        return file;
    }();
    return table;
}

// Plays like a bot on the other end of a pipe: each time the runner wants a line, it looks at
// the last dump written so far and answers with the longest chain it finds, a wait and a dump.
class ChainBot : public std::streambuf {
public:
    explicit ChainBot(const std::ostringstream& out) : out_(&out) {}
    std::vector<std::string> script;  // every line sent, in order
    int chainsSent = 0;

protected:
    int_type underflow() override {
        if (pending_.empty()) Think();
        if (pending_.empty()) return traits_type::eof();
        current_ = pending_.front() + "\n";
        script.push_back(pending_.front());
        pending_.erase(pending_.begin());
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_[0]);
    }

private:
    void Think() {
        if (script.empty()) {
            pending_ = {"wait 4", "dump"};  // let the opening balls land
            return;
        }
        if (chainsSent >= kChains) return;
        std::string lastDump;
        for (const std::string& line : Lines(out_->str())) {
            if (line.rfind(R"({"event":"dump")", 0) == 0) lastDump = line;
        }
        // At most five balls: no bombs are made, so the field never clogs with them.
        const std::vector<int> chain = testing::ChainFinder(lastDump).Longest(5);
        if (chain.empty()) return;
        std::string command = "chain";
        for (const int num : chain) command += " " + std::to_string(num);
        pending_ = {command, "wait 1.5", "dump"};
        ++chainsSent;
    }

    const std::ostringstream* out_;
    std::vector<std::string> pending_;
    std::string current_;
};

class StageRun : public ::testing::Test {
protected:
    // Plays the script already written down, in a fresh profile.
    std::string Replay(const std::vector<std::string>& script, int* status = nullptr) {
        engine::TemporaryFolder folder;
        GameMasterSession game(folder.Path(), StageTable());
        std::string error;
        EXPECT_TRUE(game.Start(kStage, kSeed, error)) << error;
        std::string text;
        for (const std::string& line : script) text += line + "\n";
        std::istringstream in(text);
        std::vector<ScriptCommand> commands;
        EXPECT_TRUE(ParseScript(in, commands, error)) << error;
        std::ostringstream out;
        std::ostringstream err;
        HeadlessRunner runner(game, out, err, RunSettings{kStage, kSeed, std::nullopt});
        const int code = runner.Run(commands);
        if (status) *status = code;
        EXPECT_EQ(err.str(), "");
        return out.str();
    }
};

// Plays kChains chains picked by the bot; returns the trace and the script the bot sent.
std::string PlayWithBot(std::vector<std::string>& script, int& chainsSent) {
    // Only one scene may be alive at a time: the play controller is reached through the live one.
    engine::TemporaryFolder folder;
    GameMasterSession game(folder.Path(), StageTable());
    std::string error;
    EXPECT_TRUE(game.Start(kStage, kSeed, error)) << error;
    std::ostringstream out;
    std::ostringstream err;
    ChainBot bot(out);
    std::istream in(&bot);
    HeadlessRunner runner(game, out, err, RunSettings{kStage, kSeed, std::nullopt});
    EXPECT_EQ(runner.RunInteractive(in), kExitOk) << err.str();
    script = bot.script;
    chainsSent = bot.chainsSent;
    return out.str();
}

TEST_F(StageRun, TwentyChainsPickedFromDumpsScoreAndReplayIdentically) {
    std::vector<std::string> script;
    int chainsSent = 0;
    const std::string trace = PlayWithBot(script, chainsSent);
    ASSERT_EQ(chainsSent, kChains) << "no chain found in: " << Lines(trace).back().substr(0, 400);

    // Every chain sent was resolved as sent, and the score is theirs alone.
    std::vector<std::vector<int>> sent;
    for (const std::string& line : script) {
        if (line.rfind("chain", 0) != 0) continue;
        std::istringstream words(line.substr(5));
        std::vector<int> nums;
        for (int n = 0; words >> n;) nums.push_back(n);
        sent.push_back(nums);
    }
    std::vector<std::vector<int>> resolved;
    int chainScore = 0;
    size_t longest = 0;
    Json final;
    for (const std::string& line : Lines(trace)) {
        const Json event = Json::parse(line);
        if (event["event"] == "chain") {
            resolved.push_back(event["balls"].get<std::vector<int>>());
            chainScore += event["score"].get<int>();
            longest = std::max(longest, resolved.back().size());
            EXPECT_TRUE(event["bomb"].is_null()) << line;  // five balls at most
            EXPECT_TRUE(event["grade"].is_null()) << line;
        }
        EXPECT_NE(event["event"], "bomb") << line;
        if (event["event"] == "final") final = event;
    }
    EXPECT_EQ(resolved, sent);
    ASSERT_FALSE(final.is_null());
    EXPECT_EQ(final["score"].get<int>(), chainScore);
    EXPECT_EQ(final["maxLinkCount"].get<size_t>(), longest);
    EXPECT_EQ(final["balls"]["Bomb"].get<int>(), 0);
    int onField = 0;
    for (const auto& [kind, count] : final["balls"].items()) onField += count.get<int>();
    EXPECT_EQ(onField, 49);  // every burst ball was replaced

    // The same seed and script, played again twice from a file, give the same bytes.
    const std::string again = Replay(script);
    EXPECT_EQ(again, trace);
    EXPECT_EQ(Replay(script), again);
}

TEST_F(StageRun, ADifferentSeedDealsADifferentField) {
    const std::vector<std::string> script{"wait 4", "dump"};
    const std::string a = Replay(script);
    engine::TemporaryFolder folder;
    GameMasterSession game(folder.Path(), StageTable());
    std::string error;
    ASSERT_TRUE(game.Start(kStage, kSeed + 1, error)) << error;
    std::istringstream in("wait 4\ndump\n");
    std::ostringstream out;
    std::ostringstream err;
    HeadlessRunner(game, out, err, RunSettings{kStage, kSeed, std::nullopt}).RunInteractive(in);
    EXPECT_NE(Lines(a).front(), Lines(out.str()).front());
}

TEST_F(StageRun, ABombLeftByALongChainIsSetOffByItsSpawnNumber) {
    // Find a chain long enough to leave a bomb, then touch the bomb.
    engine::TemporaryFolder folder;
    GameMasterSession game(folder.Path(), StageTable());
    std::string error;
    ASSERT_TRUE(game.Start(kBombStage, kSeed, error)) << error;
    std::ostringstream out;
    std::ostringstream err;
    HeadlessRunner runner(game, out, err, RunSettings{kBombStage, kSeed, std::nullopt});
    std::istringstream opening("wait 4\ndump\n");
    ASSERT_EQ(runner.RunInteractive(opening), kExitOk);
    std::vector<int> chain;
    for (size_t tries = 0; chain.size() < 6 && tries < 10; ++tries) {
        const std::vector<std::string> lines = Lines(out.str());
        const std::string& dump = lines[lines.size() - 2];
        chain = testing::ChainFinder(dump).Longest(12);
        ASSERT_GE(chain.size(), 3u);
        std::string command = "chain";
        for (const int num : chain) command += " " + std::to_string(num);
        std::istringstream next(command + "\nwait 1.5\ndump\n");
        ASSERT_EQ(runner.RunInteractive(next), kExitOk) << err.str();
    }
    ASSERT_GE(chain.size(), 6u) << "no chain of six in ten turns";
    const std::vector<std::string> lines = Lines(out.str());
    const Json dump = Json::parse(lines[lines.size() - 2]);
    int bomb = -1;
    for (const Json& ball : dump["balls"]) {
        if (ball["kind"] == "Bomb") bomb = ball["num"].get<int>();
    }
    ASSERT_GE(bomb, 0) << dump.dump();
    const size_t before = lines.size();
    std::istringstream touch("bomb " + std::to_string(bomb) + "\nwait 2\n");
    ASSERT_EQ(runner.RunInteractive(touch), kExitOk) << err.str();
    const std::vector<std::string> after = Lines(out.str());
    ASSERT_GT(after.size(), before);
    // Hits on the stage's obstacles are reported as the blast deals them, before its own line.
    size_t line = before;
    while (line + 1 < after.size() && Json::parse(after[line])["event"] != "bomb") ++line;
    const Json blast = Json::parse(after[line]);
    EXPECT_EQ(blast["event"], "bomb");
    EXPECT_EQ(blast["ball"].get<int>(), bomb);
    EXPECT_FALSE(blast["hit"].empty());
    EXPECT_EQ(Json::parse(after.back())["balls"]["Bomb"].get<int>(), 0);
}

// Items by name: a use is traced with its ball, effect and the stock left; with none left the
// press opens the refill (play waits, the ball is left alone) until its close button is pressed.
TEST_F(StageRun, ItemsAreUsedByNameAndAnEmptyOneOpensItsRefill) {
    engine::TemporaryFolder folder;
    GameMasterSession game(folder.Path(), StageTable());
    std::string error;
    ASSERT_TRUE(game.Start(kStage, kSeed, error)) << error;
    game.SetItemStock(1);
    std::ostringstream out;
    std::ostringstream err;
    HeadlessRunner runner(game, out, err, RunSettings{kStage, kSeed, std::nullopt});
    // Each piece of script ends with the final line, as any run does.
    const auto run = [&](const std::string& text) {
        const size_t before = Lines(out.str()).size();
        std::istringstream in(text);
        EXPECT_EQ(runner.RunInteractive(in), kExitOk) << err.str();
        std::vector<Json> events;
        const std::vector<std::string> lines = Lines(out.str());
        for (size_t i = before; i < lines.size(); ++i) events.push_back(Json::parse(lines[i]));
        return events;
    };
    const auto dumpOf = [](const std::vector<Json>& events) {
        for (const Json& event : events) {
            if (event["event"] == "dump") return event;
        }
        return Json();
    };
    std::vector<int> bare;
    const Json opening = dumpOf(run("wait 4\ndump\n"));
    for (const Json& ball : opening["balls"]) {
        if (ball["hp"] == 0 && !ball["colour"].is_null() && ball["kind"] == ball["colour"]) bare.push_back(ball["num"]);
    }
    ASSERT_GE(bare.size(), 2u);

    std::vector<Json> events = run("item Hammer " + std::to_string(bare[0]) + "\nwait 1\n");
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0]["action"], "armed");
    EXPECT_EQ(events[1]["action"], "used");
    EXPECT_EQ(events[1]["ball"], bare[0]);
    EXPECT_EQ(events[1]["effect"], "break");
    EXPECT_EQ(events[1]["broken"], Json::array({bare[0]}));
    EXPECT_EQ(events[1]["stock"], 0);

    events = run("item Hammer " + std::to_string(bare[1]) + "\nwait 1\ndump\n");
    EXPECT_EQ(events.front()["action"], "refill");
    EXPECT_FALSE(game.State().playable) << "play waits while the refill is offered";
    bool stillThere = false;
    const Json after = dumpOf(events);
    for (const Json& ball : after["balls"]) stillThere = stillThere || ball["num"] == bare[1];
    EXPECT_TRUE(stillThere) << "the ball was touched though nothing was armed";
    run("press buttonItemAddClose\nwait 0.5\n");
    EXPECT_TRUE(game.State().playable) << "closing the refill hands play back";
    EXPECT_EQ(game.ArmedItem(), DataMaster::ItemType::End);
}

}  // namespace
}  // namespace berrova::headless

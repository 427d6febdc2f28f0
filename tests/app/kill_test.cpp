// The berrova program killed with SIGKILL at random moments of bot runs, over and over on one
// profile: after every kill the store passes SQLite's full integrity check, nothing is moved
// aside as damaged, and no value committed before the kill went back.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace berrova {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The kills take about this long in all; the test also stops after kRounds.
constexpr auto kBudget = std::chrono::seconds(30);
constexpr int kRounds = 400;

// Stored integers by key, read straight from the file.
using Values = std::map<std::string, long long>;

// Opens the file as it was left (the next start of the game would do the same), runs the
// integrity check and reads every integer. False with a reason when the file is damaged.
bool ReadStore(const fs::path& file, Values& values, std::string& why) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        why = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    std::string verdict;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) verdict += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    bool ok = verdict == "ok";
    if (!ok) why = "integrity check: " + verdict + " " + sqlite3_errmsg(db);
    values.clear();
    if (ok && sqlite3_prepare_v2(db, "SELECT key, int_value FROM preferences WHERE kind = 1", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            values[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int64(stmt, 1);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return ok;
}

// Values that only grow while a bot plays: stars per stage, gold (the bot never spends it), the
// gift-box gauge (it never opens a box) and the burst total.
bool OnlyGrows(const std::string& key) {
    return (key.rfind("Stage_", 0) == 0 && key.size() > 5 && key.compare(key.size() - 5, 5, "_Star") == 0) ||
           key == "Gold" || key == "StarReward" || key == "TotalRescueStar";
}

// Starts a greedy bot run of `stage` on the profile in `dataDir`, its output thrown away.
pid_t StartBotRun(const fs::path& dataDir, int stage, int seed) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    std::string program = BERROVA_PROGRAM;
    std::vector<std::string> args{program, "--headless", "--stage", std::to_string(stage), "--bot", "greedy",
                                  "--seed", std::to_string(seed), "--data-dir", dataDir.string()};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

class KillTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("berrova-kill-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(KillTest, BotRunsKilledAtRandomMomentsLoseNoCommittedValue) {
    const fs::path store = dir / "profile.sqlite";
    std::mt19937 random(20240501);
    // Most runs last a tenth to a fifth of a second: kills land from the store's opening to the
    // stage's result, and now and then a run ends before its kill comes.
    std::uniform_int_distribution<int> delayMs(0, 200);
    // One run played to its end first, so the profile holds progress that no later kill may take
    // back, however slow the machine is (under load few killed runs get as far as a result).
    {
        const pid_t pid = StartBotRun(dir, 1, 0);
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Values committed;
    std::string firstWhy;
    ASSERT_TRUE(ReadStore(store, committed, firstWhy)) << firstWhy;
    ASSERT_GE(committed["Stage_1_Star"], 1) << "the unkilled run of stage 1 won no star";
    int kills = 0;
    int finished = 0;
    const auto started = Clock::now();
    for (int round = 0; round < kRounds && Clock::now() - started < kBudget; ++round) {
        const int stage = 1 + round % 40;
        const pid_t pid = StartBotRun(dir, stage, round);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFSIGNALED(status)) {
            ++kills;
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "stage " << stage;
            ++finished;
        }
        if (!fs::exists(store)) continue;  // killed before the store was made

        Values now;
        std::string why;
        ASSERT_TRUE(ReadStore(store, now, why)) << "round " << round << ": " << why;
        for (const auto& [key, value] : committed) {
            const auto it = now.find(key);
            ASSERT_NE(it, now.end()) << "round " << round << ": " << key << " is gone";
            if (OnlyGrows(key)) {
                EXPECT_GE(it->second, value) << "round " << round << ": " << key << " went back";
            }
        }
        committed = now;
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    }
    // The kills must have hit runs at work, and the first run's progress must still be there.
    EXPECT_GE(kills, 20);
    EXPECT_GE(committed["Stage_1_Star"], 1);
    std::printf("%d runs killed, %d ended before their kill, %zu values kept\n", kills, finished, committed.size());
}

}  // namespace
}  // namespace berrova

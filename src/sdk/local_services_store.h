#pragma once
// What the desktop's game services keep on this machine, in a SQLite file of their own beside the
// profile: the local account's player name, each leaderboard's best score per player and the
// achievements unlocked. A damaged file is moved aside ("<file>.damaged") and a fresh one begun;
// a file that cannot be opened now (busy in another window, unreadable) is left as it is, and the
// store is kept in memory for the run.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace berrova::sdk {

struct LeaderboardRow {
    int rank = 0;  // 1 for the best
    std::string player;
    int64_t score = 0;
};

class LocalServicesStore {
public:
    explicit LocalServicesStore(const std::filesystem::path& file);
    ~LocalServicesStore();
    LocalServicesStore(const LocalServicesStore&) = delete;
    LocalServicesStore& operator=(const LocalServicesStore&) = delete;

    std::optional<std::string> PlayerName() const;
    bool SetPlayerName(const std::string& name);

    // Keeps the player's best score on the board.
    bool PostScore(const std::string& board, const std::string& player, int64_t score, int64_t utcSeconds);
    // The board best first (equal scores: the earlier first).
    std::vector<LeaderboardRow> Board(const std::string& board) const;

    // Unlocks at 100 %; an achievement keeps the time it was first unlocked.
    bool ReportProgress(const std::string& achievement, double percent, int64_t utcSeconds);
    // Unlocked achievements and when (UTC seconds).
    std::map<std::string, int64_t> Unlocked() const;

private:
    enum class OpenResult { Open, Damaged, Failed };
    OpenResult Open(const std::string& path);
    void Close();
    bool Execute(const char* sql) const;

    sqlite3* db_ = nullptr;
};

}  // namespace berrova::sdk

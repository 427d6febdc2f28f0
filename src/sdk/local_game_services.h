#pragma once
// The desktop's game services: a local account (the first sign-in asks the player for a name,
// later ones use it), leaderboards and achievements kept in a SQLite file beside the profile
// (sdk/local_services_store.h), saved games as files in a cloud folder (sdk/cloud_slot.h), and
// screens the game draws for the boards, the achievements and the name question. Answers come a
// short while after each request, through the sequencer, as a network's would.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sequence.h"
#include "sdk/game_services.h"
#include "sdk/local_services_store.h"

namespace berrova::sdk {

struct LeaderboardView {
    std::string id;
    std::vector<LeaderboardRow> top;  // the best entries
    // The signed-in player's entry; rank 0 while the player has no score on the board.
    std::optional<LeaderboardRow> player;
};

struct AchievementView {
    std::string id;
    bool unlocked = false;
};

// The screens of the local services, drawn by the game.
class LocalServicesScreens {
public:
    virtual ~LocalServicesScreens() = default;
    // Asks for the player's name; `done` hears the name, or nothing when the player cancelled.
    virtual void AskPlayerName(std::function<void(std::optional<std::string> name)> done) = 0;
    virtual void ShowLeaderboards(const std::vector<LeaderboardView>& boards) = 0;
    virtual void ShowAchievements(const std::vector<AchievementView>& achievements) = 0;
};

struct LocalServicesConfig {
    std::filesystem::path storeFile;    // the account, boards and achievements
    std::filesystem::path cloudFolder;  // the saved games
    double answerSeconds = 0.4;         // real seconds until an answer
    int boardRows = 10;                 // entries a board shows
    // The catalogue the screens list (the boards and achievements the game uses).
    std::vector<std::string> leaderboards;
    std::vector<std::string> achievements;
    // The time for a commit, UTC seconds; the system clock when unset (tests set their own).
    std::function<int64_t()> utcNow;
};

class LocalGameServices final : public GameServices, public engine::SequenceOwner {
public:
    static constexpr std::size_t kMaxNameLength = 20;

    LocalGameServices(engine::Sequencer& sequencer, LocalServicesConfig config);

    void SetScreens(LocalServicesScreens* screens) { screens_ = screens; }

    void Activate() override { active_ = true; }
    bool IsSignedIn() const override { return signedIn_; }
    void Authenticate(std::function<void(bool isSuccess)> done) override;
    void ReportScore(const std::string& leaderboardId, int64_t score, std::function<void(bool)> done) override;
    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) override;
    void ShowLeaderboardsUI() override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;
    void ShowAchievementsUI() override;
    void OpenSavedGame(const std::string& name, std::function<void(bool isSuccess)> done) override;
    void CommitSavedGame(const std::string& name, const std::string& description, const std::string& data,
                         std::function<void(bool isSuccess, int64_t modifiedUtcSeconds)> done) override;
    void ReadSavedGame(const std::string& name,
                       std::function<void(bool isSuccess, const std::string& data)> done) override;

    // The name kept for the local account, if one was given.
    std::optional<std::string> PlayerName() const { return store_.PlayerName(); }
    LeaderboardView Leaderboard(const std::string& leaderboardId) const;
    std::vector<AchievementView> Achievements() const;

    // A name as the account keeps it: trimmed, at most kMaxNameLength characters, no control
    // characters; nothing when none is left.
    static std::optional<std::string> CleanName(const std::string& typed);

private:
    void Answer(std::function<void()> answer);
    engine::Sequence PlayAnswer(std::function<void()> answer);
    int64_t Now() const;

    LocalServicesConfig config_;
    LocalServicesStore store_;
    LocalServicesScreens* screens_ = nullptr;
    bool active_ = false;
    bool signedIn_ = false;
};

}  // namespace berrova::sdk

#pragma once
// Game services: signing the player in, the cloud saved game "autosave", eight leaderboards and
// sixteen achievements, over the outside service (sdk/game_services.h). Sign-in never starts on
// its own: it starts when the player asks for something that needs it, which then continues
// after a successful sign-in (the call index). Scores and achievements are reported only while
// signed in; nothing is queued. While a sign-in runs, every show, save and load is dropped.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "definitions/data_master.h"
#include "profile/achievements.h"

namespace berrova::sdk {
class GameServices;
}

namespace berrova {

class PlayerInfoManager;

// The identifiers of the game services account: configuration, never rules.
struct GameServicesIds {
    std::string leaderboardStage;
    // By RankGameType TurnScore ... TimeDrop.
    std::array<std::string, 7> leaderboardRank;
    // achievement[n - 1] is achievement n.
    std::array<std::string, achievements::kCount> achievement;

    // The catalogue's names (leaderboard_stage_rank, achievement_collect_fruits_100 ...).
    static GameServicesIds Catalogue();
};

// What a sign-in continues with that lies above the profile: the lobby's cloud questions.
class GameServicesContinuations {
public:
    virtual ~GameServicesContinuations() = default;
    virtual void OpenSaveQuestion() {}
    virtual void OpenLoadQuestion() {}
};

class GameServicesManager {
public:
    using RankGameType = DataMaster::RankGameType;
    using WaitListener = std::function<void()>;
    using SaveListener =
        std::function<void(const std::string& day, const std::string& time, bool isSuccess, bool isAutoSave)>;
    using LoadListener = std::function<void(const std::string& data, bool isSuccess)>;
    using LoginListener = std::function<void(bool isSuccess)>;

    // Call indexes of the sign-in's continuation.
    static constexpr int kShowLeaderBoard = 1;
    static constexpr int kShowLeaderBoardStage = 2;
    static constexpr int kShowAchievements = 5;
    static constexpr int kOpenSaveQuestion = 15;
    static constexpr int kOpenLoadQuestion = 16;
    // The index of each ranked mode's board, by RankGameType.
    static constexpr std::array<int, 7> kShowRankBoard = {6, 7, 8, 9, 10, 13, 14};
    static constexpr const char* kSavedGameName = "autosave";

    // `services` may be null (no game services: nobody signs in); it must outlive the manager.
    GameServicesManager(sdk::GameServices* services, GameServicesIds ids);
    GameServicesManager(const GameServicesManager&) = delete;
    GameServicesManager& operator=(const GameServicesManager&) = delete;
    ~GameServicesManager();

    // The live instance of the current scene, or null.
    static GameServicesManager* getInstance();

    void SetContinuations(GameServicesContinuations* continuations);

    // Whether there are game services at all (else nobody can sign in).
    bool HasServices() const { return services_ != nullptr; }
    bool Authenticated() const;
    bool IsAuthenticating() const { return isAuthenticating; }

    void LoginGameServices(int callIndex);
    void LoginEventConnect(LoginListener loginEvent);

    void ShowLeaderBoard();
    void ShowLeaderBoardStage();
    void ShowAchievements();
    void ShowLeaderBoardRank(RankGameType type);
    void ShowLeaderBoardRankTurnScore() { ShowLeaderBoardRank(RankGameType::TurnScore); }
    void ShowLeaderBoardRankTurnLink() { ShowLeaderBoardRank(RankGameType::TurnLink); }
    void ShowLeaderBoardRankTimeScore() { ShowLeaderBoardRank(RankGameType::TimeScore); }
    void ShowLeaderBoardRankTimeLink() { ShowLeaderBoardRank(RankGameType::TimeLink); }
    void ShowLeaderBoardRankCombo() { ShowLeaderBoardRank(RankGameType::Combo); }
    void ShowLeaderBoardRankTurnDrop() { ShowLeaderBoardRank(RankGameType::TurnDrop); }
    void ShowLeaderBoardRankTimeDrop() { ShowLeaderBoardRank(RankGameType::TimeDrop); }

    void AddScoreToLeaderBoardStage(int64_t score);
    void AddScoreToLeaderBoardRank(RankGameType type, int64_t score);
    // Achievement `num` (1-16) at 100 %; other numbers do nothing.
    void OnUnlockAchievement(int num);

    // Writes `data` to the saved game; the wait listener hears at once, the save listener when
    // it is written (the commit's day and time in local time) or failed.
    void BackgroundSaveState(const std::string& data, SaveListener handler, WaitListener waitEvent);
    // Reads the saved game; the load listener hears its text (empty when never written).
    void BackgroundLoadState(LoadListener handler, WaitListener waitEvent);

    // The commit's time as the save listener shows it: UTC seconds moved to local time by the
    // current difference between local time and UTC, as "yyyy-MM-dd" and "HH:mm".
    static std::pair<std::string, std::string> LocalDayAndTime(int64_t utcSeconds, int64_t localOffsetSeconds);
    // The current difference between local time and UTC, in seconds; a test sets its own.
    void SetLocalOffset(std::function<int64_t()> offset) { localOffset_ = std::move(offset); }

private:
    bool IsReady() const;  // signed in and not signing in
    // A screen shows when signed in; signed out, a sign-in starts that continues with it.
    bool IsShowable(int callIndex);
    void Continue(int callIndex);
    // The ranked results this device kept before the player signed in go onto their boards
    // (each board keeps a player's best).
    void CarryOverLocalBoards();
    void Report(const std::string& board, int64_t score);
    const std::string& RankBoard(RankGameType type) const;
    int64_t LocalOffset() const;

    sdk::GameServices* services_;
    GameServicesIds ids_;
    GameServicesContinuations absentContinuations_;
    GameServicesContinuations* continuations_ = &absentContinuations_;
    std::function<int64_t()> localOffset_;
    // Set while the manager lives; the services' late answers check it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    bool isAuthenticating = false;
    std::string saveData;
    WaitListener wait = [] {};
    SaveListener save = [](const std::string&, const std::string&, bool, bool) {};
    LoadListener load = [](const std::string&, bool) {};
    LoginListener loginSucces = [](bool) {};
};

}  // namespace berrova

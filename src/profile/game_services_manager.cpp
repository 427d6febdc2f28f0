/*
 * Runs sign-in, screens, score reports and the saved game as calls on one service whose answers
 * arrive through callbacks. A screen request goes through IsShowable, which either lets it through
 * or hands its call index to LoginGameServices; after a successful sign-in Continue maps that
 * index back to the same request. Scores pass through Report, which drops them unless IsReady. The
 * flag isAuthenticating gates all these paths, and callbacks that use the manager first check
 * their own copy of alive_.
 */
#include "profile/game_services_manager.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/scene.h"
#include "profile/local_leaderboards.h"
#include "profile/player_info_manager.h"
#include "sdk/game_services.h"

namespace berrova {
namespace {

constexpr const char* kDescription = "autosave";

// The difference between local time and UTC now, in seconds.
int64_t SystemLocalOffset() {
    // Both conversions start from the same instant, so the difference holds nothing but the zone:
    // nine hours ahead of UTC gives 32400, five hours behind gives -18000.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    std::tm utc{};
    localtime_r(&now, &local);
    gmtime_r(&now, &utc);
    // Read both broken-down times as if they were UTC: their difference is the offset.
    return static_cast<int64_t>(timegm(&local) - timegm(&utc));
}

}  // namespace

GameServicesIds GameServicesIds::Catalogue() {
    GameServicesIds ids;
    ids.leaderboardStage = "leaderboard_stage_rank";
    ids.leaderboardRank = {"leaderboard_move_score_rank", "leaderboard_move_link_rank", "leaderboard_time_score_rank",
                           "leaderboard_time_link_rank",  "leaderboard_combo_rank",     "leaderboard_move_drop_rank",
                           "leaderboard_time_drop_rank"};
    // One counter runs through both loops, so stage achievements are numbered right after the
    // fruit ones. Together the two milestone tables may hold at most kCount entries, because the
    // array index is not checked.
    std::size_t n = 0;
    for (const int count : achievements::kFruitMilestones) {
        ids.achievement[n++] = fmt::format("achievement_collect_fruits_{}", count);
    }
    for (const int stage : achievements::kStageMilestones) {
        ids.achievement[n++] = fmt::format("achievement_{}_stage_clear", stage);
    }
    return ids;
}

GameServicesManager::GameServicesManager(sdk::GameServices* services, GameServicesIds ids)
    : services_(services), ids_(std::move(ids)) {}

// Callbacks still held by the service share this flag, so it outlives the manager and tells them
// to return before they touch a member.
GameServicesManager::~GameServicesManager() { *alive_ = false; }

GameServicesManager* GameServicesManager::getInstance() { return engine::FindInCurrentScene<GameServicesManager>(); }

void GameServicesManager::SetContinuations(GameServicesContinuations* continuations) {
    // Null puts the do-nothing object back, which lets Continue call through the pointer
    // unchecked. The object passed in is not owned and must live until it is replaced.
    continuations_ = continuations != nullptr ? continuations : &absentContinuations_;
}

bool GameServicesManager::Authenticated() const { return services_ != nullptr && services_->IsSignedIn(); }

bool GameServicesManager::IsReady() const { return Authenticated() && !isAuthenticating; }

int64_t GameServicesManager::LocalOffset() const { return localOffset_ ? localOffset_() : SystemLocalOffset(); }

// --- Sign-in ---

void GameServicesManager::LoginEventConnect(LoginListener loginEvent) {
    // An empty listener leaves the previous one in place, because calling an empty std::function
    // throws.
    if (loginEvent) loginSucces = std::move(loginEvent);
}

void GameServicesManager::LoginGameServices(int callIndex) {
    if (Authenticated() || isAuthenticating) {
        engine::Log().warn("Ignoring repeated call to Authenticate().");
        return;
    }
    if (services_ == nullptr) {
        loginSucces(false);
        return;
    }
    services_->Activate();
    // Set before the call, so that an answer arriving inside Authenticate itself still finds the
    // flag up and clears it.
    isAuthenticating = true;
    services_->Authenticate([this, alive = alive_, callIndex](bool isSuccess) {
        if (!*alive) return;
        // Cleared before anything else: Report and IsShowable both refuse while it is set, so the
        // carried-over scores and the continued screen would be dropped.
        isAuthenticating = false;
        loginSucces(isSuccess);
        if (!isSuccess) return;
        CarryOverLocalBoards();
        Continue(callIndex);
    });
}

void GameServicesManager::CarryOverLocalBoards() {
    const engine::Scene* scene = engine::Scene::Current();
    engine::Preferences* prefs = scene != nullptr ? scene->GetPreferences() : nullptr;
    if (prefs == nullptr) return;
    for (std::size_t mode = 0; mode < ids_.leaderboardRank.size(); ++mode) {
        const auto type = static_cast<RankGameType>(mode);
        const std::vector<int64_t> board = LocalLeaderboards(*prefs).Board(type);
        // One score per mode is sent, the first entry of the local board; an empty board sends
        // nothing.
        if (!board.empty()) AddScoreToLeaderBoardRank(type, board.front());
    }
}

void GameServicesManager::Continue(int callIndex) {
    switch (callIndex) {
        case kShowLeaderBoard: ShowLeaderBoard(); return;
        case kShowLeaderBoardStage: ShowLeaderBoardStage(); return;
        case kShowAchievements: ShowAchievements(); return;
        case kOpenSaveQuestion: continuations_->OpenSaveQuestion(); return;
        case kOpenLoadQuestion: continuations_->OpenLoadQuestion(); return;
        default: break;
    }
    // A ranked index is found by its place in the table: 13 stands at place 5, so the mode is the
    // RankGameType of value 5. An index found nowhere, such as the 0 that save and load pass,
    // continues with nothing.
    for (std::size_t mode = 0; mode < kShowRankBoard.size(); ++mode) {
        if (kShowRankBoard[mode] != callIndex) continue;
        const auto type = static_cast<RankGameType>(mode);
        if (const PlayerInfoManager* profile = PlayerInfoManager::getInstance()) {
            // The profile's record is reported before the board opens, so the request to show it
            // follows the newest score.
            AddScoreToLeaderBoardRank(type, profile->RankRecord(type));
        }
        ShowLeaderBoardRank(type);
    }
}

// --- Screens ---

bool GameServicesManager::IsShowable(int callIndex) {
    // A true result also means services_ is not null, since Authenticated checks that; the callers
    // rely on it when they use the pointer directly.
    if (isAuthenticating) return false;
    if (Authenticated()) return true;
    LoginGameServices(callIndex);
    return false;
}

void GameServicesManager::ShowLeaderBoard() {
    if (IsShowable(kShowLeaderBoard)) services_->ShowLeaderboardsUI();
}

void GameServicesManager::ShowLeaderBoardStage() {
    if (IsShowable(kShowLeaderBoardStage)) services_->ShowLeaderboardUI(ids_.leaderboardStage);
}

void GameServicesManager::ShowAchievements() {
    if (IsShowable(kShowAchievements)) services_->ShowAchievementsUI();
}

const std::string& GameServicesManager::RankBoard(RankGameType type) const {
    // The function returns a reference, so the empty name needs static storage. Report ignores an
    // empty name, which makes an out-of-range mode harmless there.
    static const std::string none;
    const auto mode = static_cast<std::size_t>(type);
    return mode < ids_.leaderboardRank.size() ? ids_.leaderboardRank[mode] : none;
}

void GameServicesManager::ShowLeaderBoardRank(RankGameType type) {
    const auto mode = static_cast<std::size_t>(type);
    if (mode < kShowRankBoard.size() && IsShowable(kShowRankBoard[mode])) services_->ShowLeaderboardUI(RankBoard(type));
}

// --- Reports ---

void GameServicesManager::Report(const std::string& board, int64_t score) {
    if (!IsReady() || board.empty()) return;
    services_->ReportScore(board, score, [](bool) {});
}

void GameServicesManager::AddScoreToLeaderBoardStage(int64_t score) { Report(ids_.leaderboardStage, score); }

void GameServicesManager::AddScoreToLeaderBoardRank(RankGameType type, int64_t score) {
    Report(RankBoard(type), score);
}

void GameServicesManager::OnUnlockAchievement(int num) {
    // Achievement numbers start at 1 and array places at 0, so 1 reads place 0 and kCount reads
    // the last one.
    if (num < 1 || num > achievements::kCount || !IsReady()) return;
    services_->ReportProgress(ids_.achievement[static_cast<std::size_t>(num - 1)], 100.0, [](bool) {});
}

// --- The saved game ---

std::pair<std::string, std::string> GameServicesManager::LocalDayAndTime(int64_t utcSeconds,
                                                                         int64_t localOffsetSeconds) {
    // The offset is already added here, so gmtime_r must do the split; localtime_r would shift the
    // time twice. With 0 seconds and an offset of 32400 the result is "1970-01-01" and "09:00".
    const std::time_t local = static_cast<std::time_t>(utcSeconds + localOffsetSeconds);
    std::tm t{};
    gmtime_r(&local, &t);
    return {fmt::format("{:04}-{:02}-{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday),
            fmt::format("{:02}:{:02}", t.tm_hour, t.tm_min)};
}

void GameServicesManager::BackgroundSaveState(const std::string& data, SaveListener handler, WaitListener waitEvent) {
    if (isAuthenticating) return;
    if (!Authenticated()) {
        // Signed out, the request ends here: its data and listeners are not kept, and index 0
        // makes the sign-in continue with nothing.
        LoginGameServices(0);
        return;
    }
    if (handler) save = std::move(handler);
    if (waitEvent) wait = std::move(waitEvent);
    // Kept in a member because the commit happens later, inside the open callback, when the
    // caller's string may be gone.
    saveData = data;
    services_->OpenSavedGame(kSavedGameName, [this, alive = alive_](bool isOpened) {
        if (!*alive) return;
        // The sign-in state is checked again because it may have changed while the open was under
        // way. A failure reaches the listener with empty day and time.
        if (!isOpened || !IsReady()) {
            save({}, {}, false, false);
            return;
        }
        services_->CommitSavedGame(kSavedGameName, kDescription, saveData,
                                   [this, alive](bool isCommitted, int64_t modifiedUtcSeconds) {
                                       if (!*alive) return;
                                       if (!isCommitted) {
                                           save({}, {}, false, false);
                                           return;
                                       }
                                       const auto [day, time] = LocalDayAndTime(modifiedUtcSeconds, LocalOffset());
                                       save(day, time, true, false);
                                   });
    });
    wait();
}

void GameServicesManager::BackgroundLoadState(LoadListener handler, WaitListener waitEvent) {
    if (isAuthenticating) return;
    if (!Authenticated()) {
        LoginGameServices(0);
        return;
    }
    if (handler) load = std::move(handler);
    if (waitEvent) wait = std::move(waitEvent);
    services_->OpenSavedGame(kSavedGameName, [this, alive = alive_](bool isOpened) {
        if (!*alive) return;
        if (!isOpened) {
            load({}, false);
            return;
        }
        // The saved game has to be open before it is read, so the read is started from the open's
        // answer.
        services_->ReadSavedGame(kSavedGameName, [this, alive](bool isRead, const std::string& data) {
            if (*alive) load(data, isRead);
        });
    });
    wait();
}

}  // namespace berrova

/*
 * Carries out each game-service request at once against the local store or the cloud folder, then
 * reports the result later through Answer, which waits config_.answerSeconds before calling back.
 * Authenticate has to succeed first, as it sets signedIn_; score, progress and saved-game requests
 * made without it are still answered, but as failed. The screen methods build their views straight
 * from the store and hand them to screens_, and do nothing when signed out or without screens.
 */
#include "sdk/local_game_services.h"

#include "sdk/cloud_slot.h"

#include <chrono>
#include <utility>

namespace berrova::sdk {

LocalGameServices::LocalGameServices(engine::Sequencer& sequencer, LocalServicesConfig config)
    : engine::SequenceOwner(sequencer), config_(std::move(config)), store_(config_.storeFile) {}

int64_t LocalGameServices::Now() const {
    if (config_.utcNow) return config_.utcNow();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The callback is taken by value so that the coroutine keeps its own copy across the wait; a
// reference could outlive the caller's object.
engine::Sequence LocalGameServices::PlayAnswer(std::function<void()> answer) {
    co_await engine::WaitReal(config_.answerSeconds);
    answer();
}

void LocalGameServices::Answer(std::function<void()> answer) { StartSequence(PlayAnswer(std::move(answer))); }

std::optional<std::string> LocalGameServices::CleanName(const std::string& typed) {
    std::string name;
    for (const char c : typed) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would compare as
        // negative and be dropped with the control characters.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) name += c;
    }
    // Tabs and line breaks are already gone, so only spaces need trimming. A name of nothing but
    // spaces has no first position and is refused.
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    // Cut at a character boundary of the UTF-8 text.
    std::size_t end = 0;
    std::size_t characters = 0;
    // Each turn takes one lead byte and then its continuation bytes (10xxxxxx), so no character is
    // split: C3 A9 moves end by 2 but characters by 1.
    while (end < name.size() && characters < kMaxNameLength) {
        ++end;
        while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
        ++characters;
    }
    return name.substr(0, end);
}

void LocalGameServices::Authenticate(std::function<void(bool isSuccess)> done) {
    // signedIn_ changes at once while done waits for the answer delay, so IsSignedIn() can be true
    // before the callback runs.
    auto finish = [this, done = std::move(done)](bool isSuccess) {
        signedIn_ = isSuccess;
        Answer([done, isSuccess] {
            if (done) done(isSuccess);
        });
    };
    if (store_.PlayerName()) {
        finish(true);
        return;
    }
    if (screens_ == nullptr) {
        finish(false);
        return;
    }
    screens_->AskPlayerName([this, finish](std::optional<std::string> typed) {
        const std::optional<std::string> name = typed ? CleanName(*typed) : std::nullopt;
        // A cancelled question and a name that cleans to nothing both fail without touching the
        // store; success needs the name to be saved.
        finish(name && store_.SetPlayerName(*name));
    });
}

void LocalGameServices::ReportScore(const std::string& leaderboardId, int64_t score, std::function<void(bool)> done) {
    const std::optional<std::string> player = store_.PlayerName();
    // Signed out or nameless, nothing is written. A score below the player's best still counts as
    // ok, since the store accepts it and keeps the better one.
    const bool ok = signedIn_ && player && store_.PostScore(leaderboardId, *player, score, Now());
    Answer([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double percent,
                                       std::function<void(bool)> done) {
    const bool ok = signedIn_ && store_.ReportProgress(achievementId, percent, Now());
    Answer([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

LeaderboardView LocalGameServices::Leaderboard(const std::string& leaderboardId) const {
    LeaderboardView view;
    view.id = leaderboardId;
    const std::optional<std::string> player = store_.PlayerName();
    for (const LeaderboardRow& row : store_.Board(leaderboardId)) {
        // The loop goes on past boardRows entries to find a player further down: with 10 rows
        // shown, rank 14 appears in view.player but not in view.top.
        if (static_cast<int>(view.top.size()) < config_.boardRows) view.top.push_back(row);
        if (player && row.player == *player) view.player = row;
    }
    // Not on the board yet: the player's row shows with no rank and no score.
    if (!view.player && player) view.player = LeaderboardRow{0, *player, 0};
    return view;
}

std::vector<AchievementView> LocalGameServices::Achievements() const {
    const std::map<std::string, int64_t> unlocked = store_.Unlocked();
    std::vector<AchievementView> views;
    for (const std::string& id : config_.achievements) views.push_back({id, unlocked.count(id) > 0});
    return views;
}

void LocalGameServices::ShowLeaderboardsUI() {
    if (!signedIn_ || screens_ == nullptr) return;
    std::vector<LeaderboardView> boards;
    for (const std::string& id : config_.leaderboards) boards.push_back(Leaderboard(id));
    screens_->ShowLeaderboards(boards);
}

void LocalGameServices::ShowLeaderboardUI(const std::string& leaderboardId) {
    if (!signedIn_ || screens_ == nullptr) return;
    screens_->ShowLeaderboards({Leaderboard(leaderboardId)});
}

void LocalGameServices::ShowAchievementsUI() {
    if (!signedIn_ || screens_ == nullptr) return;
    screens_->ShowAchievements(Achievements());
}

void LocalGameServices::OpenSavedGame(const std::string& /*name*/, std::function<void(bool isSuccess)> done) {
    // The folder must be there (or be made) to hold the slot.
    std::error_code error;
    // The result is false for a folder that already exists, so success is judged by the error code
    // instead.
    std::filesystem::create_directories(config_.cloudFolder, error);
    const bool ok = signedIn_ && !error;
    Answer([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

void LocalGameServices::CommitSavedGame(const std::string& name, const std::string& description,
                                        const std::string& data,
                                        std::function<void(bool isSuccess, int64_t modifiedUtcSeconds)> done) {
    // Read once, so that the time written with the slot and the time given to the callback agree.
    const int64_t now = Now();
    const bool ok = signedIn_ && WriteCloudSlot(config_.cloudFolder, name, description, data, now);
    Answer([done = std::move(done), ok, now] {
        if (done) done(ok, ok ? now : 0);
    });
}

void LocalGameServices::ReadSavedGame(const std::string& name,
                                      std::function<void(bool isSuccess, const std::string& data)> done) {
    CloudSlotContents slot = ReadCloudSlot(config_.cloudFolder, name);
    // A slot never written reads as empty; a damaged one fails.
    const bool ok = signedIn_ && slot.state != CloudSlotContents::State::Damaged;
    Answer([done = std::move(done), ok, data = std::move(slot.data)] {
        if (done) done(ok, ok ? data : std::string());
    });
}

}  // namespace berrova::sdk

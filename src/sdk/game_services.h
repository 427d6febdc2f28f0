#pragma once
// The game services the game's GameServicesManager wraps: signing the player in, saved games,
// leaderboards and achievements. Every answer comes back through the callback given with the
// request, on the main thread, after the request returned (never from inside it).
#include <cstdint>
#include <functional>
#include <string>

namespace berrova::sdk {

class GameServices {
public:
    virtual ~GameServices() = default;

    // Makes the services the ones the game's calls go to.
    virtual void Activate() = 0;
    virtual bool IsSignedIn() const = 0;
    virtual void Authenticate(std::function<void(bool isSuccess)> done) = 0;

    virtual void ReportScore(const std::string& leaderboardId, int64_t score,
                             std::function<void(bool isSuccess)> done) = 0;
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                std::function<void(bool isSuccess)> done) = 0;
    // The services' own screens.
    virtual void ShowLeaderboardsUI() = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
    virtual void ShowAchievementsUI() = 0;

    // A saved game, by name: opened (the newest copy wins a conflict), then written with a
    // description (the answer carries the commit's own time, UTC seconds since 1970) or read.
    virtual void OpenSavedGame(const std::string& name, std::function<void(bool isSuccess)> done) = 0;
    virtual void CommitSavedGame(const std::string& name, const std::string& description, const std::string& data,
                                 std::function<void(bool isSuccess, int64_t modifiedUtcSeconds)> done) = 0;
    virtual void ReadSavedGame(const std::string& name,
                               std::function<void(bool isSuccess, const std::string& data)> done) = 0;
};

}  // namespace berrova::sdk

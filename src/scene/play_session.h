#pragma once
// The main scene with everything it needs, built the same way for the window and for headless
// runs: the profile store in the player's data folder, the stage table, the controllers (profile,
// stage data, HUD, analytics, sound, play, and the lobby around it), the play scene and the main
// loop. It opens on a stage, on the lobby's title or on the stage map. The caller runs frames and
// feeds the touch through the scene's input.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "definitions/data_master.h"
#include "profile/date_source.h"
#include "scene/ads_scene_builder.h"
#include "scene/analytics_scene_builder.h"
#include "scene/game_services_scene_builder.h"

namespace berrova::engine {
class AudioSink;
class MainLoop;
class Platform;
class Preferences;
class Scene;
}  // namespace berrova::engine

namespace berrova {

class DBManager;
class DailyBonus;
class GameMaster;
class GameProgress;
class PlayerInfoManager;
class SkinSelection;
class ProgressProfile;

// How the session opens.
enum class SessionStart {
    Stage,  // the stage given (or the profile's first open one) at once; leaving it shows the map
    Title,  // the lobby's title sequence and its touch, then the map
    Map,    // the map at the profile's open stage, without the title
};

struct PlaySessionOptions {
    std::filesystem::path dataDir;         // the profile store lives here (created when missing)
    std::filesystem::path stageTableFile;  // the stage table text
    // The stage table read already (a sweep reads it once for many stages): the session plays
    // from a copy of it and leaves stageTableFile unread. Must outlive Start.
    const DBManager* stageTable = nullptr;
    int stage = 0;                         // 0: the profile's first open stage
    uint64_t seed = 1;                     // seed of the play controller's generator
    // Interface language for this run only; the stored choice is left alone.
    std::optional<DataMaster::LanguageType> language;
    // Fruit skin per colour (0 or 1) for this run only; unset keeps the profile's choice.
    std::optional<std::array<int, DataMaster::ColorCount>> skins;
    // Device interfaces; either may be null. They must outlive the session.
    engine::Platform* platform = nullptr;
    engine::AudioSink* audio = nullptr;
    // "Today" for the daily bonus; null keeps a fixed date so runs repeat exactly. Must outlive
    // the session.
    const DateSource* dates = nullptr;
    SessionStart start = SessionStart::Stage;
    // The ad network: none by default (tests and headless runs), house ads in the window.
    AdsMode ads = AdsMode::Off;
    // Analytics, push messages and notifications: none by default, the data folder's in the window.
    AnalyticsOptions analytics;
    // The game services: none by default, the local account and the cloud folder in the window.
    GameServicesOptions gameServices;
    // The profile store to use (it must outlive the session); null opens the one in dataDir.
    engine::Preferences* preferences = nullptr;
    // Sets the profile's stock of each item with a button to this (stored) before the stage starts.
    std::optional<int> itemStock;
    // Called after the play scene is built and before the stage starts (e.g. to listen to
    // play events from the first frame).
    std::function<void(engine::Scene&)> beforeStart;
};

class PlaySession {
public:
    PlaySession();
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Builds everything and opens. False with a reason (nothing half-built is kept running) when
    // the stage table cannot be read or the profile store cannot be opened.
    bool Start(const PlaySessionOptions& options, std::string& error);
    bool IsStarted() const;

    // The same in steps, for a load spread over frames: LoadStep 0 ... kLoadSteps - 1 in order,
    // then Open. A step that fails leaves nothing running.
    static constexpr int kLoadSteps = 6;
    bool LoadStep(int index, const PlaySessionOptions& options, std::string& error);
    void Open(const PlaySessionOptions& options);

    // Null before a successful Start.
    engine::Scene* scene() const;
    engine::MainLoop* loop() const;
    GameMaster* gameMaster() const;
    PlayerInfoManager* profile() const;
    GameProgress* progress() const { return progress_; }
    // The stage chosen last (the profile's stage number; 0 before Start).
    int stage() const;

    // The device's background hook: the application went to the background (true) or came back.
    void OnApplicationPause(bool isPaused);

    // The shipped stage table (data/stage_table.csv of the source tree).
    static std::filesystem::path DefaultStageTable();

private:
    void Stop();

    std::string table_;  // the stage table's text, until the stage data takes it
    std::unique_ptr<engine::Preferences> ownPreferences_;
    engine::Preferences* preferences_ = nullptr;
    // The date of runs without a device calendar: the same every run.
    ManualDateSource fixedDates_;
    // Links the progress record (a controller of the scene) to the profile; outlives the scene.
    std::unique_ptr<ProgressProfile> progressLink_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::MainLoop> loop_;
    GameMaster* gameMaster_ = nullptr;
    PlayerInfoManager* profile_ = nullptr;
    GameProgress* progress_ = nullptr;
    DailyBonus* dailyBonus_ = nullptr;
    SkinSelection* skins_ = nullptr;
    int stage_ = 0;
};

// The stage the map would offer next: the lowest stage without stars, up to the last stage
// the map opens.
int FirstOpenStage(const PlayerInfoManager& profile);

// The profile store in a data folder (made when missing).
std::unique_ptr<engine::Preferences> OpenProfileStore(const std::filesystem::path& dataDir);

}  // namespace berrova

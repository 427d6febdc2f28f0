#include "scene/play_session.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/log.h"
#include "engine/main_loop.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "hud/ui_manager.h"
#include "lobby/back_key.h"
#include "lobby/menu_manager.h"
#include "play/game_master.h"
#include "profile/daily_bonus.h"
#include "profile/data_dir.h"
#include "profile/game_progress.h"
#include "profile/player_info_manager.h"
#include "profile/skin_selection.h"
#include "scene/ad_reward_bindings.h"
#include "scene/hud_scene_builder.h"
#include "scene/lobby_scene_builder.h"
#include "scene/play_scene_builder.h"
#include "scene/profile_bindings.h"
#include "scene/profile_scene_builder.h"
#include "services/ad_manager.h"
#include "services/analytics_manager.h"
#include "services/audio_manager.h"
#include "services/text_master.h"
#include "stage_data/db_manager.h"

namespace berrova {
namespace {

bool ReadText(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return static_cast<bool>(in) || in.eof();
}

}  // namespace

PlaySession::PlaySession() = default;

PlaySession::~PlaySession() { Stop(); }

void PlaySession::Stop() {
    if (gameMaster_ != nullptr) gameMaster_->EndStage();
    if (profile_ != nullptr) UninstallProfileBindings(*profile_);
    gameMaster_ = nullptr;
    profile_ = nullptr;
    progress_ = nullptr;
    dailyBonus_ = nullptr;
    skins_ = nullptr;
    // The loop holds hooks into the scene, the scene's controllers write to the store.
    loop_.reset();
    scene_.reset();
    progressLink_.reset();
    ownPreferences_.reset();
    preferences_ = nullptr;
    table_.clear();
    stage_ = 0;
}

bool PlaySession::IsStarted() const { return gameMaster_ != nullptr; }
engine::Scene* PlaySession::scene() const { return scene_.get(); }
engine::MainLoop* PlaySession::loop() const { return loop_.get(); }
GameMaster* PlaySession::gameMaster() const { return gameMaster_; }
PlayerInfoManager* PlaySession::profile() const { return profile_; }

std::filesystem::path PlaySession::DefaultStageTable() {
#ifdef BERROVA_DEFAULT_DATA_DIR
    return std::filesystem::path(BERROVA_DEFAULT_DATA_DIR) / "stage_table.csv";
#else
    return "data/stage_table.csv";
#endif
}

bool PlaySession::Start(const PlaySessionOptions& options, std::string& error) {
    for (int step = 0; step < kLoadSteps; ++step) {
        if (!LoadStep(step, options, error)) return false;
    }
    Open(options);
    return true;
}

bool PlaySession::LoadStep(int index, const PlaySessionOptions& options, std::string& error) {
    switch (index) {
        case 0: {
            Stop();
            if (options.stageTable == nullptr && !ReadText(options.stageTableFile, table_)) {
                error = "cannot read the stage table '" + options.stageTableFile.string() + "'";
                return false;
            }
            preferences_ = options.preferences;
            if (preferences_ == nullptr) {
                ownPreferences_ = OpenProfileStore(options.dataDir);
                preferences_ = ownPreferences_.get();
            }
            scene_ = std::make_unique<engine::Scene>(preferences_, options.platform, options.audio);
            loop_ = std::make_unique<engine::MainLoop>(*scene_);
            return true;
        }
        case 1: {
            // The controllers play reaches, added before the play scene so that they outlive it.
            // Each scene has its own: without them play falls back to spares shared by the whole
            // process, and a second session would start from the first one's leftovers.
            engine::Scene& scene = *scene_;
            profile_ = &scene.Emplace<PlayerInfoManager>(*preferences_, scene.GetSequencer(), options.platform);
            InstallProfileBindings(*profile_);
            if (options.language) profile_->SetLangType(*options.language);
            // The progress record mirrors the stars of every stage as the store holds them (the
            // lobby loads them); the profile mirrors each new result into it.
            progress_ = &scene.Emplace<GameProgress>(preferences_);
            progressLink_ = std::make_unique<ProgressProfileOf<PlayerInfoManager>>(*profile_);
            progress_->SetProfile(progressLink_.get());
            profile_->SetGameProgress(progress_);
            dailyBonus_ = &scene.Emplace<DailyBonus>(*profile_, *preferences_, scene.GetSequencer(),
                                                     options.dates != nullptr ? *options.dates : fixedDates_);
            skins_ = &scene.Emplace<SkinSelection>(*profile_, *preferences_);
            return true;
        }
        case 2: {
            if (options.stageTable != nullptr) {
                scene_->Emplace<DBManager>(*options.stageTable).SetDataFolder(options.dataDir);
            } else {
                scene_->Emplace<DBManager>(std::move(table_), options.dataDir).InitAdv();
            }
            table_.clear();
            scene_->Emplace<TextMaster>();
            return true;
        }
        case 3: {
            UIManager& ui = BuildHudScene(*scene_);
            // The store can lose its file in the middle of a run (a disk that fails or fills up), so
            // the notice that progress is not being saved follows it every frame.
            loop_->AddFrameUpdateHook([&ui, store = preferences_](const engine::Clock&) {
                ui.SetActiveStoreNotice(!store->KeepsValues());
            });
            BuildProfileScene(*scene_, *profile_, *dailyBonus_, *skins_);
            return true;
        }
        case 4: {
            engine::Scene& scene = *scene_;
            BuildAnalyticsScene(scene, options.analytics);
            scene.Emplace<AudioManager>(scene).Init();
            gameMaster_ = &BuildPlayScene(scene, *loop_);
            gameMaster_->rand.Seed(options.seed);
            return true;
        }
        case 5: {
            // The lobby last: everything already at the scene's root is the group it hides.
            BuildLobbyScene(*scene_);
            // The game services and the ads after the lobby: their screens stand over it and stay
            // out of its group.
            BuildGameServicesScene(*scene_, options.gameServices);
            BuildAdsScene(*scene_, options.ads).SetRewardCalls(&LiveAdRewardCalls());
            // The back key is read every frame; looked up each time, so the hook never outlives it.
            loop_->AddFrameUpdateHook([owner = scene_.get()](const engine::Clock&) {
                if (BackKey* key = owner->Find<BackKey>()) key->Update();
            });
            // Loaded once its popups, bar and gauges exist, so they show what it holds.
            profile_->Init();
            if (options.itemStock) {
                for (int i = 0; i < DataMaster::ItemButtonCount; ++i) {
                    profile_->SetItemCount(static_cast<DataMaster::ItemType>(i), *options.itemStock);
                }
            }
            if (options.skins) {
                for (std::size_t i = 0; i < options.skins->size() && i < profile_->SelecedSkinIndex().size(); ++i) {
                    profile_->SelecedSkinIndex()[i] = (*options.skins)[i] == 1 ? 1 : 0;
                }
            }
            if (options.beforeStart) options.beforeStart(*scene_);
            return true;
        }
        default:
            error = "no load step " + std::to_string(index);
            return false;
    }
}

void PlaySession::Open(const PlaySessionOptions& options) {
    MenuManager* menu = scene_ != nullptr ? scene_->Find<MenuManager>() : nullptr;
    if (menu == nullptr || profile_ == nullptr) return;
    switch (options.start) {
        case SessionStart::Title:
            stage_ = 0;
            menu->Start(true);
            break;
        case SessionStart::Map:
            stage_ = 0;
            menu->Start(false);
            menu->ShowMap();
            break;
        case SessionStart::Stage:
            menu->Start(false);
            stage_ = options.stage != 0 ? options.stage : FirstOpenStage(*profile_);
            menu->EnterStage(stage_);
            break;
    }
}

int PlaySession::stage() const { return profile_ != nullptr ? profile_->StageNum() : stage_; }

void PlaySession::OnApplicationPause(bool isPaused) {
    if (gameMaster_ != nullptr) gameMaster_->OnApplicationPause(isPaused);
}

std::unique_ptr<engine::Preferences> OpenProfileStore(const std::filesystem::path& dataDir) {
    std::error_code made;
    std::filesystem::create_directories(dataDir, made);
    if (made) engine::Log().error("cannot make the data folder {}: {}", dataDir.string(), made.message());
    return std::make_unique<engine::Preferences>(ProfileStorePath(dataDir).string());
}

int FirstOpenStage(const PlayerInfoManager& profile) {
    for (int stage = 1; stage < DataMaster::stageOpenCount; ++stage) {
        if (profile.StageStars(stage) == 0) return stage;
    }
    return DataMaster::stageOpenCount;
}

}  // namespace berrova

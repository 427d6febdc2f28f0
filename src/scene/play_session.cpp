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
#include "lobby/menu_manager.h"
#include "play/game_master.h"
#include "profile/daily_bonus.h"
#include "profile/data_dir.h"
#include "profile/game_progress.h"
#include "profile/player_info_manager.h"
#include "profile/skin_selection.h"
#include "scene/hud_scene_builder.h"
#include "scene/play_scene_builder.h"
#include "scene/profile_bindings.h"
#include "scene/profile_scene_builder.h"
#include "scene/title_touch.h"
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
    // The loop holds hooks into the scene, the scene's controllers write to the store.
    loop_.reset();
    scene_.reset();
    progressLink_.reset();
    preferences_.reset();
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
    Stop();
    std::string table;
    if (options.stageTable == nullptr && !ReadText(options.stageTableFile, table)) {
        error = "cannot read the stage table '" + options.stageTableFile.string() + "'";
        return false;
    }
    std::error_code made;
    std::filesystem::create_directories(options.dataDir, made);
    if (made) engine::Log().error("cannot make the data folder {}: {}", options.dataDir.string(), made.message());

    preferences_ = std::make_unique<engine::Preferences>(ProfileStorePath(options.dataDir).string());
    scene_ = std::make_unique<engine::Scene>(preferences_.get(), options.platform, options.audio);
    loop_ = std::make_unique<engine::MainLoop>(*scene_);
    engine::Scene& scene = *scene_;

    // The controllers play reaches, added before the play scene so that they outlive it. Each
    // scene has its own: without them play falls back to spares shared by the whole process,
    // and a second session would start from the first one's leftovers.
    profile_ = &scene.Emplace<PlayerInfoManager>(*preferences_, scene.GetSequencer(), options.platform);
    InstallProfileBindings(*profile_);
    if (options.language) profile_->SetLangType(*options.language);
    // The progress record mirrors the stars of every stage, zeros included, as the store holds
    // them; the profile mirrors each new result into it.
    progress_ = &scene.Emplace<GameProgress>(preferences_.get());
    progressLink_ = std::make_unique<ProgressProfileOf<PlayerInfoManager>>(*profile_);
    progress_->SetProfile(progressLink_.get());
    for (int n = 1; n <= DataMaster::stageCount; ++n) progress_->InputData(n, profile_->StageStars(n));
    profile_->SetGameProgress(progress_);
    DailyBonus& dailyBonus = scene.Emplace<DailyBonus>(*profile_, *preferences_, scene.GetSequencer(),
                                                       options.dates != nullptr ? *options.dates : fixedDates_);
    SkinSelection& skins = scene.Emplace<SkinSelection>(*profile_, *preferences_);
    if (options.stageTable != nullptr) {
        scene.Emplace<DBManager>(*options.stageTable).SetDataFolder(options.dataDir);
    } else {
        scene.Emplace<DBManager>(std::move(table), options.dataDir).InitAdv();
    }
    scene.Emplace<TextMaster>();
    UIManager& ui = BuildHudScene(scene);
    // The store can lose its file in the middle of a run (a disk that fails or fills up), so the
    // notice that progress is not being saved follows it every frame.
    loop_->AddFrameUpdateHook([&ui, store = preferences_.get()](const engine::Clock&) {
        ui.SetActiveStoreNotice(!store->KeepsValues());
    });
    BuildProfileScene(scene, *profile_, dailyBonus, skins);
    // Loaded once its popups and bar exist, so they show what it holds.
    profile_->Init();
    if (options.titleTouch) RunTitleTouchAtFirstStart(scene);
    if (options.skins) {
        for (std::size_t i = 0; i < options.skins->size() && i < profile_->SelecedSkinIndex().size(); ++i) {
            profile_->SelecedSkinIndex()[i] = (*options.skins)[i] == 1 ? 1 : 0;
        }
    }
    MenuManager& menu = scene.Emplace<MenuManager>();
    scene.Emplace<AnalyticsManager>();
    scene.Emplace<AudioManager>(scene).Init();
    gameMaster_ = &BuildPlayScene(scene, *loop_);
    if (options.beforeStart) options.beforeStart(scene);

    stage_ = options.stage != 0 ? options.stage : FirstOpenStage(*profile_);
    // Until the lobby exists, its two hand-overs from play stand in for it here. Leaving a stage
    // (the pause and result popups' Close) enters the first open stage again, the one the map
    // would offer. Going on after a clear (Next) starts the profile's stage, already moved on to
    // the next one, as the start button of the stage-information popup would.
    menu.SetReturnFromPlay([this] {
        gameMaster_->EndStage();
        EnterStage(FirstOpenStage(*profile_));
    });
    menu.SetGoOnFromPlay([this] {
        profile_->InitStageInfo(profile_->StageNum());
        gameMaster_->StartNextStage();
    });
    gameMaster_->rand.Seed(options.seed);
    EnterStage(stage_);
    return true;
}

int PlaySession::stage() const { return profile_ != nullptr && stage_ != 0 ? profile_->StageNum() : stage_; }

void PlaySession::OnApplicationPause(bool isPaused) {
    if (gameMaster_ != nullptr) gameMaster_->OnApplicationPause(isPaused);
}

void PlaySession::EnterStage(int stage) {
    stage_ = stage;
    profile_->InitStageInfo(stage_);
    gameMaster_->StartGame();
}

int FirstOpenStage(const PlayerInfoManager& profile) {
    for (int stage = 1; stage < DataMaster::stageOpenCount; ++stage) {
        if (profile.StageStars(stage) == 0) return stage;
    }
    return DataMaster::stageOpenCount;
}

}  // namespace berrova

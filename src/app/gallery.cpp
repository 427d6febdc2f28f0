#include "app/gallery.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>

#include "app/field_chains.h"
#include "engine/temporary_folder.h"
#include "app/picture_catalog.h"
#include "app/play_pictures.h"
#include "app/renderer.h"
#include "app/sdl_platform.h"
#include "app/text_renderer.h"
#include "app/texture_cache.h"
#include "app/viewport.h"
#include "engine/log.h"
#include "engine/main_loop.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "hud/ui_manager.h"
#include "lobby/menu_manager.h"
#include "services/ad_manager.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "profile/daily_bonus.h"
#include "profile/game_services_manager.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"
#include "profile/skin_selection.h"
#include "scene/main_scene.h"
#include "scene/profile_scene_builder.h"
#include "scene/services_screens.h"
#include "sdk/house_ads.h"
#include "sdk/local_services_store.h"
#include "stage_data/db_manager.h"
#include "stage_data/stage_info.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;
using BallType = DataMaster::BallType;
using BombType = DataMaster::BombType;
using GoalType = DataMaster::GoalType;
using LanguageType = DataMaster::LanguageType;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr double kFrame = engine::MainLoop::kDefaultFrameSeconds;

// Stages the pictures are taken on: a three-colour turn stage (long chains are common), a
// four-colour turn stage, a time stage and a ranked time stage.
constexpr int kChainStage = 3;
constexpr int kPanelStage = 2;
constexpr int kTimeStage = 35;
constexpr int kRankStage = 9903;

// How long the game shows things, in game seconds after the moment named.
// The stage opens to touches about 4 s after it starts; the mission card slides in about
// 1.1 s after the start and stays for 1.2 s; the ready banner of a time stage stays 1 s.
constexpr double kMissionInfoAt = 1.9;
constexpr double kReadyBannerAfterPlayable = 0.5;
constexpr double kSettle = 1.5;          // the field at rest after opening or after a burst
constexpr double kPopupOpening = 1.0;    // a popup's slide-in and its counters
constexpr double kChainHold = 0.4;       // finger down: glow and dimming faded in
constexpr double kBurstTimeout = 2.0;    // a released chain shows its grade, score and pops within this
constexpr double kOpenTimeout = 12.0;    // the stage opens to touches within this
constexpr double kLimitTimeout = 240.0;  // a time limit runs out within this
constexpr double kResultTimeout = 90.0;  // the clear sequence reaches its popup within this


// The offscreen window and everything that draws into it; one for the whole gallery.
class Canvas {
public:
    ~Canvas() { Close(); }

    bool Open(const std::string& assetsDir, std::string& error) {
        UseOffscreenVideo();
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("SDL could not start: ") + SDL_GetError();
            return false;
        }
        sdlStarted_ = true;
        if (TTF_Init() != 0) engine::Log().error("SDL_ttf could not start: {}", TTF_GetError());
        window_ = SDL_CreateWindow("Berrova gallery", 0, 0, kWidth, kHeight, 0);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error = std::string("no offscreen window: ") + SDL_GetError();
            return false;
        }
        viewport_ = FitPortraitViewport(kWidth, kHeight);
        textures_ = std::make_unique<TextureCache>(renderer_, WithPlayPictures(FindPictures(assetsDir)));
        textures_->SetScale(PictureScaleFor(viewport_));
        texts_ = std::make_unique<TextRenderer>(renderer_, TextRenderer::SystemFonts());
        draw_ = std::make_unique<Renderer>(renderer_, *textures_, *texts_);
        return true;
    }

    void Prepare(engine::Scene& scene, LanguageType language) {
        scene.GetCamera().SetScreenSize(viewport_.width, viewport_.height);
        texts_->SetLanguage(language);
        textures_->SetLanguage(language);
    }

    bool Save(engine::Scene& scene, const fs::path& file, std::string& error) {
        draw_->DrawFrame(scene.Root(), scene.GetCamera(), viewport_);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) {
            error = std::string("no memory for the picture: ") + SDL_GetError();
            return false;
        }
        SDL_RenderSetViewport(renderer_, nullptr);
        bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
        if (!ok) error = std::string("could not read the frame: ") + SDL_GetError();
        if (ok && IMG_SavePNG(surface, file.string().c_str()) != 0) {
            error = "could not write " + file.string() + ": " + IMG_GetError();
            ok = false;
        }
        SDL_FreeSurface(surface);
        return ok;
    }

private:
    void Close() {
        draw_.reset();
        texts_.reset();
        textures_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (TTF_WasInit()) TTF_Quit();
        if (sdlStarted_) SDL_Quit();
        sdlStarted_ = false;
    }

    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    PixelRect viewport_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> texts_;
    std::unique_ptr<Renderer> draw_;
};

struct ShotSetup {
    int stage = kChainStage;
    uint64_t seed = 1;
    std::optional<LanguageType> language;
    // Changes the stage's record before the stage starts (a test mission record).
    std::function<void(StageInfo&)> record;
    // How the main scene opens: on the stage, or on the lobby's title or map.
    SessionStart start = SessionStart::Stage;
    // Stores stars before the lobby loads them: stages 1 ... clearedUpTo, and `alsoCleared`.
    int clearedUpTo = 0;
    std::vector<int> alsoCleared;
    // The ad network of the run: none unless asked.
    AdsMode ads = AdsMode::Off;
    // Set: the desktop's game services run, their store beside the profile filled by this first
    // (the account's name, other players' scores, achievements unlocked). Unset: none.
    std::function<void(sdk::LocalServicesStore&)> services;
};

// The services' clock for the pictures: 2026-12-25 12:00 UTC, so each run draws the same.
constexpr int64_t kServicesUtc = 1798200000;

// One fresh stage in play: its own empty profile, the seed, and a finger on the field.
class Session {
public:
    bool Start(Canvas& canvas, const ShotSetup& setup, std::string& error) {
        if (folder_.Path().empty()) {
            error = "no temporary folder for the profile";
            return false;
        }
        PlaySessionOptions options;
        options.dataDir = folder_.Path();
        options.stageTableFile = PlaySession::DefaultStageTable();
        options.stage = setup.stage;
        options.seed = setup.seed;
        options.language = setup.language;
        options.start = setup.start;
        options.ads = setup.ads;
        if (setup.services) {
            options.gameServices.enabled = true;
            options.gameServices.storeFile = folder_.Path() / "services.sqlite";
            options.gameServices.cloudFolder = folder_.Path() / "cloud";
            options.gameServices.utcNow = [] { return kServicesUtc; };
            sdk::LocalServicesStore store(options.gameServices.storeFile);
            setup.services(store);
        }
        options.beforeStart = [&setup](engine::Scene& scene) {
            if (engine::Preferences* prefs = scene.GetPreferences()) {
                // The lobby's pictures: a player who has passed the title before, with the stars
                // asked for.
                if (setup.start != SessionStart::Stage) {
                    Write(*prefs, keys::IsNewUser, 0);
                    Write(*prefs, keys::DailyRewardTime, 99999999);
                }
                for (int stage = 1; stage <= setup.clearedUpTo; ++stage) Write(*prefs, StageStarKey(stage), 1 + stage % 3);
                for (int stage : setup.alsoCleared) Write(*prefs, StageStarKey(stage), 3);
            }
            DBManager* db = scene.Find<DBManager>();
            if (!db || !setup.record) return;
            StageInfo info = db->GetStageInfo(setup.stage, 0);
            setup.record(info);
            db->InputNewDBData(DBManager::GetStageKey(setup.stage), 0, info);
        };
        if (!main_.Start(options, error)) return false;
        canvas.Prepare(*main_.scene(), setup.language.value_or(LanguageType::English));
        return true;
    }

    engine::Scene& scene() const { return *main_.scene(); }
    GameMaster& gm() const { return *main_.session().gameMaster(); }
    UIManager* ui() const { return scene().Find<UIManager>(); }
    double now() const { return scene().GetClock().gameTime; }

    void Run(double seconds) { main_.loop()->RunForGameSeconds(seconds); }
    // Frames of `seconds` whether or not the game clock runs (an ad's panel counts real time).
    void RunFrames(double seconds) { main_.loop()->RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }

    // Runs frames until `done` holds (true) or `seconds` have passed (false).
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = now() + seconds;
        while (!done()) {
            if (now() >= end) return false;
            main_.loop()->RunFrame(kFrame);
        }
        return true;
    }

    bool WaitPlayable() {
        return RunUntil([this] { return gm().isPlayable && gm().isGameMode; }, kOpenTimeout);
    }

    // Finger down on, moved onto, or lifted from a ball; returns once a physics step read it.
    void Down(const Ball& ball) { Touch([&](engine::Input& in, engine::Vec2 at) { in.Begin(at); }, &ball); }
    void MoveTo(const Ball& ball) { Touch([&](engine::Input& in, engine::Vec2 at) { in.Move(at); }, &ball); }
    void Up() { Touch([](engine::Input& in, engine::Vec2) { in.End(); }, nullptr); }

    // Draws a chain through the balls and lifts the finger.
    void Draw(const std::vector<const Ball*>& chain) {
        if (chain.empty()) return;
        Down(*chain.front());
        for (std::size_t i = 1; i < chain.size(); ++i) MoveTo(*chain[i]);
        Up();
    }

private:
    void Touch(const std::function<void(engine::Input&, engine::Vec2)>& act, const Ball* ball) {
        const engine::Vec2 at = ball ? scene().GetCamera().WorldToScreen(ball->WorldPosition()) : engine::Vec2{};
        act(scene().GetInput(), at);
        const int64_t step = scene().GetClock().fixedStepCount;
        for (int i = 0; i < 10 && scene().GetClock().fixedStepCount <= step; ++i) main_.loop()->RunFrame(kFrame);
    }

    engine::TemporaryFolder folder_;
    MainScene main_;
};

const Ball* FindBomb(const GameMaster& gm, BombType size) {
    for (const Ball* ball : gm.ballList) {
        if (IsLive(ball) && ball->ballType == BallType::Bomb &&
            ball->BombKind() == size) {
            return ball;
        }
    }
    return nullptr;
}

// What a picture needs: how to set the stage up and how to drive it to its state. `reach`
// returns an empty string when the state is on screen, otherwise why it is not; `note` may
// say how the state was reached when the game did not get there by itself.
struct Shot {
    std::string file;
    ShotSetup setup;
    std::function<std::string(Session&, std::string& note)> reach;
};

std::string OpenAndSettle(Session& s) {
    if (!s.WaitPlayable()) return "the stage did not open to touches";
    s.Run(kSettle);
    return {};
}

// Makes a bomb with a chain of `length`, waits for it to rest and puts the finger on it.
std::string SelectNewBomb(Session& s, std::size_t length, BombType size) {
    if (std::string why = OpenAndSettle(s); !why.empty()) return why;
    const std::vector<const Ball*> chain = FindChain(s.gm(), length);
    if (chain.empty()) return "no chain of " + std::to_string(length) + " on the field";
    s.Draw(chain);
    const bool made = s.RunUntil(
        [&s, size] { return FindBomb(s.gm(), size) && !s.gm().isDestroyPlaying && s.gm().isPlayable; }, 10.0);
    if (!made) return "the chain of " + std::to_string(length) + " left no bomb";
    s.Run(kSettle);
    const Ball* bomb = FindBomb(s.gm(), size);
    if (!bomb) return "the bomb went away";
    s.Down(*bomb);
    s.Run(kChainHold);
    if (s.gm().selectBomb != size) return "touching the bomb did not select it";
    return {};
}

// Releases the longest chain of ten, eight or six on the field and stops while it bursts: several
// of its balls popping, its grade banner and its score pop-up on screen.
std::string ReleaseLongChain(Session& s) {
    if (std::string why = OpenAndSettle(s); !why.empty()) return why;
    std::vector<const Ball*> chain;
    for (const std::size_t length : {10u, 8u, 6u}) {
        if (chain.empty()) chain = FindChain(s.gm(), length);
    }
    if (chain.empty()) return "no chain of six or more on the field";
    s.Draw(chain);
    const auto bursting = [&s] {
        const UIManager* ui = s.ui();
        if (!ui) return false;
        const FieldFeedbackElements& field = ui->elements().field;
        const auto shown = [](const engine::SceneObject* o) {
            return o && o->IsActiveInHierarchy() && o->WorldAlpha() > 0.5f;
        };
        const auto popping = std::count_if(s.gm().ballList.begin(), s.gm().ballList.end(),
                                           [](const Ball* ball) { return ball && ball->IsDestroying(); });
        return shown(field.chainEffect) && shown(field.scoreUpValue) && popping >= 3;
    };
    if (!s.RunUntil(bursting, kBurstTimeout)) {
        return "the released chain of " + std::to_string(chain.size()) + " showed no grade, score and pops together";
    }
    return {};
}

std::string RunLimitOut(Session& s) {
    if (!s.WaitPlayable()) return "the stage did not open to touches";
    const auto ended = [&s] { return s.gm().IsContinueOffered() || (s.ui() && s.ui()->IsActivedGameOverPopup()); };
    if (!s.RunUntil(ended, kLimitTimeout)) {
        return "the limit did not run out";
    }
    return {};
}

// A field of all five colours and no goals of its own, for the obstacle families' pictures.
void FullFieldRecord(StageInfo& info) {
    info.starPers = {200, 200, 200, 200, 200};
    info.starGoals = {};
    info.scoreGoal = 0;
    info.ballCount = 50;
}

// The items: the hammer armed (its slot's cross, its panel, prompt and caption), the rainbow's
// one-time hint, a rainbow ball linking two colours in a held chain, the palette's sweep
// bursting every fruit of a colour, and both item bombs on the field. Each stage starts with
// three of every item.
template <typename Add>
void AddItemShots(Add& add) {
    using Item = DataMaster::ItemType;
    const auto stocked = [](Session& s, std::string& why) {
        why = OpenAndSettle(s);
        if (!why.empty()) return false;
        PlayerInfoManager* profile = s.scene().Find<PlayerInfoManager>();
        if (!profile) {
            why = "no profile";
            return false;
        }
        for (int i = 0; i < DataMaster::ItemButtonCount; ++i) profile->SetItemCount(static_cast<Item>(i), 3);
        s.gm().ResetItemCountText();
        return true;
    };
    const auto press = [](Session& s, Item item) {
        s.gm().OnClickedUseItemButton(ToInt(item));
        s.Run(kPopupOpening);
    };
    const auto tap = [](Session& s, const Ball& ball) {
        s.Down(ball);
        s.Up();
    };
    add("50_item_hammer.png", kChainStage, [stocked, press](Session& s, std::string&) -> std::string {
        std::string why;
        if (!stocked(s, why)) return why;
        press(s, Item::Hammer);
        if (!s.gm().isUseItemMode) return "the hammer did not arm";
        return {};
    });
    add("51_rainbow_hint.png", kChainStage, [stocked, press](Session& s, std::string&) -> std::string {
        std::string why;
        if (!stocked(s, why)) return why;
        press(s, Item::Rainbow);
        if (!s.gm().IsActiveTutoFrameButton()) return "the first rainbow showed no hint";
        s.Run(kPopupOpening);
        return {};
    });
    add("52_rainbow_link.png", kChainStage, [stocked, press, tap](Session& s, std::string&) -> std::string {
        std::string why;
        if (!stocked(s, why)) return why;
        press(s, Item::Rainbow);
        s.gm().OnClickedTutoFrameButton();
        s.Run(kPopupOpening);
        // The rainbow on the middle of a chain of three, then the chain drawn through it and on.
        const std::vector<const Ball*> chain = FindChain(s.gm(), 3);
        if (chain.empty()) return "no chain of three on the field";
        tap(s, *chain[1]);
        s.Run(kSettle);
        if (chain[1]->ballType != BallType::Link) return "the rainbow did not turn its ball";
        s.Down(*chain[0]);
        s.MoveTo(*chain[1]);
        s.MoveTo(*chain[2]);
        s.Run(kChainHold);
        return {};
    });
    add("53_pallette_sweep.png", kChainStage, [stocked, press, tap](Session& s, std::string&) -> std::string {
        std::string why;
        if (!stocked(s, why)) return why;
        press(s, Item::Pallette);
        const std::vector<const Ball*> chain = FindChain(s.gm(), 3);
        if (chain.empty()) return "no fruit on the field";
        tap(s, *chain[0]);
        s.Run(kChainHold);
        return {};
    });
    add("54_item_bombs.png", kChainStage, [stocked, press, tap](Session& s, std::string&) -> std::string {
        std::string why;
        if (!stocked(s, why)) return why;
        const std::vector<const Ball*> chain = FindChain(s.gm(), 3);
        if (chain.size() < 3) return "no chain of three on the field";
        press(s, Item::Bomb);
        tap(s, *chain[0]);
        press(s, Item::BombM);
        tap(s, *chain[2]);
        s.Run(kSettle);
        if (!FindBomb(s.gm(), BombType::BombXL) || !FindBomb(s.gm(), BombType::BombM)) return "the bomb items made no bombs";
        return {};
    });
    // The hammer on the locks, a blow each: a jail and a reaper of five locks down to four (the
    // blow's mark on their badges) and a time bomb defused, on a field of all five colours.
    Shot* locks = add("55_hammer_on_locks.png", kChainStage, [stocked, press, tap](Session& s, std::string&) -> std::string {
        std::string why;
        if (!stocked(s, why)) return why;
        // Reapers stand apart from the field's ball list.
        const auto first = [&s](bool (*isPiece)(const Ball&)) -> const Ball* {
            for (const GameMaster::BallList* list : {&s.gm().ballList, &s.gm().reapers.reaperList}) {
                for (const Ball* ball : *list) {
                    if (IsLive(ball) && isPiece(*ball)) return ball;
                }
            }
            return nullptr;
        };
        const auto isJail = [](const Ball& b) { return b.ballType == BallType::UFO && b.lockCount > 0; };
        const auto isReaper = [](const Ball& b) { return b.ballType == BallType::Link && b.isReaperBall; };
        const auto isTimeBomb = [](const Ball& b) { return b.ballType == BallType::UFO && b.timeCount > 0; };
        const std::pair<const char*, bool (*)(const Ball&)> pieces[] = {
            {"jail", +isJail}, {"reaper", +isReaper}, {"time bomb", +isTimeBomb}};
        for (const auto& [name, isPiece] : pieces) {
            const Ball* piece = first(isPiece);
            if (piece == nullptr) return std::string("no ") + name + " on the field";
            press(s, Item::Hammer);
            tap(s, *piece);
        }
        s.Run(kFrame * 6);
        return {};
    });
    locks->setup.record = [](StageInfo& info) {
        FullFieldRecord(info);
        info.jailCounts = {1, 0, 1, 0, 0};
        info.jailHp = 5;
        info.reaperCount = 1;
        info.reaperLockCounts = {5, 0, 0, 0, 0};
        info.reaperTypes = {121223, 222222, 222222, 222222, 222222};
        info.reaperGoal = 1;
        info.timeBombCounts = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        info.timeBombHps = {9, 0, 0};
        info.timeBombStart = 1;
        info.timeBombGoal = 1;
        info.goalTypes = DeriveGoalTypes(info);
    };
}

// A field of every obstacle family: test records on the chain stage with all five colours, each
// opened and settled (and played on a turn or more where the family shows what it does then).
template <typename Add>
void AddObstacleShots(Add& add) {
    struct FamilyShot {
        const char* file;
        void (*record)(StageInfo&);
        int chains = 0;             // chains of three played before the picture
        double after = kSettle;     // how long after the last chain
    };
    const FamilyShot families[] = {
        // Plain, bat and ghost boxes with no, one and two extra layers.
        {"30_boxes.png",
         [](StageInfo& info) {
             info.rockCounts = {2, 2, 2};
             info.batCounts = {2, 0, 0};
             info.ghostCounts = {1, 1, 1};
             info.rockGoal = 6;
             info.batGoal = 2;
             info.ghostGoal = 3;
             info.blockSectorBox = info.blockSectorBat = info.blockSectorGhost = 111111222;
         }},
        // Single and double jelly on every colour.
        {"31_jelly.png",
         [](StageInfo& info) {
             info.jellyCounts = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
             info.jellyGoal = 10;
             info.blockSectorJelly = 111111222;
         }},
        // A boss under the shield a cross bomb breaks.
        {"32_boss_shield.png",
         [](StageInfo& info) {
             info.bossCount = 1;
             info.bossHp = 30;
             info.bossSpecialType = u'B';
         }},
        // A boss without a shield, its hit points on its badge.
        {"33_boss_badge.png",
         [](StageInfo& info) {
             info.bossCount = 2;
             info.bossHp = 25;
         }},
        // A UFO of every colour with its hit points on its badge.
        {"34_ufos.png",
         [](StageInfo& info) {
             info.ufoGoals = {1, 1, 1, 1, 1};
             info.ufoHp = 7;
             info.ufoStart = 5;
             info.blockSectorUFO = 111111222;
         }},
        // Webs of both strengths pinning fruit of every colour.
        {"35_webs.png",
         [](StageInfo& info) {
             info.webCounts = {4, 4};
             info.webGoal = 8;
             info.blockSectorWeb = 111111222;
         }},
        // A jailed fruit of every colour, their lock counts on red badges.
        {"36_jails.png",
         [](StageInfo& info) {
             info.jailCounts = {1, 1, 1, 1, 1};
             info.jailHp = 5;
             info.blockSectorJail = 111111222;
         }},
        // Reapers needing one, two and three colours, their marks above and locks below.
        {"37_reapers.png",
         [](StageInfo& info) {
             info.reaperCount = 3;
             info.reaperLockCounts = {3, 5, 7, 0, 0};
             info.reaperTypes = {122221, 212123, 111225, 222222, 222222};
             info.reaperGoal = 3;
         }},
        // Time bombs counting down on black badges; after one turn the nearly spent ones warn.
        {"38_time_bombs.png",
         [](StageInfo& info) {
             info.timeBombCounts = {1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1};
             info.timeBombHps = {3, 9, 12};
             info.timeBombGoal = 5;
             info.blockSectorTimeBomb1 = info.blockSectorTimeBomb2 = info.blockSectorTimeBomb3 = 111111222;
         },
         1},
        // Frogs of the three kinds, one turn on.
        {"39_frogs.png",
         [](StageInfo& info) {
             info.frogCounts = {3, 3, 2};
             info.frogGoal = 1;
             info.blockSectorWater1 = info.blockSectorWater2 = info.blockSectorWater3 = 111111222;
         },
         1},
        // Ice blocks with no, one and two extra layers and snow balls; a chain later the ice spreads
        // to a fruit beside it, its icon on the way.
        {"40_ice.png",
         [](StageInfo& info) {
             info.iceCounts = {3, 2, 2};
             info.iceGoal = 1;
             info.snowBallCount = 2;
             info.blockSectorIce1 = info.blockSectorIce2 = info.blockSectorIce3 = 111111222;
             info.blockSectorSnow = 111111222;
         },
         1, 0.12},
        // A water boss readying its attack after a chain, and the frogs of its last.
        {"41_boss_water.png",
         [](StageInfo& info) {
             info.bossCount = 1;
             info.bossHp = 40;
             info.bossType = u'B';
         },
         3},
        // An ice boss readying its attack, beside the ice of its last.
        {"42_boss_ice.png",
         [](StageInfo& info) {
             info.bossCount = 1;
             info.bossHp = 40;
             info.bossType = u'C';
         },
         3},
    };
    for (const FamilyShot& family : families) {
        Shot* shot = add(family.file, kChainStage, [chains = family.chains, after = family.after](Session& s, std::string&) {
            if (std::string why = OpenAndSettle(s); !why.empty()) return why;
            for (int i = 0; i < chains; ++i) {
                const std::vector<const Ball*> chain = FindChain(s.gm(), 3);
                if (chain.empty()) return std::string("no chain of three on the field");
                s.Draw(chain);
                s.Run(i + 1 < chains ? kSettle : after);
            }
            return std::string();
        });
        shot->setup.record = [edit = family.record](StageInfo& info) {
            FullFieldRecord(info);
            edit(info);
            info.goalTypes = DeriveGoalTypes(info);
        };
    }
}

// The profile's popups, each in the gallery's language and in Thai: the gold popup a continue without gold
// opens, the item refill, the notice a video button gives, the gift box opened, the daily bonus,
// the skin choice and the welcome gift's note.
template <class Add>
void AddProfileShots(const Add& add) {
    auto press = [](Session& s, const char* button) {
        if (s.ui()) s.ui()->ClickButton(button);
        s.Run(kPopupOpening);
    };
    for (const auto& [suffix, language] : {std::pair{"", LanguageType::English}, std::pair{"_thai", LanguageType::Thai}}) {
        const std::string tail = std::string(suffix) + ".png";
        const std::function<std::string(Session&, std::string&)> reaches[] = {
            [press](Session& s, std::string&) -> std::string {
                if (std::string why = RunLimitOut(s); !why.empty()) return why;
                s.Run(kPopupOpening);
                press(s, "OnClickedContinueButton");
                const PlayerInfoManager* profile = s.scene().Find<PlayerInfoManager>();
                if (!profile || !profile->IsActivedChargePopup()) return "the continue without gold opened no gold popup";
                return {};
            },
            [press](Session& s, std::string&) -> std::string {
                if (std::string why = OpenAndSettle(s); !why.empty()) return why;
                press(s, "OnClickedUseItemButton0");
                const PlayerInfoManager* profile = s.scene().Find<PlayerInfoManager>();
                if (!profile || !profile->IsActivedItemAddPopup()) return "the empty hammer opened no refill popup";
                return {};
            },
            [press](Session& s, std::string&) -> std::string {
                if (std::string why = OpenAndSettle(s); !why.empty()) return why;
                press(s, "OnClickedUseItemButton2");
                press(s, "OnClickedRewardToItemChargeButton");
                const ProfileScene* popups = s.scene().Find<ProfileScene>();
                if (!popups || !popups->IsActivedNotice()) return "the video button said nothing";
                return {};
            },
            [press](Session& s, std::string&) -> std::string {
                if (std::string why = OpenAndSettle(s); !why.empty()) return why;
                PlayerInfoManager* profile = s.scene().Find<PlayerInfoManager>();
                if (!profile) return "no profile";
                profile->AddStarReward(profile->StarRewardTarget());
                press(s, "OnClickedGetStarReward");
                press(s, "OnClickedOpenStarReward");
                s.Run(kPopupOpening);
                if (!profile->IsActivedStarRewardPopup()) return "the gift box did not open";
                return {};
            },
            [](Session& s, std::string&) -> std::string {
                if (std::string why = OpenAndSettle(s); !why.empty()) return why;
                DailyBonus* daily = s.scene().Find<DailyBonus>();
                if (!daily || !s.scene().GetPreferences()) return "no daily bonus";
                Write(*s.scene().GetPreferences(), keys::IsNewUser, 0);
                Write(*s.scene().GetPreferences(), keys::DailyRewardNum, 3);
                daily->OpenDailyReward();
                s.Run(kPopupOpening);
                if (!daily->IsActivedDailyRewardPopup()) return "the daily bonus showed nothing";
                return {};
            },
            [press](Session& s, std::string&) -> std::string {
                if (std::string why = OpenAndSettle(s); !why.empty()) return why;
                press(s, "OnClickedOpenSelectSkinPopupButton");
                press(s, "OnClickedSelectSkinSlotButton6");
                const SkinSelection* skins = s.scene().Find<SkinSelection>();
                if (!skins || !skins->IsActivedSelectSkinPopup()) return "the skin button opened no skin choice";
                return {};
            },
            [](Session& s, std::string&) -> std::string {
                if (std::string why = OpenAndSettle(s); !why.empty()) return why;
                ProfileScene* popups = s.scene().Find<ProfileScene>();
                if (!popups) return "no profile popups";
                popups->ShowWelcomeGift();
                s.Run(kPopupOpening);
                return {};
            },
        };
        const char* const names[] = {"14_gold_popup", "15_item_refill", "16_no_video", "17_gift_box",
                                     "18_daily_bonus", "19_skins", "20_welcome_gift"};
        const int stages[] = {kTimeStage, kChainStage, kChainStage, kChainStage, kChainStage, kChainStage, kChainStage};
        for (std::size_t i = 0; i < std::size(reaches); ++i) {
            Shot* shot = add(names[i] + tail, stages[i], reaches[i]);
            // The first set is in the gallery's language (English unless --lang says otherwise).
            if (language != LanguageType::English) shot->setup.language = language;
        }
    }
}

// The lobby in the gallery's language and in Japanese, Arabic and Thai: the title waiting for its
// touch, the map at stages 1, 500, 1700 and 2000, a stage's information, the settings, the
// language choice, the exit question and a page of the tips.
template <class Add>
void AddLobbyShots(const Add& add) {
    const auto menu = [](Session& s) { return s.scene().Find<MenuManager>(); };
    struct LobbyShot {
        const char* name;
        SessionStart start;
        int clearedUpTo;
        std::function<std::string(Session&)> reach;
    };
    const LobbyShot lobby[] = {
        {"21_title", SessionStart::Title, 0,
         [menu](Session& s) -> std::string {
             if (!s.RunUntil([&] { return menu(s)->IsActiveTitleButton(); }, 10.0)) return "the title never asked for a touch";
             s.Run(0.3);
             return {};
         }},
        {"22_map_stage1", SessionStart::Map, 0, [](Session&) -> std::string { return {}; }},
        {"23_map_stage500", SessionStart::Map, 499, [](Session&) -> std::string { return {}; }},
        {"24_map_stage1700", SessionStart::Map, 1699, [](Session&) -> std::string { return {}; }},
        {"25_map_stage2000", SessionStart::Map, 1699,
         [menu](Session& s) -> std::string {
             menu(s)->InitScrollSlotPos(DataMaster::stageCount);
             return {};
         }},
        {"26_information", SessionStart::Map, 11,
         [menu](Session& s) -> std::string {
             menu(s)->OnClickedPopupItemButton(5, true);
             return menu(s)->IsActivedInfoPopup() ? std::string() : "no information popup";
         }},
        {"27_settings", SessionStart::Map, 0,
         [menu](Session& s) -> std::string {
             menu(s)->OnClickedOptionButton();
             return menu(s)->IsActivedOptionPopup() ? std::string() : "no settings";
         }},
        {"28_language", SessionStart::Map, 0,
         [menu](Session& s) -> std::string {
             menu(s)->OnClickedOptionButton();
             menu(s)->OnClickedOpenLangPopup();
             return menu(s)->IsActivedLangPopup() ? std::string() : "no language choice";
         }},
        {"29_exit_question", SessionStart::Map, 0,
         [menu](Session& s) -> std::string {
             menu(s)->ShowExitGamePopup();
             return menu(s)->IsActivedExitPopup() ? std::string() : "no exit question";
         }},
        {"29b_tips", SessionStart::Map, 0,
         [menu](Session& s) -> std::string {
             menu(s)->OnClickedShowTipPopupButton();
             menu(s)->OnClickedChangeTipFrame(false);
             menu(s)->OnClickedChangeTipFrame(false);
             return menu(s)->IsActivedTipPopup() ? std::string() : "no tips";
         }},
    };
    const std::pair<const char*, std::optional<LanguageType>> languages[] = {
        {"", std::nullopt}, {"_japanese", LanguageType::Japanese}, {"_arabic", LanguageType::Arabic},
        {"_thai", LanguageType::Thai}};
    for (const auto& [suffix, language] : languages) {
        for (const LobbyShot& each : lobby) {
            const auto reach = each.reach;
            Shot* shot = add(std::string(each.name) + suffix + ".png", 1, [reach](Session& s, std::string&) {
                s.Run(kPopupOpening);
                std::string why = reach(s);
                s.Run(kPopupOpening);
                return why;
            });
            shot->setup.start = each.start;
            shot->setup.clearedUpTo = each.clearedUpTo;
            if (language) shot->setup.language = language;
        }
    }
}

// Lessons: stage 1's first chain (its small panel with the hand, the lemons lit), stage 5's large
// panel, stage 26's guided chain on the dimmed field after the panel's tap, stage 49's focus box
// and stage 13's first bomb, which stops play until it is tapped.
template <class Add>
void AddLessonShots(const Add& add) {
    const auto inLesson = [](Session& s, double seconds) -> std::string {
        s.Run(seconds);
        return s.gm().isTutorialMission ? "" : "no lesson holds control";
    };
    add("70_lesson_first_chain.png", 1, [inLesson](Session& s, std::string&) { return inLesson(s, 6.0); });
    add("71_lesson_panel.png", 5, [inLesson](Session& s, std::string&) { return inLesson(s, 5.5); });
    add("72_lesson_guided_chain.png", 26, [inLesson](Session& s, std::string&) -> std::string {
        if (std::string why = inLesson(s, 6.0); !why.empty()) return why;
        if (s.ui() == nullptr || !s.ui()->ClickButton("OnClickedTutoFrameButton")) return "no panel to tap";
        return inLesson(s, 2.0);
    });
    add("73_lesson_focus_box.png", 49, [inLesson](Session& s, std::string&) { return inLesson(s, 8.0); });
    add("74_lesson_first_bomb.png", 13, [](Session& s, std::string&) -> std::string {
        if (std::string why = OpenAndSettle(s); !why.empty()) return why;
        const std::vector<const Ball*> chain = FindChain(s.gm(), 6);
        if (chain.empty()) return "no chain of six on the field";
        s.Draw(chain);
        const bool stopped = s.RunUntil([&s] { return s.gm().tutorialStep == 121 && !s.gm().isPlayable; }, 5.0);
        if (!stopped) return "the first bomb did not stop play";
        s.Run(1.5);
        return {};
    });
}

// The house ads and the desktop's game services over the map: the rewarded video four seconds
// into its countdown, the interstitial once its close tab shows, the sign-in's name question
// half typed, the stage board (the ten best and the player's own rank below them) and the
// achievements with four unlocked. (A shot's pointer holds only until the next add.)
template <class Add>
void AddServicesShots(const Add& add) {
    const auto house = [](Session& s) { return s.scene().Find<sdk::HouseAdNetwork>(); };
    const auto services = [](Session& s) { return s.scene().Find<GameServicesManager>(); };
    const auto screens = [](Session& s) { return s.scene().Find<ServicesScreens>(); };
    Shot* rewarded = add("80_rewarded_video.png", 1, [house](Session& s, std::string&) -> std::string {
        s.Run(kPopupOpening);
        if (s.ui() == nullptr || !s.ui()->ClickButton("OnClickedRewardToGoldButton")) return "no gold video button";
        s.RunFrames(4.0);
        if (house(s) == nullptr || !house(s)->IsShowingRewarded()) return "the gold video showed no rewarded panel";
        return {};
    });
    rewarded->setup.ads = AdsMode::House;
    rewarded->setup.start = SessionStart::Map;
    Shot* interstitial = add("81_interstitial.png", 1, [house](Session& s, std::string&) -> std::string {
        s.Run(kPopupOpening);
        AdManager* ads = s.scene().Find<AdManager>();
        if (ads == nullptr) return "no ad layer";
        ads->ShowInterstitialRankAD();
        s.RunFrames(3.5);
        if (house(s) == nullptr || !house(s)->IsShowingInterstitial()) return "no interstitial panel";
        return {};
    });
    interstitial->setup.ads = AdsMode::House;
    interstitial->setup.start = SessionStart::Map;

    Shot* signIn = add("82_sign_in.png", 1, [screens](Session& s, std::string&) -> std::string {
        s.Run(kPopupOpening);
        MenuManager* menu = s.scene().Find<MenuManager>();
        if (menu == nullptr || screens(s) == nullptr) return "no lobby or no services screens";
        menu->OnClickedOptionButton();
        menu->OnClickedLoginButton();
        // The question offers a name to keep; the player types their own over it.
        s.scene().GetInput().Type(std::string(screens(s)->TypedName().size(), engine::Input::kBackspace) + "Berr");
        s.Run(kPopupOpening);
        if (!screens(s)->IsActivedSignInPopup()) return "the settings' Login asked for no name";
        return {};
    });
    signIn->setup.services = [](sdk::LocalServicesStore&) {};
    signIn->setup.start = SessionStart::Map;

    Shot* boards = add("83_boards.png", 1, [services, screens](Session& s, std::string&) -> std::string {
        s.Run(kPopupOpening);
        if (services(s) == nullptr || screens(s) == nullptr) return "no game services";
        services(s)->ShowLeaderBoard();  // signs in first with the stored name
        s.RunFrames(1.0);
        if (!screens(s)->IsActivedLeaderboardPopup()) return "the boards did not open after the sign-in";
        return {};
    });
    boards->setup.services = [](sdk::LocalServicesStore& store) {
        store.SetPlayerName("Ann");
        const std::pair<const char*, int64_t> others[] = {
            {"Mia", 612},  {"Oskar", 587}, {"Lena", 540}, {"Yuki", 498},  {"Samir", 455}, {"Jonas", 431},
            {"Ines", 402}, {"Theo", 377},  {"Noor", 350}, {"Pablo", 329}, {"Ruth", 301},  {"Kenji", 288}};
        int64_t at = kServicesUtc - 86400;
        for (const auto& [player, stage] : others) store.PostScore("leaderboard_stage_rank", player, stage, at++);
        store.PostScore("leaderboard_stage_rank", "Ann", 264, at);
    };
    boards->setup.start = SessionStart::Map;

    Shot* achievements = add("84_achievements.png", 1, [services, screens](Session& s, std::string&) -> std::string {
        s.Run(kPopupOpening);
        if (services(s) == nullptr || screens(s) == nullptr) return "no game services";
        services(s)->ShowAchievements();  // signs in first with the stored name
        s.RunFrames(1.0);
        if (!screens(s)->IsActivedAchievementsPopup()) return "the achievements did not open after the sign-in";
        return {};
    });
    achievements->setup.services = [](sdk::LocalServicesStore& store) {
        store.SetPlayerName("Ann");
        for (const char* id : {"achievement_collect_fruits_100", "achievement_collect_fruits_500",
                               "achievement_10_stage_clear", "achievement_50_stage_clear"}) {
            store.ReportProgress(id, 100.0, kServicesUtc - 3600);
        }
    };
    achievements->setup.start = SessionStart::Map;
}

std::vector<Shot> Shots(uint64_t seed, std::optional<LanguageType> language) {
    std::vector<Shot> shots;
    auto add = [&shots, seed, language](std::string file, int stage,
                                        std::function<std::string(Session&, std::string&)> reach) {
        Shot shot{std::move(file), {}, std::move(reach)};
        shot.setup.stage = stage;
        shot.setup.seed = seed;
        shot.setup.language = language;
        shots.push_back(std::move(shot));
        return &shots.back();
    };

    add("01_ready_go.png", kTimeStage, [](Session& s, std::string&) -> std::string {
        if (!s.WaitPlayable()) return "the stage did not open to touches";
        s.Run(kReadyBannerAfterPlayable);
        return {};
    });
    add("02_mid_chain.png", kChainStage, [](Session& s, std::string&) -> std::string {
        if (std::string why = OpenAndSettle(s); !why.empty()) return why;
        // Three balls held of a run of six: the rest of the run glows as the continuation.
        const std::vector<const Ball*> run = FindChain(s.gm(), 6);
        if (run.empty()) return "no run of six on the field";
        s.Down(*run[0]);
        s.MoveTo(*run[1]);
        s.MoveTo(*run[2]);
        s.Run(kChainHold);
        if (!s.gm().isTouched || s.gm().checkList.size() < 3) return "the chain was not held";
        return {};
    });
    add("02b_mid_burst.png", kChainStage, [](Session& s, std::string&) { return ReleaseLongChain(s); });
    add("03_bomb_area.png", kChainStage, [](Session& s, std::string&) { return SelectNewBomb(s, 6, BombType::BombS); });
    add("03b_cross_area.png", kChainStage, [](Session& s, std::string&) { return SelectNewBomb(s, 8, BombType::BombM); });
    Shot* panel = add("04_goal_panel_five.png", kPanelStage, [](Session& s, std::string&) { return OpenAndSettle(s); });
    // A test mission record: one star goal per colour, all five colours on the field.
    panel->setup.record = [](StageInfo& info) {
        info.goalTypes = GoalSet{GoalType::Star};
        info.starPers = {200, 200, 200, 200, 200};
        info.starGoals = {12, 14, 16, 18, 20};
    };
    add("05_mission_info.png", kPanelStage, [](Session& s, std::string&) -> std::string {
        s.Run(kMissionInfoAt);
        return {};
    });
    add("06_pause.png", kChainStage, [](Session& s, std::string&) -> std::string {
        if (std::string why = OpenAndSettle(s); !why.empty()) return why;
        s.gm().OnClickedPauseButton();
        s.Run(kPopupOpening);
        if (!s.ui() || !s.ui()->IsActivedPausePopup()) return "the pause button opened no popup";
        return {};
    });
    add("07_continue.png", kTimeStage, [](Session& s, std::string&) -> std::string {
        if (std::string why = RunLimitOut(s); !why.empty()) return why;
        if (!s.gm().IsContinueOffered()) return "the end of the time offered no continue";
        s.Run(kPopupOpening);
        if (!s.ui() || !s.ui()->IsActivedContinuePopup()) return "the continue popup is not open";
        return {};
    });
    add("08_continue_ranked.png", kRankStage, [](Session& s, std::string&) -> std::string {
        if (!s.WaitPlayable()) return "the stage did not open to touches";
        // The ranked end of time comes after the last-chance wait and the caption.
        if (!s.RunUntil([&s] { return s.ui() && s.ui()->IsActivedRankContinuePopup(); }, kLimitTimeout)) {
            return "the end of the ranked time offered no ranked continue";
        }
        s.Run(kPopupOpening);
        return {};
    });
    add("09_game_over.png", kTimeStage, [](Session& s, std::string&) -> std::string {
        if (std::string why = RunLimitOut(s); !why.empty()) return why;
        s.Run(kPopupOpening);
        if (!s.gm().IsContinueOffered()) return "the end of the time offered no continue to give up";
        s.gm().OnClickedGiveUpButton();
        if (!s.RunUntil([&s] { return s.ui() && s.ui()->IsActivedGameOverPopup(); }, 5.0)) {
            return "giving up opened no game-over popup";
        }
        s.Run(kPopupOpening);
        return {};
    });
    Shot* clear = add("10_stage_clear.png", kChainStage, [](Session& s, std::string&) -> std::string {
        if (std::string why = OpenAndSettle(s); !why.empty()) return why;
        const std::vector<const Ball*> chain = FindChain(s.gm(), 3, BallType::Yellow);
        if (chain.empty()) return "no yellow chain of three on the field";
        s.Draw(chain);
        if (!s.RunUntil([&s] { return s.ui() && s.ui()->IsActivedClearPopup(); }, kResultTimeout)) {
            return "the won stage reached no clear popup";
        }
        s.Run(kPopupOpening * 2);
        return {};
    });
    // A short goal: three yellow fruit.
    clear->setup.record = [](StageInfo& info) {
        info.goalTypes = GoalSet{GoalType::Star};
        info.starGoals = {3, 0, 0, 0, 0};
    };
    add("11_ranked_result.png", kRankStage, [](Session& s, std::string&) -> std::string {
        if (!s.WaitPlayable()) return "the stage did not open to touches";
        const std::vector<const Ball*> chain = FindChain(s.gm(), 3);
        if (!chain.empty()) s.Draw(chain);
        if (!s.RunUntil([&s] { return s.ui() && s.ui()->IsActivedRankContinuePopup(); }, kLimitTimeout)) {
            return "the end of the ranked time offered no ranked continue";
        }
        s.gm().OnClickedGiveUpButton();
        if (!s.RunUntil([&s] { return s.ui()->IsActivedRankClearPopup(); }, kResultTimeout)) {
            return "giving up the ranked game opened no result";
        }
        s.Run(kPopupOpening * 2);
        return {};
    });
    AddObstacleShots(add);
    AddItemShots(add);
    AddLessonShots(add);
    AddServicesShots(add);
    for (const auto& [file, own] :
         {std::pair{"12_japanese.png", LanguageType::Japanese}, std::pair{"13_arabic.png", LanguageType::Arabic}}) {
        Shot* shot = add(file, kPanelStage, [](Session& s, std::string&) -> std::string {
            s.Run(kMissionInfoAt);
            return {};
        });
        shot->setup.language = own;
    }
    AddProfileShots(add);
    AddLobbyShots(add);
    return shots;
}

bool MakeWritable(const fs::path& dir, std::string& error) {
    std::error_code made;
    fs::create_directories(dir, made);
    if (made || !fs::is_directory(dir)) {
        error = "cannot make the folder '" + dir.string() + "'" + (made ? ": " + made.message() : "");
        return false;
    }
    const fs::path probe = dir / ".berrova-gallery-probe";
    bool ok = static_cast<bool>(std::ofstream(probe) << "");
    std::error_code removed;
    fs::remove(probe, removed);
    if (!ok) error = "cannot write into '" + dir.string() + "'";
    return ok;
}

}  // namespace

std::vector<std::string> GalleryPictureNames() {
    std::vector<std::string> names;
    for (const Shot& shot : Shots(1, std::nullopt)) names.push_back(shot.file);
    return names;
}

int RunGallery(const GalleryOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    if (options.dir.empty()) {
        err << "berrova: --gallery needs a folder\n";
        return 2;
    }
    if (!MakeWritable(options.dir, error)) {
        err << "berrova: --gallery: " << error << "\n";
        return 2;
    }
    Canvas canvas;
    if (!canvas.Open(options.assetsDir, error)) {
        err << "berrova: --gallery: " << error << "\n";
        return 1;
    }
    int failed = 0;
    // Shots keep pointers to their own setups in the sessions' callbacks: keep the list still.
    const std::vector<Shot> shots = Shots(options.seed, options.language);
    for (const Shot& shot : shots) {
        Session session;
        std::string why;
        std::string note;
        if (!session.Start(canvas, shot.setup, why)) {
            why.insert(0, "the stage cannot start: ");
        } else {
            why = shot.reach(session, note);
        }
        const fs::path file = options.dir / shot.file;
        if (why.empty() && !canvas.Save(session.scene(), file, why) && why.empty()) why = "not saved";
        if (!why.empty()) {
            err << "berrova: --gallery: " << shot.file << " not reached: " << why << "\n";
            ++failed;
            continue;
        }
        out << file.string() << (note.empty() ? "" : " (" + note + ")") << "\n";
    }
    return failed > 0 ? 1 : 0;
}

}  // namespace berrova

#include "app/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "app/picture_catalog.h"
#include "app/play_pictures.h"
#include "app/renderer.h"
#include "app/script_player.h"
#include "app/sdl_audio_sink.h"
#include "app/sdl_platform.h"
#include "app/text_renderer.h"
#include "app/texture_cache.h"
#include "engine/log.h"
#include "engine/event_system.h"
#include "engine/main_loop.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui_widgets.h"
#include "play/ball.h"
#include "profile/data_dir.h"
#include "profile/player_info_manager.h"
#include "engine/scene_manager.h"
#include "scene/boot_scenes.h"
#include "scene/main_scene.h"
#include "services/title.h"

namespace berrova {

App::App(AppOptions options) : options_(std::move(options)), headless_(options_.screenshotPath.has_value()) {}

App::~App() { Shutdown(); }

bool App::Start() {
    // A second call answers the first one's outcome.
    if (startTried_) return scene_ != nullptr;
    startTried_ = true;
    // The offscreen driver must be chosen before SDL starts.
    if (headless_) UseOffscreenVideo();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (!headless_) {
            TellNoDisplay(SDL_GetError());
        } else {
            engine::Log().error("SDL could not start: {}", SDL_GetError());
        }
        return false;
    }
    sdlStarted_ = true;
    // Without a screen SDL falls back to drivers that draw nowhere: a window there would run
    // unseen and never end.
    if (!headless_ && !HasDisplay()) {
        const char* driver = SDL_GetCurrentVideoDriver();
        TellNoDisplay(std::string("only the '") + (driver != nullptr ? driver : "none") + "' video driver started");
        return false;
    }
    if (TTF_Init() != 0) engine::Log().error("SDL_ttf could not start: {}", TTF_GetError());

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (!headless_) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow("Berrova", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.windowWidth,
                               options_.windowHeight, flags);
    if (!window_) {
        engine::Log().error("no window: {}", SDL_GetError());
        return false;
    }
    if (!headless_) {
        SDL_SetWindowMinimumSize(window_, 180, 320);
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    // Headless runs (and machines without a GPU) draw in software.
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        engine::Log().error("no renderer: {}", SDL_GetError());
        return false;
    }

    platform_ = std::make_unique<SdlPlatform>(window_);
    textures_ = std::make_unique<TextureCache>(sdlRenderer_, WithPlayPictures(FindPictures(options_.assetsDir)));
    texts_ = std::make_unique<TextRenderer>(sdlRenderer_, TextRenderer::SystemFonts());
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, *textures_, *texts_);
    // Screenshot runs stay silent; a window without a sound device plays nothing (logged once).
    if (!headless_) audio_ = std::make_unique<SdlAudioSink>((std::filesystem::path(options_.assetsDir) / "sounds").string());

    PlaySessionOptions play;
    play.dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    play.stageTableFile = PlaySession::DefaultStageTable();
    play.stage = options_.stage;
    play.seed = options_.seed;
    play.language = options_.language;
    play.skins = options_.skins;
    play.ads = options_.ads;
    if (options_.analytics) {
        play.analytics.log = play.dataDir / "analytics.jsonl";
        play.analytics.inbox = play.dataDir / "inbox";
        play.analytics.notifications = true;
    }
    play.beforeStart = beforeStart_;
    // A stage asked for opens at once; otherwise the game boots to its title.
    play.start = options_.stage != 0 ? SessionStart::Stage : SessionStart::Title;
    play.itemStock = options_.items;
    // Screenshot runs keep the session's fixed date, so they repeat exactly.
    if (!headless_) play.dates = &localDates_;
    store_ = OpenProfileStore(play.dataDir);
    if (options_.gameServices) {
        play.gameServices.enabled = true;
        play.gameServices.storeFile = play.dataDir / "services.sqlite";
        const std::string chosen = store_->GetString("CloudFolder");
        play.gameServices.cloudFolder = !options_.cloudDir.empty() ? options_.cloudDir
                                        : !chosen.empty()          ? std::filesystem::path(chosen)
                                                                   : play.dataDir / "cloud";
    }
    scenes_ = std::make_unique<engine::SceneManager>();
    scenes_->SetOnSceneChanged([this](engine::LoadedScene& loaded) { OnSceneChanged(loaded); });
    GameScenes game;
    game.preferences = store_.get();
    game.platform = platform_.get();
    game.audio = audio_.get();
    game.main = play;
    RegisterGameScenes(*scenes_, game);
    std::string error;
    if (!scenes_->LoadScene(play.start == SessionStart::Stage ? kMainSceneName : kHeadSceneName, error)) {
        engine::Log().error("the game cannot start: {}", error);
        return false;
    }
    if (!options_.script.empty()) {
        ScriptPlayer::Window target;
        target.findBall = [this](int num, std::optional<engine::Vec2> near) -> std::optional<engine::Vec2> {
            const Ball* ball = mainScene_ != nullptr ? mainScene_->FindBall(num, near) : nullptr;
            if (!ball) return std::nullopt;
            return ball->WorldPosition();
        };
        target.worldToWindow = [this](engine::Vec2 world) { return WorldToWindow(world); };
        target.findButton = [this](std::string_view name) { return ButtonCentreInWindow(name); };
        target.windowId = SDL_GetWindowID(window_);
        script_ = std::make_unique<ScriptPlayer>(options_.script, std::move(target));
    }
    return true;
}

bool App::ScriptFinished() const { return !script_ || script_->Finished(); }

void App::OnSceneChanged(engine::LoadedScene& loaded) {
    scene_ = &loaded.scene();
    loop_ = &loaded.loop();
    mainScene_ = MainSceneOf(loaded);
    finger_.reset();
    SyncLanguage();
    UpdateViewport();
    loop_->SetRenderHook([this] { Render(); });
}

bool App::HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || SDL_GetNumVideoDisplays() < 1) return false;
    const std::string_view name = driver;
    return name != "offscreen" && name != "dummy";
}

void App::TellNoDisplay(const std::string& detail) {
    std::cerr << "berrova: no display was found (" << detail << "), so there is no window to play in.\n"
              << "Use --screenshot FILE to render frames into a PNG, or --headless --stage N to play a stage\n"
              << "without a window (see 'berrova --help' and 'berrova --headless --help').\n";
}

void App::Shutdown() {
    script_.reset();
    scene_ = nullptr;
    loop_ = nullptr;
    mainScene_ = nullptr;
    scenes_.reset();
    store_.reset();
    audio_.reset();
    renderer_.reset();
    texts_.reset();
    textures_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (TTF_WasInit()) TTF_Quit();
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

bool App::HandleInputs() {
    if (!scene_) return false;
    // The script's touches go onto the event queue first, so they are handled with this frame's
    // events, the same way a mouse's are.
    if (script_) script_->BeforeFrame(*scene_);
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    return !quit_ && !platform_->quitRequested();
}

void App::StepFrame(double seconds, bool draw) {
    skipRender_ = !draw;
    loop_->RunFrame(seconds);
    // A load in progress takes its step after the frame, and may switch scenes.
    scenes_->Update();
    if (!scenes_->lastError().empty()) failed_ = true;
}

bool App::RunOneFrame(double seconds, bool draw) {
    if (failed_ || !HandleInputs()) return false;
    StepFrame(seconds, draw);
    return !failed_;
}

int App::Run() {
    if (!Start()) return 1;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    // Frames counted toward the frame count: with a script only those after it has played, so
    // `--frames 1` is the frame right after the script's last touch.
    int counted = 0;
    const int limit = options_.frames > 0 ? options_.frames : headless_ ? 1 : 0;  // 0: until closed
    while (HandleInputs()) {
        // A headless run advances by exact 60 Hz frames so it is the same every time.
        double seconds = engine::MainLoop::kDefaultFrameSeconds;
        if (!headless_) {
            // Without vertical sync the window keeps to the frame rate the game asked for.
            Uint64 now = SDL_GetPerformanceCounter();
            const double paced = platform_->frameSeconds();
            const double spent = static_cast<double>(now - last) / static_cast<double>(frequency);
            if (paced > 0.0 && spent < paced) {
                SDL_Delay(static_cast<Uint32>((paced - spent) * 1000.0));
                now = SDL_GetPerformanceCounter();
            }
            seconds = static_cast<double>(now - last) / static_cast<double>(frequency);
            last = now;
        }
        const bool scriptPlaying = script_ && !script_->Finished();
        const bool lastFrame = limit > 0 && !scriptPlaying && counted + 1 >= limit;
        // Software drawing is the slow part of a headless run; only its last frame is kept.
        StepFrame(seconds, !headless_ || lastFrame);
        if (failed_) return 1;
        if (!scriptPlaying) ++counted;
        if (lastFrame) break;
    }
    if (options_.screenshotPath && !SaveScreenshot(*options_.screenshotPath)) return 1;
    return 0;
}

void App::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateViewport(); break;
                // The desktop's way of sending the game to the background and back.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: SetInBackground(true); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: SetInBackground(false); break;
                default: break;
            }
            break;
        // Escape on the desktop, and Android's back key as SDL reports it.
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                platform_->SetBackKeyDown(true, event.key.repeat != 0);
            }
            // The keys that edit a text field (the sign-in's name).
            if (scene_ && event.key.keysym.sym == SDLK_BACKSPACE) scene_->GetInput().Type({&engine::Input::kBackspace, 1});
            if (scene_ && (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) {
                scene_->GetInput().Type({&engine::Input::kEnter, 1});
            }
            break;
        case SDL_TEXTINPUT:
            if (scene_) scene_->GetInput().Type(event.text.text);
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                platform_->SetBackKeyDown(false, false);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) WheelEvent(event);
            break;
        // SDL also reports a touch as the mouse (which == SDL_TOUCH_MOUSEID); the finger events
        // below read the touch, so those copies are dropped.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                PointerDown(ToViewport(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK)) {
                PointerMove(ToViewport(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                PointerUp(ToViewport(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            FingerEvent(event);
            break;
        case SDL_APP_WILLENTERBACKGROUND: SetInBackground(true); break;
        case SDL_APP_DIDENTERFOREGROUND: SetInBackground(false); break;
        default:
            break;
    }
}

void App::SetInBackground(bool isInBackground) {
    // Losing focus and then being minimised is one trip to the background.
    if (isInBackground == inBackground_) return;
    inBackground_ = isInBackground;
    if (isInBackground) {
        // Whatever was held is let go: no half-drawn chain, button press or drag survives.
        if (scene_) {
            scene_->GetInput().Reset();
            scene_->GetEventSystem().Cancel();
        }
        finger_.reset();
    }
    if (mainScene_) mainScene_->session().OnApplicationPause(isInBackground);
}

void App::UpdateViewport() {
    if (!scene_) return;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_, &width, &height) != 0) SDL_GetWindowSize(window_, &width, &height);
    const PixelRect fitted = FitPortraitViewport(width, height);
    if (fitted.width <= 0) return;  // minimised: keep the last layout
    viewport_ = fitted;
    scene_->GetCamera().SetScreenSize(viewport_.width, viewport_.height);
    textures_->SetScale(PictureScaleFor(viewport_));
}

engine::Vec2 App::PixelsPerPoint() const {
    // Mouse positions come in window points; on a high-density screen the output has more pixels.
    int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(sdlRenderer_, &outputWidth, &outputHeight) != 0) return {1.0f, 1.0f};
    const float sx = windowWidth > 0 && outputWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 && outputHeight > 0 ? static_cast<float>(outputHeight) / static_cast<float>(windowHeight) : 1.0f;
    return {sx, sy};
}

engine::Vec2 App::ToViewport(float windowX, float windowY) const {
    const engine::Vec2 ratio = PixelsPerPoint();
    return {windowX * ratio.x - static_cast<float>(viewport_.x), windowY * ratio.y - static_cast<float>(viewport_.y)};
}

engine::Vec2 App::ViewportToWindow(engine::Vec2 screen) const {
    const engine::Vec2 ratio = PixelsPerPoint();
    return {(screen.x + static_cast<float>(viewport_.x)) / ratio.x, (screen.y + static_cast<float>(viewport_.y)) / ratio.y};
}

engine::Vec2 App::WorldToWindow(engine::Vec2 world) const {
    if (!scene_) return world;
    return ViewportToWindow(scene_->GetCamera().WorldToScreen(world));
}

std::optional<engine::Vec2> App::ButtonCentreInWindow(std::string_view name) const {
    if (!scene_) return std::nullopt;
    const engine::SceneObject* button = engine::FindActiveButton(scene_->Root(), name);
    if (!button) return std::nullopt;
    return ViewportToWindow(scene_->GetCamera().UiToScreen(engine::ButtonCentre(*button)));
}

void App::FingerEvent(const SDL_Event& event) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    const std::pair<int64_t, int64_t> id{touch.touchId, touch.fingerId};
    // Finger positions are fractions of the window.
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const engine::Vec2 point = ToViewport(touch.x * static_cast<float>(width), touch.y * static_cast<float>(height));
    // The first finger down owns the touch; the others are ignored until it lifts.
    if (event.type == SDL_FINGERDOWN) {
        if (finger_) return;
        finger_ = id;
        PointerDown(point);
    } else if (finger_ != id) {
        return;
    } else if (event.type == SDL_FINGERMOTION) {
        PointerMove(point);
    } else {
        finger_.reset();
        PointerUp(point);
    }
}

void App::PointerDown(engine::Vec2 point) {
    if (!scene_) return;
    // A press on a button or a scroll view belongs to the UI: the field never sees it, so it
    // neither starts a chain nor counts as a finger on the field when the button's click runs (the
    // jump button does nothing while the field is touched).
    if (scene_->GetEventSystem().PointerDown(scene_->Root(), scene_->GetCamera(), point)) return;
    scene_->GetInput().Begin(point);
}

void App::PointerMove(engine::Vec2 point) {
    if (!scene_) return;
    engine::EventSystem& ui = scene_->GetEventSystem();
    if (ui.IsPressing()) {
        ui.PointerMove(scene_->GetCamera(), point);
        return;
    }
    scene_->GetInput().Move(point);
}

void App::PointerUp(engine::Vec2 point) {
    if (!scene_) return;
    engine::EventSystem& ui = scene_->GetEventSystem();
    if (ui.IsPressing()) {
        ui.PointerUp(scene_->Root(), scene_->GetCamera(), point);
        return;
    }
    scene_->GetInput().End(point);
}

void App::WheelEvent(const SDL_Event& event) {
    if (!scene_) return;
    // The pointer where the wheel turned (the event carries it), not where it is by now.
    float notches = event.wheel.preciseY;
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    scene_->GetEventSystem().Wheel(scene_->Root(), scene_->GetCamera(),
                                   ToViewport(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)),
                                   notches);
}

void App::SyncLanguage() {
    // Texts and word pictures both follow the player's language; before the main scene, the
    // language the title writes in.
    std::optional<DataMaster::LanguageType> language;
    if (const PlayerInfoManager* profile = mainScene_ ? mainScene_->session().profile() : nullptr) {
        language = profile->LangType();
    } else if (const Title* title = scene_ != nullptr ? scene_->Find<Title>() : nullptr) {
        language = title->language();
    }
    if (!language) return;
    if (texts_ && texts_->language() != *language) texts_->SetLanguage(*language);
    if (textures_ && textures_->language() != *language) textures_->SetLanguage(*language);
}

void App::Render() {
    if (skipRender_ || !scene_) return;
    // The language may have changed since the last frame (the options popup).
    SyncLanguage();
    renderer_->DrawFrame(scene_->Root(), scene_->GetCamera(), viewport_);
    // The screenshot reads the back buffer, so the headless run never presents. It flushes
    // instead: SDL queues drawing commands until a present, and a run that draws many frames
    // would otherwise pile up every frame's commands and draw them all at the end.
    if (headless_) {
        SDL_RenderFlush(sdlRenderer_);
    } else {
        SDL_RenderPresent(sdlRenderer_);
    }
}

bool App::SaveScreenshot(const std::string& path) const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine::Log().error("no memory for the screenshot: {}", SDL_GetError());
        return false;
    }
    SDL_RenderSetViewport(sdlRenderer_, nullptr);
    bool ok = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    if (!ok) engine::Log().error("could not read the frame: {}", SDL_GetError());
    if (ok && IMG_SavePNG(surface, path.c_str()) != 0) {
        engine::Log().error("could not write {}: {}", path, IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace berrova

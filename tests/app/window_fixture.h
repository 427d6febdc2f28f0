#pragma once
// A headless game window (offscreen SDL, software drawing, the fixed date) on a fresh profile in
// a temporary folder, driven the way a player drives it: real SDL mouse, finger and window
// events pushed onto the queue in window points and handled by the app frame by frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/app_options.h"
#include "app/field_chains.h"
#include "app/renderer.h"
#include "engine/main_loop.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "hud/ui_manager.h"
#include "lobby/menu_manager.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "profile/data_dir.h"
#include "profile/preference_keys.h"
#include "scene/main_scene.h"
#include "engine/temporary_folder.h"

namespace berrova::testing {

class WindowFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = engine::MainLoop::kDefaultFrameSeconds;

    void TearDown() override { app.reset(); }

    // A headless window of this size on the fixture's profile; stage 0 is the profile's first
    // open stage.
    AppOptions Options(int stage, int width = 720, int height = 1280) const {
        AppOptions options;
        options.assetsDir = BERROVA_ASSETS_DIR;
        options.dataDir = dir / "profile";
        options.screenshotPath = (dir / "shot.png").string();
        options.stage = stage;
        options.seed = 3;
        options.windowWidth = width;
        options.windowHeight = height;
        // No interstitial stands in the way of these journeys; the ads' own window test shows them.
        options.ads = AdsMode::Off;
        options.analytics = false;
        options.gameServices = false;
        return options;
    }

    void StartApp(AppOptions options, std::function<void(engine::Scene&)> beforeStart = {}) {
        app = std::make_unique<App>(std::move(options));
        if (beforeStart) app->SetBeforeStageStart(std::move(beforeStart));
        ASSERT_TRUE(app->Start());
    }

    // A player who has passed the title before, with these stars, stored before the program starts.
    void StoreReturningPlayer(const std::vector<std::pair<int, int>>& stars) const {
        std::filesystem::create_directories(dir / "profile");
        engine::Preferences store(ProfileStorePath(dir / "profile").string());
        store.SetInt(keys::IsNewUser.name, 0);
        for (const auto& [stage, count] : stars) store.SetInt(StageStarKey(stage).name, count);
        store.Save();
    }

    GameMaster& gm() const { return *app->mainScene()->session().gameMaster(); }
    // The scene running now: the first scene, the title scene, then the main scene.
    engine::Scene& scene() const { return *app->activeScene(); }
    UIManager* ui() const { return scene().Find<UIManager>(); }
    MenuManager& menu() const { return *app->mainScene()->scene()->Find<MenuManager>(); }
    double now() const { return scene().GetClock().gameTime; }

    // Frames are not drawn while the test only waits; DrawFrame draws one.
    void Frame() { ASSERT_TRUE(app->RunOneFrame(kFrame, false)); }
    void DrawFrame() { ASSERT_TRUE(app->RunOneFrame(kFrame, true)); }
    void Run(double seconds) {
        const double end = now() + seconds;
        while (now() < end) Frame();
    }
    // Frames until `done` holds, at most `seconds` of game time (of whichever scene runs; a scene
    // change starts a new clock, so frames are counted too).
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const long frames = static_cast<long>(seconds / kFrame) + 1;
        for (long i = 0; !done(); ++i) {
            if (i >= frames) return false;
            Frame();
        }
        return true;
    }
    // Boots to the title screen's touch: the first scene, the title scene with its loading bar,
    // the main scene's title sequence.
    void WaitForTitleTouch() {
        ASSERT_TRUE(RunUntil([this] { return app->mainScene() != nullptr; }, 20.0)) << "the main scene never loaded";
        ASSERT_TRUE(RunUntil([this] { return menu().IsActiveTitleButton(); }, 20.0)) << "the title never asked for a touch";
    }
    // Playable and the field at rest.
    void WaitPlayable() {
        ASSERT_TRUE(RunUntil([this] { return gm().isPlayable && gm().isGameMode; }, 12.0)) << "the stage never opened";
        Run(1.5);
    }

    // Frames until a physics step has seen what was pushed.
    void UntilRead() {
        const int64_t step = scene().GetClock().fixedStepCount;
        for (int i = 0; i < 10 && scene().GetClock().fixedStepCount <= step; ++i) Frame();
    }

    void PushMouse(Uint32 type, engine::Vec2 at, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        const Sint32 x = static_cast<Sint32>(std::lround(at.x));
        const Sint32 y = static_cast<Sint32>(std::lround(at.y));
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = SDL_GetWindowID(app->window());
            event.motion.which = which;
            event.motion.state = SDL_BUTTON_LMASK;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.windowID = SDL_GetWindowID(app->window());
            event.button.which = which;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
        }
        ASSERT_GE(SDL_PushEvent(&event), 0) << SDL_GetError();
    }

    void PushFinger(Uint32 type, SDL_FingerID finger, engine::Vec2 at) {
        int width = 0, height = 0;
        SDL_GetWindowSize(app->window(), &width, &height);
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = at.x / static_cast<float>(width);
        event.tfinger.y = at.y / static_cast<float>(height);
        event.tfinger.pressure = 1.0f;
        ASSERT_GE(SDL_PushEvent(&event), 0) << SDL_GetError();
    }

    // A window event (focus lost or gained, minimised, restored...) as the desktop sends it.
    void PushWindowEvent(Uint8 windowEvent) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(app->window());
        event.window.event = windowEvent;
        ASSERT_GE(SDL_PushEvent(&event), 0) << SDL_GetError();
    }

    // A key pressed and let go, as the keyboard sends it (Escape is the back key).
    void PushKey(SDL_Keycode key) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = SDL_GetWindowID(app->window());
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = key;
            ASSERT_GE(SDL_PushEvent(&event), 0) << SDL_GetError();
        }
    }

    engine::Vec2 At(const Ball& ball) const { return app->WorldToWindow(ball.WorldPosition()); }

    // Drags the mouse through the balls and lets go, each event read by a physics step.
    void MouseChain(const std::vector<const Ball*>& chain) {
        for (std::size_t i = 0; i < chain.size(); ++i) {
            PushMouse(i == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEMOTION, At(*chain[i]));
            UntilRead();
        }
        PushMouse(SDL_MOUSEBUTTONUP, At(*chain.back()));
        UntilRead();
    }

    // Down and up on a button's centre, the way a mouse click comes.
    void Click(const char* name) {
        const std::optional<engine::Vec2> at = app->ButtonCentreInWindow(name);
        ASSERT_TRUE(at) << "no active button " << name;
        PushMouse(SDL_MOUSEBUTTONDOWN, *at);
        Frame();
        PushMouse(SDL_MOUSEBUTTONUP, *at);
        Frame();
    }

    // Draws a frame and, when BERROVA_JOURNEY_FRAMES names a folder, keeps it there as `step`.png.
    void Snap(const std::string& step) {
        DrawFrame();
        const char* keep = std::getenv("BERROVA_JOURNEY_FRAMES");
        if (keep == nullptr || *keep == '\0') return;
        std::filesystem::create_directories(keep);
        EXPECT_TRUE(app->SaveScreenshot((std::filesystem::path(keep) / (step + ".png")).string()));
    }

    // What the last drawn frame shows.
    const DrawItem* DrawnItem(const std::string& object) const {
        for (const DrawItem& item : app->renderer()->lastItems()) {
            if (item.object != nullptr && item.object->name() == object) return &item;
        }
        return nullptr;
    }
    bool Drawn(const std::string& object) const { return DrawnItem(object) != nullptr; }
    // The screen rectangle a drawn item covers: left, top, right, bottom in window pixels.
    struct ScreenBox {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        bool Overlaps(const ScreenBox& other) const {
            return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
        }
    };
    static ScreenBox BoxOf(const DrawItem& item) {
        const float left = item.position.x - item.pivot.x * item.size.x;
        const float top = item.position.y - item.pivot.y * item.size.y;
        return {left, top, left + item.size.x, top + item.size.y};
    }
    // Where each text's glyphs lie in the last drawn frame, by its object.
    std::vector<std::pair<const engine::SceneObject*, ScreenBox>> DrawnTexts() const {
        std::vector<std::pair<const engine::SceneObject*, ScreenBox>> texts;
        for (const Renderer::DrawnText& text : app->renderer()->lastTexts()) {
            texts.push_back({text.object, {text.box.x, text.box.y, text.box.x + text.box.w, text.box.y + text.box.h}});
        }
        return texts;
    }
    // The text an object draws in the last frame; empty when it draws none.
    std::string HudText(const std::string& object) const {
        const DrawItem* item = DrawnItem(object);
        if (item == nullptr || item->kind != DrawItem::Kind::Text || item->object->text() == nullptr) return {};
        return item->object->text()->text;
    }

    const engine::TemporaryFolder folder{"berrova-window"};
    const std::filesystem::path dir = folder.Path();
    std::unique_ptr<App> app;
};

}  // namespace berrova::testing

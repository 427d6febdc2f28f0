#pragma once
// The desktop program: an SDL window playing the game (the first scene, the title, the lobby and
// its stages, or one stage at once with --stage), or a headless run that renders a number of
// frames of it (optionally with scripted touches) into a PNG.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/app_options.h"
#include "app/viewport.h"
#include "profile/date_source.h"
#include "engine/vec2.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace berrova::engine {
class LoadedScene;
class MainLoop;
class Preferences;
class Scene;
class SceneManager;
class SceneObject;
}  // namespace berrova::engine

namespace berrova {

class MainScene;
class Renderer;
class ScriptPlayer;
class SdlAudioSink;
class SdlPlatform;
class TextRenderer;
class TextureCache;

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs to the end: the window closed, the frame count reached (or, for a screenshot with a
    // script and no frame count, the script played) and the screenshot written. Returns the
    // process exit code (0 on success, 1 when start-up, the stage or the screenshot failed).
    int Run();

    // The pieces Run is made of, for driving the window frame by frame. Start opens SDL, the
    // window and the stage (false when any of them fails; the app is then only good for
    // destruction). RunOneFrame plays the script's due touches, handles every queued SDL event
    // and runs one frame of `seconds`; with `draw` false the frame is not drawn. It returns false
    // once the window has been asked to close.
    bool Start();
    bool RunOneFrame(double seconds, bool draw = true);

    // Called with the main scene after it is built and before it opens; set it before Start
    // (e.g. to change a stage's record for one run).
    void SetBeforeStageStart(std::function<void(engine::Scene&)> beforeStart) { beforeStart_ = std::move(beforeStart); }

    // Where a field point shows, in window points (the coordinates of SDL mouse events): the
    // camera, the letterbox offset and the window's point-to-pixel ratio.
    engine::Vec2 WorldToWindow(engine::Vec2 world) const;
    // The window point at the centre of the active button whose object has this name, if any.
    std::optional<engine::Vec2> ButtonCentreInWindow(std::string_view name) const;
    SDL_Window* window() const { return window_; }
    // Every command of the script has been played (true without a script).
    bool ScriptFinished() const;

    // The main scene (null until it has loaded: the first scene and the title run before it) and
    // what the last frame drew.
    const MainScene* mainScene() const { return mainScene_; }
    // The scene running now (null before Start).
    engine::Scene* activeScene() const { return scene_; }
    const Renderer* renderer() const { return renderer_.get(); }
    const TextRenderer* texts() const { return texts_.get(); }
    const TextureCache* textures() const { return textures_.get(); }

    // Gives the text renderer and the pictures the profile's language when it differs, so texts
    // of every script take the faces of the player's language and word pictures show its
    // lettering. Run calls it at start-up and before each frame.
    void SyncLanguage();

    // Writes the frame last drawn as a PNG; false (logged) when it cannot.
    bool SaveScreenshot(const std::string& path) const;

private:
    void Shutdown();
    // Whether SDL's video driver shows windows on a screen (not offscreen or dummy).
    static bool HasDisplay();
    // Tells the player on standard error that there is no screen and what runs without one.
    static void TellNoDisplay(const std::string& detail);
    void HandleEvent(const SDL_Event& event);
    // The window went to the background (lost focus, minimised, hidden) or came back: play
    // hears it once per trip, after any press held is let go.
    void SetInBackground(bool isInBackground);
    void UpdateViewport();
    bool HandleInputs();
    void StepFrame(double seconds, bool draw);
    engine::Vec2 ToViewport(float windowX, float windowY) const;
    engine::Vec2 ViewportToWindow(engine::Vec2 screen) const;
    // Output pixels per window point, horizontally and vertically (1 when unknown).
    engine::Vec2 PixelsPerPoint() const;
    void FingerEvent(const SDL_Event& event);
    void WheelEvent(const SDL_Event& event);
    // The scene manager switched scenes: the window follows the new one.
    void OnSceneChanged(engine::LoadedScene& loaded);
    void PointerDown(engine::Vec2 point);
    void PointerMove(engine::Vec2 point);
    void PointerUp(engine::Vec2 point);
    void Render();

    AppOptions options_;
    LocalDateSource localDates_;  // the window's daily bonus follows the device calendar
    bool headless_ = false;
    bool startTried_ = false;
    bool sdlStarted_ = false;
    bool quit_ = false;
    bool skipRender_ = false;
    bool inBackground_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    PixelRect viewport_;
    std::unique_ptr<SdlPlatform> platform_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> texts_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SdlAudioSink> audio_;
    std::unique_ptr<engine::Preferences> store_;
    std::unique_ptr<engine::SceneManager> scenes_;
    std::unique_ptr<ScriptPlayer> script_;
    engine::Scene* scene_ = nullptr;     // the active scene's, while it runs
    engine::MainLoop* loop_ = nullptr;   // and its frame loop
    MainScene* mainScene_ = nullptr;     // the main scene, once it is the active one
    bool failed_ = false;                // a scene could not be loaded
    // The finger that owns the touch on a touch screen; other fingers are ignored until it lifts.
    std::optional<std::pair<int64_t, int64_t>> finger_;  // touch device and finger
    std::function<void(engine::Scene&)> beforeStart_;
};

}  // namespace berrova

#pragma once
// The desktop program: an SDL window playing a stage, or a headless run that renders a number
// of frames of it (optionally with scripted touches) into a PNG.
#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/viewport.h"
#include "profile/date_source.h"
#include "engine/vec2.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace berrova::engine {
class Scene;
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

    // The stage in play and what the last frame drew (null before Run starts the scene).
    const MainScene* mainScene() const { return mainScene_.get(); }
    const Renderer* renderer() const { return renderer_.get(); }
    const TextRenderer* texts() const { return texts_.get(); }

    // Gives the text renderer the profile's language when it differs, so texts of every script
    // take the faces of the player's language. Run calls it at start-up and before each frame.
    void SyncTextLanguage();

private:
    bool Start();
    void Shutdown();
    void HandleEvent(const SDL_Event& event);
    void UpdateViewport();
    engine::Vec2 ToViewport(int windowX, int windowY) const;
    void PointerDown(engine::Vec2 point);
    void PointerUp(engine::Vec2 point);
    void Render();
    bool SaveScreenshot(const std::string& path) const;

    AppOptions options_;
    LocalDateSource localDates_;  // the window's daily bonus follows the device calendar
    bool headless_ = false;
    bool sdlStarted_ = false;
    bool quit_ = false;
    bool skipRender_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    PixelRect viewport_;
    std::unique_ptr<SdlPlatform> platform_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> texts_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SdlAudioSink> audio_;
    std::unique_ptr<MainScene> mainScene_;
    std::unique_ptr<ScriptPlayer> script_;
    engine::Scene* scene_ = nullptr;  // the main scene's, while it runs
    engine::SceneObject* pressedButton_ = nullptr;
};

}  // namespace berrova

#pragma once
// The desktop program: an SDL window showing the main scene, or a headless run that renders a
// number of frames into a PNG.
#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/viewport.h"
#include "engine/vec2.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace berrova::engine {
class MainLoop;
class Scene;
class SceneObject;
}  // namespace berrova::engine

namespace berrova {

class MainScene;
class Renderer;
class SdlPlatform;
class TextRenderer;
class TextureCache;

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs to the end: the window closed, the frame count reached or the screenshot written.
    // Returns the process exit code (0 on success, 1 when start-up or the screenshot failed).
    int Run();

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
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::MainLoop> loop_;
    std::unique_ptr<MainScene> mainScene_;
    engine::SceneObject* pressedButton_ = nullptr;
};

}  // namespace berrova

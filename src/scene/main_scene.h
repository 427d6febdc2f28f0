#pragma once
// The main scene as the window shows it: the lobby and a stage in play (PlaySession, with its HUD)
// and the field's art around it (background, vine walls, floor, frame). Built at once (Start) or
// step by step for the scene manager's asynchronous load.
#include <optional>
#include <string>

#include "engine/main_loop.h"
#include "engine/vec2.h"
#include "scene/field_art.h"
#include "scene/play_session.h"

namespace berrova::engine {
class Scene;
class SceneObject;
}  // namespace berrova::engine

namespace berrova {

class Ball;

class MainScene {
public:
    MainScene();
    ~MainScene();
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    // Builds the session and the field art, and opens as the options say. False with a reason
    // when it cannot.
    bool Start(const PlaySessionOptions& options, std::string& error);

    // The same in steps: LoadStep 0 ... kLoadSteps - 1, then Open.
    static constexpr int kLoadSteps = PlaySession::kLoadSteps;
    bool LoadStep(int index, const PlaySessionOptions& options, std::string& error);
    void Open() { session_.Open(options_); }

    PlaySession& session() { return session_; }
    const PlaySession& session() const { return session_; }
    // Null before a successful Start.
    engine::Scene* scene() const { return session_.scene(); }
    engine::MainLoop* loop() const { return session_.loop(); }
    engine::SceneObject* fieldArt() const { return art_; }

    // The live ball with this spawn number (the one nearest `near` when several share it), or
    // null. Live: on the field and not bursting.
    const Ball* FindBall(int spawnNum, std::optional<engine::Vec2> near = std::nullopt) const;

private:
    void BuildFieldArt(engine::Scene& scene);

    PlaySession session_;
    PlaySessionOptions options_;
    engine::SceneObject* art_ = nullptr;
};

}  // namespace berrova

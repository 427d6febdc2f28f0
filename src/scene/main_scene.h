#pragma once
// The main scene as the window shows it: a stage in play (PlaySession, with its HUD) and the
// field's art around it (background, vine walls, floor, frame).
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

    // Builds the stage session and the field art, and starts the stage. False with a
    // reason when the stage cannot be played.
    bool Start(const PlaySessionOptions& options, std::string& error);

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
    engine::SceneObject* art_ = nullptr;
};

}  // namespace berrova

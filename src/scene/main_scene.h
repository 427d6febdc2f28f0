#pragma once
// Builds the main scene: the walled play field with its art, and 49 fruit balls dealt from above
// a few rows at a time, settling under physics. A click on a ball highlights it.
#include <array>
#include <cstdint>
#include <vector>

#include "definitions/data_master.h"
#include "engine/main_loop.h"
#include "engine/random.h"
#include "engine/sequence.h"
#include "engine/vec2.h"

namespace berrova::engine {
class Body;
class Scene;
class SceneObject;
}  // namespace berrova::engine

namespace berrova {

struct MainSceneOptions {
    uint64_t seed = 1;
    int ballCount = DataMaster::totalBallCount;
    // Chosen fruit skin per colour (0 = first skin, 1 = second).
    std::array<int, DataMaster::ColorCount> skins{};
    // Spawn-grid rows dealt at once, and the game seconds between deals.
    int rowsPerDeal = 2;
    double dealInterval = 0.3;
};

// One ball on the field: its objects and its body. Made once with the scene, dealt later.
struct FieldBall {
    engine::SceneObject* object = nullptr;  // the body sprite; follows the physics body
    engine::SceneObject* glow = nullptr;    // highlight halo, off unless selected
    engine::SceneObject* eyes = nullptr;    // front layer: open or closed eyes
    engine::SceneObject* touch = nullptr;   // carries the touch circle
    engine::Body* body = nullptr;
    DataMaster::BallType ballType = DataMaster::BallType::Yellow;
    int skinType = 0;
    int ballNum = 0;  // spawn place, 1-based
    int depth = 0;    // base sorting order
    bool isDealt = false;
    bool isHighlighted = false;
};

class MainScene : public engine::SequenceOwner {
public:
    // Builds everything under scene.Root() and hooks the per-frame work into the loop. Both must
    // outlive this object.
    MainScene(engine::Scene& scene, engine::MainLoop& loop, MainSceneOptions options = {});
    ~MainScene() override;
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    const std::vector<FieldBall>& balls() const { return balls_; }
    int dealtCount() const;
    // The ball whose touch circle holds the world point, or null.
    const FieldBall* BallAt(engine::Vec2 worldPoint) const;
    // The highlighted ball, or null.
    const FieldBall* highlighted() const;
    engine::SceneObject& fieldRoot() const { return *field_; }
    engine::SceneObject& uiRoot() const { return *ui_; }

    // Highlights the ball under a screen point (pixels of the game viewport) and clears the
    // previous highlight; a point on no ball just clears it. Returns the ball, or null.
    const FieldBall* SelectAtScreen(engine::Vec2 screenPoint);

private:
    void BuildField();
    void BuildBalls();
    void BuildUi();
    void Deal(FieldBall& ball);
    void SetHighlight(FieldBall& ball, bool on);
    engine::Sequence DealBalls();
    void FollowBodies();
    void Blink();
    void ReadClicks();

    engine::Scene* scene_;
    engine::MainLoop* loop_;
    MainSceneOptions options_;
    engine::Random colourRandom_;
    engine::Random blinkRandom_;
    engine::SceneObject* field_ = nullptr;
    engine::SceneObject* ui_ = nullptr;
    std::vector<FieldBall> balls_;
    std::vector<engine::MainLoop::HookId> hooks_;
    double nextBlink_ = 0.0;
};

}  // namespace berrova

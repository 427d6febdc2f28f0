#pragma once
// Builds the play part of the main scene: the field and its frames, the pools of
// balls, sparks and effects, the four bomb blast areas, the field-dimming
// animation, and the play controller wired to them. The pieces live in a
// PlayField controller added before GameMaster, so they outlive it.
#include <memory>
#include <vector>

#include "engine/animator.h"
#include "engine/object_pool.h"

namespace berrova::engine {
class MainLoop;
class Scene;
class SceneObject;
class Body;
}  // namespace berrova::engine

namespace berrova {

class Ball;
class BallDestroyEffect;
class Bomb;
class DropCollisionManager;
class GameMaster;

// The field dimmer: a dark sheet over the whole field whose alpha the dimming clips animate. It
// draws above the resting balls (below 600) and under the balls of the chain and those glowing
// as its continuation (640 up), so dragging darkens everything but them.
struct FieldDimmer {
    static constexpr const char* name = "SelectBlack";
    static constexpr const char* picture = "select_black";
    static constexpr int sortingOrder = 630;
};

// The badges that ride on field pieces: count badges on UFOs, jailed balls, time bombs and
// reapers, and the reapers' colour badges with one mark per colour. They draw over every ball
// and the dimmer, so a count stays readable while the field is dimmed.
struct FieldBadges {
    static constexpr int countBadges = 20;
    static constexpr int colourBadges = 5;
    static constexpr int sortingOrder = 1050;
    static constexpr int hitFlashOrder = 1040;  // hit flashes at boxes and the boss, under the badges
};

struct PlaySceneOptions {
    int ballPoolSize = 100;     // the field's balls plus bombs and refills in flight
    int sparkPoolSize = 60;
    int effectPoolSize = 12;    // each explosion, touch and hit effect pool
};

// What the play part of the scene is made of. One per scene.
class PlayField {
public:
    PlayField(engine::Scene& scene, const PlaySceneOptions& options);
    ~PlayField();
    PlayField(const PlayField&) = delete;
    PlayField& operator=(const PlayField&) = delete;

    // Once per physics step, before the controller reads the touch: every ball
    // on the field follows its body and its link line.
    void FollowBodies();

    engine::SceneObject& field() const { return *field_; }
    engine::ObjectPool<Ball>& ballPool() { return ballPool_; }
    engine::ObjectPool<BallDestroyEffect>& sparkPool() { return sparkPool_; }
    const engine::AnimationLibrary& clips() const { return clips_; }

private:
    friend GameMaster& BuildPlayScene(engine::Scene&, engine::MainLoop&, const PlaySceneOptions&);
    engine::SceneObject& Element(const char* name, bool active);
    void BuildFrames(engine::Scene& scene);
    void BuildClips();
    void BuildBadges(GameMaster& gm);
    void Wire(GameMaster& gm);

    engine::Scene* scene_;
    engine::SceneObject* field_ = nullptr;
    engine::SceneObject* effects_ = nullptr;
    engine::AnimationLibrary clips_;
    engine::Body* frameBody_ = nullptr;
    std::unique_ptr<DropCollisionManager> dropSensor_;  // on the floor of frameBody_
    engine::ObjectPool<Ball> ballPool_;
    engine::ObjectPool<BallDestroyEffect> sparkPool_;
    engine::ObjectPool<engine::SceneObject> touchPool_;
    engine::ObjectPool<engine::SceneObject> bombSPool_;
    engine::ObjectPool<engine::SceneObject> bombMPool_;
    engine::ObjectPool<engine::SceneObject> bombLPool_;
    engine::ObjectPool<engine::SceneObject> bombXLPool_;
    engine::ObjectPool<engine::SceneObject> rockHitPool_;
    engine::ObjectPool<engine::SceneObject> seedHitPool_;
    std::vector<std::unique_ptr<Bomb>> bombAreas_;
};

// Adds the PlayField and the GameMaster to `scene` and hooks the per-step work
// into `loop` (ball bodies first, then the touch). The loop must not outlive the scene.
GameMaster& BuildPlayScene(engine::Scene& scene, engine::MainLoop& loop, const PlaySceneOptions& options = {});

}  // namespace berrova

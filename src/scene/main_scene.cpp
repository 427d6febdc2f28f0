#include "scene/main_scene.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "scene/ball_art.h"
#include "scene/field_layout.h"

namespace berrova {
namespace {

// Drawing bands: background, halos, balls (base + spawn place), the focused ball, field edges.
constexpr int kOrderBackground = -100;
constexpr int kOrderGlow = 150;
constexpr int kOrderBallBase = 203;
constexpr int kOrderFocus = 400;
constexpr int kOrderWalls = 900;
constexpr int kOrderFrame = 1000;

constexpr float kBallMass = 0.01f;
constexpr float kBallGravityScale = 2.0f;
constexpr float kHighlightScale = 1.12f;
constexpr double kBlinkInterval = 0.75;

}  // namespace

MainScene::MainScene(engine::Scene& scene, engine::MainLoop& loop, MainSceneOptions options)
    : engine::SequenceOwner(scene.GetSequencer()),
      scene_(&scene),
      loop_(&loop),
      options_(options),
      colourRandom_(options.seed),
      blinkRandom_(options.seed ^ 0x5bd1e995u) {
    options_.ballCount = std::clamp(options_.ballCount, 0, DataMaster::ballPoolCount);
    options_.rowsPerDeal = std::max(1, options_.rowsPerDeal);
    BuildField();
    BuildBalls();
    BuildUi();
    hooks_.push_back(loop.AddFrameUpdateHook([this](const engine::Clock&) {
        ReadClicks();
        FollowBodies();
        Blink();
    }));
    StartSequence(DealBalls(), "DealBalls");
}

MainScene::~MainScene() {
    StopAllSequences();
    for (engine::MainLoop::HookId id : hooks_) loop_->RemoveFrameUpdateHook(id);
}

void MainScene::BuildField() {
    field_ = &scene_->Root().CreateChild("Field");

    auto picture = [this](const char* name, const char* id, engine::Vec2 position, int order) -> engine::SceneObject& {
        engine::SceneObject& object = field_->CreateChild(name);
        object.SetLocalPosition(position);
        engine::Sprite& sprite = object.AddSprite();
        sprite.picture = id;
        sprite.sortingOrder = order;
        return object;
    };
    const float middleY = (FieldLayout::floorY + FieldLayout::topEdgeY) * 0.5f;
    picture("Background", art::kFieldBackground, {0.0f, 0.0f}, kOrderBackground);
    // The vine posts stand just inside the wall faces; the floor picture's ground line
    // (12 of its 160 units from the top) lies on the floor.
    picture("WallLeft", art::kFieldWall, {-FieldLayout::innerHalfWidth - 0.03f, middleY}, kOrderWalls);
    picture("WallRight", art::kFieldWall, {FieldLayout::innerHalfWidth + 0.03f, middleY}, kOrderWalls)
        .sprite()->flipX = true;
    picture("Floor", art::kFieldFloor, {0.0f, FieldLayout::floorY - (80.0f - 12.0f) / 128.0f}, kOrderWalls);
    picture("Frame", art::kFieldFrame, {0.0f, 0.0f}, kOrderFrame);

    engine::BodyDef def;
    def.type = engine::BodyDef::Type::Static;
    engine::Body* walls = scene_->GetPhysics().CreateBody(def);
    if (!walls) return;
    const float half = FieldLayout::wallThickness * 0.5f;
    const float wallHalfHeight = (FieldLayout::wallTopY - FieldLayout::floorY) * 0.5f + half;
    const float wallMiddle = (FieldLayout::wallTopY + FieldLayout::floorY) * 0.5f;
    walls->AddBox({half, wallHalfHeight}, {-FieldLayout::innerHalfWidth - half, wallMiddle}, 0.0f, false,
                  engine::kLayerWall);
    walls->AddBox({half, wallHalfHeight}, {FieldLayout::innerHalfWidth + half, wallMiddle}, 0.0f, false,
                  engine::kLayerWall);
    walls->AddBox({FieldLayout::innerHalfWidth + FieldLayout::wallThickness, half}, {0.0f, FieldLayout::floorY - half},
                  0.0f, false, engine::kLayerWall);
}

void MainScene::BuildBalls() {
    engine::SceneObject& container = field_->CreateChild("Balls");
    balls_.resize(static_cast<std::size_t>(options_.ballCount));
    int n = 0;
    for (FieldBall& ball : balls_) {
        ++n;
        ball.ballNum = n;
        ball.depth = kOrderBallBase + n;
        ball.ballType = static_cast<DataMaster::BallType>(colourRandom_.Next(0, DataMaster::ColorCount));
        ball.skinType = options_.skins[static_cast<std::size_t>(ToInt(ball.ballType))] == 1 ? 1 : 0;

        engine::SceneObject& object = container.CreateChild("Ball");
        object.SetActive(false);
        engine::Sprite& body = object.AddSprite();
        body.picture = art::BallPicture(ball.ballType, ball.skinType);
        body.sortingOrder = ball.depth;
        object.SetLocalScale(DataMaster::ballSize);
        ball.object = &object;

        engine::SceneObject& glow = object.CreateChild("Glow");
        engine::Sprite& halo = glow.AddSprite();
        halo.picture = art::kBallGlow;
        halo.sortingOrder = kOrderGlow;
        halo.tint = art::GlowColor(ball.ballType);
        glow.SetLocalScale(1.25f);
        glow.SetActive(false);
        ball.glow = &glow;

        engine::SceneObject& eyes = object.CreateChild("Eyes");
        engine::Sprite& front = eyes.AddSprite();
        front.picture = art::kEyesOpen;
        front.sortingOrder = ball.depth;
        ball.eyes = &eyes;

        ball.touch = &object.CreateChild("Touch");

        engine::BodyDef def;
        def.type = engine::BodyDef::Type::Dynamic;
        def.position = FieldLayout::SpawnPosition(n);
        def.gravityScale = kBallGravityScale;
        def.userData = &ball;
        ball.body = scene_->GetPhysics().CreateBody(def);
        if (!ball.body) continue;
        ball.body->AddCircle(DataMaster::ballColSize, {}, false, engine::kLayerBall);
        if (engine::Collider* touch = ball.body->AddCircle(DataMaster::ballCheckColSize, {}, true, engine::kLayerTouch)) {
            touch->SetUserData(&ball);
        }
        ball.body->SetMass(kBallMass);
        ball.body->SetEnabled(false);
    }
}

void MainScene::BuildUi() {
    ui_ = &scene_->Root().CreateChild("Canvas");
    ui_->SetSpace(engine::Space::UI);
    engine::SceneObject& title = ui_->CreateChild("Title");
    title.SetSpace(engine::Space::UI);
    title.SetLocalPosition({0.0f, 560.0f});
    engine::Text& text = title.AddText();
    text.text = "Berrova";
    text.font = "bold";
    text.fontSize = 52;
    text.color = {1.0f, 0.93f, 0.7f, 1.0f};
    text.outline = true;
    text.outlineColor = {0.16f, 0.1f, 0.18f, 1.0f};
}

engine::Sequence MainScene::DealBalls() {
    const int perDeal = options_.rowsPerDeal * FieldLayout::spawnColumns;
    std::size_t next = 0;
    while (next < balls_.size()) {
        for (int i = 0; i < perDeal && next < balls_.size(); ++i) Deal(balls_[next++]);
        co_await engine::WaitGame(options_.dealInterval);
    }
}

void MainScene::Deal(FieldBall& ball) {
    if (!ball.object || !ball.body) return;
    ball.body->SetPosition(FieldLayout::SpawnPosition(ball.ballNum));
    ball.body->SetVelocity({});
    ball.body->SetEnabled(true);
    ball.body->SetAwake(true);
    ball.object->SetActive(true);
    ball.isDealt = true;
    FollowBodies();
}

void MainScene::FollowBodies() {
    for (FieldBall& ball : balls_) {
        if (!ball.isDealt || !ball.body) continue;
        ball.object->SetLocalPosition(ball.body->Position());
        ball.object->SetLocalRotation(ball.body->AngleDegrees());
    }
}

void MainScene::Blink() {
    const double now = scene_->GetClock().gameTime;
    if (now < nextBlink_) return;
    nextBlink_ = now + kBlinkInterval;
    for (FieldBall& ball : balls_) {
        if (!ball.eyes || !ball.eyes->sprite()) continue;
        const bool closed = blinkRandom_.Next(1, 10) == 1;
        ball.eyes->sprite()->picture = closed ? art::kEyesClosed : art::kEyesOpen;
    }
}

void MainScene::ReadClicks() {
    const engine::Input& input = scene_->GetInput();
    if (input.Began() && !input.IsOverUi()) SelectAtScreen(input.ScreenPosition());
}

int MainScene::dealtCount() const {
    return static_cast<int>(std::count_if(balls_.begin(), balls_.end(), [](const FieldBall& b) { return b.isDealt; }));
}

const FieldBall* MainScene::BallAt(engine::Vec2 worldPoint) const {
    for (engine::Collider* collider : scene_->GetPhysics().OverlapPoint(worldPoint, engine::LayerMask(engine::kLayerTouch))) {
        if (const auto* ball = static_cast<const FieldBall*>(collider->UserData())) return ball;
    }
    return nullptr;
}

const FieldBall* MainScene::highlighted() const {
    for (const FieldBall& ball : balls_) {
        if (ball.isHighlighted) return &ball;
    }
    return nullptr;
}

const FieldBall* MainScene::SelectAtScreen(engine::Vec2 screenPoint) {
    const FieldBall* hit = BallAt(scene_->GetCamera().ScreenToWorld(screenPoint));
    for (FieldBall& ball : balls_) {
        if (ball.isHighlighted && &ball != hit) SetHighlight(ball, false);
    }
    if (hit) SetHighlight(balls_[static_cast<std::size_t>(hit - balls_.data())], true);
    return hit;
}

void MainScene::SetHighlight(FieldBall& ball, bool on) {
    ball.isHighlighted = on;
    if (ball.glow) ball.glow->SetActive(on);
    if (!ball.object) return;
    ball.object->SetLocalScale(DataMaster::ballSize * (on ? kHighlightScale : 1.0f));
    // A highlighted ball draws above its neighbours, its halo just below it.
    const int order = on ? kOrderFocus : ball.depth;
    if (ball.object->sprite()) ball.object->sprite()->sortingOrder = order;
    if (ball.eyes && ball.eyes->sprite()) ball.eyes->sprite()->sortingOrder = order;
    if (ball.glow && ball.glow->sprite()) ball.glow->sprite()->sortingOrder = on ? kOrderFocus - 1 : kOrderGlow;
}

}  // namespace berrova

#include "scene/main_scene.h"

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "scene/field_art.h"
#include "scene/field_layout.h"

namespace berrova {

MainScene::MainScene() = default;

MainScene::~MainScene() = default;

bool MainScene::Start(const PlaySessionOptions& options, std::string& error) {
    for (int step = 0; step < kLoadSteps; ++step) {
        if (!LoadStep(step, options, error)) return false;
    }
    Open();
    return true;
}

bool MainScene::LoadStep(int index, const PlaySessionOptions& options, std::string& error) {
    if (index == 0) {
        art_ = nullptr;
        options_ = options;
    }
    // The field's art joins the play field's group before the lobby, built by the last step.
    if (index == kLoadSteps - 1 && session_.scene() != nullptr) BuildFieldArt(*session_.scene());
    return session_.LoadStep(index, options, error);
}

void MainScene::BuildFieldArt(engine::Scene& scene) {
    art_ = &scene.Root().CreateChild("FieldArt");
    auto picture = [this](const char* name, const char* id, engine::Vec2 position, int order) -> engine::SceneObject& {
        engine::SceneObject& object = art_->CreateChild(name);
        object.SetLocalPosition(position);
        engine::Sprite& sprite = object.AddSprite();
        sprite.picture = id;
        sprite.sortingOrder = order;
        return object;
    };
    const float middleY = (FieldLayout::floorY + FieldLayout::topEdgeY) * 0.5f;
    picture("Background", art::kFieldBackground, {0.0f, 0.0f}, FieldArtOrder::background);
    // The vine posts stand on the wall faces, at the screen's edges (the field is nearly as
    // wide as the screen), a little over the outermost balls; the floor picture's ground line (12 of
    // its 160 units from the top) lies on the floor.
    picture("WallLeft", art::kFieldWall, {-FieldLayout::innerHalfWidth + 0.01f, middleY}, FieldArtOrder::walls);
    picture("WallRight", art::kFieldWall, {FieldLayout::innerHalfWidth - 0.01f, middleY}, FieldArtOrder::walls)
        .sprite()->flipX = true;
    picture("Floor", art::kFieldFloor, {0.0f, FieldLayout::floorY - (80.0f - 12.0f) / 128.0f}, FieldArtOrder::walls);
    picture("Frame", art::kFieldFrame, {0.0f, 0.0f}, FieldArtOrder::frame);
}

const Ball* MainScene::FindBall(int spawnNum, std::optional<engine::Vec2> near) const {
    const GameMaster* gm = session_.gameMaster();
    if (!gm) return nullptr;
    const Ball* best = nullptr;
    float bestDistance = 0.0f;
    // Reapers and drop balls stand on the field but are kept apart from the ball list.
    for (const GameMaster::BallList* list : {&gm->ballList, &gm->reapers.reaperList, &gm->drops.seedBallList}) {
        for (const Ball* ball : *list) {
            if (!IsLive(ball) || ball->ballNum != spawnNum) continue;
            if (!near) return ball;
            const engine::Vec2 d = ball->WorldPosition() - *near;
            const float distance = d.x * d.x + d.y * d.y;
            if (!best || distance < bestDistance) {
                best = ball;
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace berrova

/*
 * Builds a wall piece from a scene object, which carries three sprite children, and a separate
 * static physics body. The two are not linked by the engine here, so each move or change of
 * visibility is applied to both. The body may be null, and the piece then works as a picture only.
 */
#include "play/wall.h"

#include "engine/physics.h"
#include "engine/scene_object.h"
#include "play/ball_pictures.h"

namespace berrova {
namespace {

constexpr int kWallOrder = 320;  // above resting balls, below anything lit or in a chain

engine::SceneObject& Look(engine::SceneObject& parent, const char* name, const char* picture) {
    engine::SceneObject& look = parent.CreateChild(name);
    engine::Sprite& sprite = look.AddSprite();
    sprite.picture = picture;
    sprite.sortingOrder = kWallOrder;
    look.SetLocalScale(0.775f);
    return look;
}

}  // namespace

Wall::Wall(engine::SceneObject& parent, engine::PhysicsWorld& physics) : physics_(&physics) {
    object_ = &parent.CreateChild("Wall");
    // All three looks must exist before SetWallType at the end of the constructor, which switches
    // each without a null check.
    objWallBall = &Look(*object_, "WallBall", pictures::kWallBall);
    objWallSkull = &Look(*object_, "WallSkull", pictures::kWallSkull);
    objWallGear = &Look(*object_, "WallGear", pictures::kWallGear);
    engine::BodyDef def;
    def.type = engine::BodyDef::Type::Static;
    def.position = object_->WorldPosition();
    def.userData = this;
    body_ = physics.CreateBody(def);
    if (body_ != nullptr) body_->AddCircle(kRadius, {}, false, engine::kLayerWall);
    SetWallType('1');
}

Wall::~Wall() {
    // Only the body is destroyed here; the scene object was created as a child of `parent`.
    if (body_ != nullptr) physics_->DestroyBody(body_);
}

void Wall::SetWallType(char index) {
    objWallBall->SetActive(index != '2' && index != '3');
    objWallSkull->SetActive(index == '2');
    objWallGear->SetActive(index == '3');
}

void Wall::SetLocalPosition(engine::Vec2 position) {
    object_->SetLocalPosition(position);
    // The object moves first, because the body takes world coordinates and reads them back from
    // it.
    if (body_ != nullptr) body_->SetPosition(object_->WorldPosition());
}

engine::Vec2 Wall::LocalPosition() const { return object_->localPosition(); }

void Wall::SetActive(bool active) {
    object_->SetActive(active);
    if (body_ != nullptr) body_->SetEnabled(active);
}

bool Wall::IsActive() const { return object_->activeSelf(); }

}  // namespace berrova

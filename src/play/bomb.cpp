#include "play/bomb.h"

#include <algorithm>

#include "engine/physics.h"
#include "engine/scene_object.h"
#include "play/ball.h"
#include "play/ball_pictures.h"

namespace berrova {
namespace {

// Half-lengths that cross the whole field (5.62 wide between the walls, balls from the floor at
// -3.85 up to where new balls are dealt) from any place inside it.
constexpr float kFieldWidth = 5.5f;
constexpr float kFieldHeight = 16.0f;
// The area picture draws over the dimmed field (the dimmer is at 630) while a bomb is held.
constexpr int kAreaSortingOrder = 631;

}  // namespace

Bomb::Bomb(engine::SceneObject& parent, engine::PhysicsWorld& physics, BombType size)
    : size_(size), physics_(&physics) {
    object_ = &parent.CreateChild("BombArea");
    engine::Sprite& sprite = object_->AddSprite();
    // Shown only while the bomb is held, in the shape its blast takes, at world size: the circles
    // reach as far as the centres of the balls they take (radius plus a ball's solid radius), the
    // cross and the whole field.
    sprite.enabled = false;
    sprite.sortingOrder = kAreaSortingOrder;
    sprite.picture = size == BombType::BombM    ? pictures::kBombAreaCross
                     : size == BombType::BombL  ? pictures::kBombAreaLargeCircle
                     : size == BombType::BombXL ? pictures::kBombAreaAll
                                                : pictures::kBombAreaCircle;

    engine::BodyDef def;
    def.type = engine::BodyDef::Type::Kinematic;
    def.position = parent.TransformPoint({});
    def.userData = this;
    body_ = physics.CreateBody(def);
    if (body_ != nullptr) {
        std::vector<engine::Collider*> shapes;
        switch (size) {
            case BombType::BombS: shapes.push_back(body_->AddCircle(kSmallRadius, {}, true, engine::kLayerBomb)); break;
            case BombType::BombM:
                shapes.push_back(body_->AddBox({kFieldWidth, kCrossHalfThickness}, {}, 0.0f, true, engine::kLayerBomb));
                shapes.push_back(body_->AddBox({kCrossHalfThickness, kFieldHeight}, {}, 0.0f, true, engine::kLayerBomb));
                break;
            case BombType::BombL: shapes.push_back(body_->AddCircle(kLargeRadius, {}, true, engine::kLayerBomb)); break;
            case BombType::BombXL:
                shapes.push_back(body_->AddBox({kFieldWidth, kFieldHeight}, {}, 0.0f, true, engine::kLayerBomb));
                break;
            default: break;
        }
        for (engine::Collider* shape : shapes) {
            if (shape == nullptr) continue;
            shape->SetUserData(this);
            shape->SetTriggerCallback([this](const engine::TriggerEvent& event) { OnTrigger(event); });
        }
    }
    SetActive(false);
}

Bomb::~Bomb() {
    if (body_ != nullptr) physics_->DestroyBody(body_);
}

bool Bomb::IsActive() const { return object_->activeSelf(); }

void Bomb::SetActive(bool active) {
    object_->SetActive(active);
    if (body_ != nullptr) {
        body_->SetEnabled(active);
        if (active) body_->SetAwake(true);
    }
}

void Bomb::OnTrigger(const engine::TriggerEvent& event) {
    if (event.other == nullptr || event.other->Layer() != engine::kLayerBall) return;
    Ball* other = Ball::FromCollider(event.other);
    if (event.begin) OnTriggerEnter(other);
    else OnTriggerExit(other);
}

bool Bomb::IsListed(const Ball* target) const {
    return std::find(bombAreaBalls.begin(), bombAreaBalls.end(), target) != bombAreaBalls.end();
}

void Bomb::OnTriggerEnter(Ball* other) {
    ball = other;
    if (!IsLive(other) || IsListed(other)) return;
    bombAreaBalls.push_back(other);
}

void Bomb::OnTriggerExit(Ball* other) {
    ball = other;
    if (other == nullptr || !IsListed(other)) return;
    other->HideGlowEffect(false);
    bombAreaBalls.erase(std::find(bombAreaBalls.begin(), bombAreaBalls.end(), other));
}

void Bomb::InitBomb(Ball* target) {
    bombAreaBalls.clear();
    syncBomb = target;
    if (target != nullptr) {
        object_->SetWorldPosition(target->WorldPosition());
        if (body_ != nullptr) body_->SetPosition(target->WorldPosition());
    }
    SetActive(true);
    isShowBombArea = false;
}

void Bomb::ShowBombArea() {
    if (bombAreaBalls.empty()) return;
    isShowBombArea = true;
    // The whole-field area covers the field wherever the bomb lies.
    if (size_ == BombType::BombXL) object_->SetLocalPosition({});
    object_->sprite()->enabled = true;
    for (Ball* listed : bombAreaBalls) {
        if (listed != nullptr) listed->ShowBombArea();
    }
}

void Bomb::HideBombArea() {
    for (Ball* listed : bombAreaBalls) {
        if (listed != nullptr) listed->HideBombArea();
    }
    object_->sprite()->enabled = false;
    isShowBombArea = false;
}

void Bomb::AddBombArea(Ball* target) {
    if (target == nullptr || IsListed(target)) return;
    bombAreaBalls.push_back(target);
    target->ShowBombArea();
}

void Bomb::ClearBallList() {
    HideBombArea();
    bombAreaBalls.clear();
    SetActive(false);
}

}  // namespace berrova

/*
 * Puts a trigger box over a wall piece and passes drop-ball contacts on to the stage's GameMaster.
 * SetActive creates or removes the box. While it exists, its callback runs OnTrigger, which
 * filters by layer, then OnTouch, which filters by ball kind and reports entering or leaving.
 */
#include "play/drop_collision_manager.h"

#include "engine/physics.h"
#include "play/ball.h"
#include "play/game_master.h"

namespace berrova {

DropCollisionManager::DropCollisionManager(engine::Body& wallBody, engine::Vec2 halfSize, engine::Vec2 offset,
                                           bool topWall)
    : isTopWall(topWall), body_(&wallBody), halfSize_(halfSize), offset_(offset) {}

DropCollisionManager::~DropCollisionManager() { SetActive(false); }

void DropCollisionManager::SetActive(bool isOn) {
    // sensor_ doubles as the on/off state, so a repeated call neither adds a second box nor
    // removes one twice.
    if (isOn == IsActive()) return;
    if (!isOn) {
        // This may run from the sensor's own report: the collider goes (with its callback) once
        // the reports are delivered, and reports nothing more meanwhile.
        body_->RemoveCollider(sensor_);
        sensor_ = nullptr;
        return;
    }
    sensor_ = body_->AddBox({halfSize_.x + kMargin, halfSize_.y + kMargin}, offset_, 0.0f, true, engine::kLayerWall);
    if (sensor_ != nullptr) {
        sensor_->SetTriggerCallback([this](const engine::TriggerEvent& event) { OnTrigger(event); });
    }
}

void DropCollisionManager::OnTrigger(const engine::TriggerEvent& event) {
    if (event.other == nullptr || event.other->Layer() != engine::kLayerBall) return;
    OnTouch(Ball::FromCollider(event.other), event.begin);
}

void DropCollisionManager::OnTouch(Ball* other, bool begin) {
    // Stored before the tests below, so it may hold a ball of another kind, or null.
    ball = other;
    if (ball == nullptr || ball->ballType != DataMaster::BallType::Drop || isTopWall) return;
    GameMaster* master = GameMaster::getInstance();
    if (master == nullptr) return;
    if (begin) master->OnColEnterDropBall(ball);
    else master->OnColExitDropBall(ball);
}

}  // namespace berrova

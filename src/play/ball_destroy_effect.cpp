#include "play/ball_destroy_effect.h"

#include "engine/scene_object.h"
#include "play/ball_pictures.h"

namespace berrova {

BallDestroyEffect::BallDestroyEffect(engine::SceneObject& parent, engine::Sequencer& sequencer, float seconds)
    : engine::SequenceOwner(sequencer), time(seconds) {
    particleRenderer = &parent.CreateChild("Spark");
    engine::Sprite& sprite = particleRenderer->AddSprite();
    sprite.picture = pictures::Spark(0);
    sprite.sortingOrder = 1100;
    particleRenderer->SetActive(false);
}

BallDestroyEffect::~BallDestroyEffect() { StopAllSequences(); }

void BallDestroyEffect::SetActive(bool active) { particleRenderer->SetActive(active); }

bool BallDestroyEffect::IsActive() const { return particleRenderer->activeSelf(); }

void BallDestroyEffect::StartDestroyEffect(ObjectPool<BallDestroyEffect>* fromPool, BallType ballType, int skinType) {
    if (!IsActive()) return;
    pool = fromPool;
    if (DataMaster::IsColor(ballType)) {
        material_ = ToInt(ballType) + (skinType == 1 ? 5 : 0);
    } else {
        material_ = ballType == BallType::Rock ? 10 : 0;
    }
    particleRenderer->sprite()->picture = pictures::Spark(material_);
    RestartSequence("DestroyEffect", PlayDestroy());
}

engine::Sequence BallDestroyEffect::PlayDestroy() {
    co_await engine::WaitGame(time);
    DestroyEffect();
}

void BallDestroyEffect::DestroyEffect() {
    if (!IsActive()) return;
    if (pool != nullptr) pool->Push(this);
    else SetActive(false);
}

}  // namespace berrova

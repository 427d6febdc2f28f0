#pragma once
// One piece on the play field. Every obstacle is a Ball changed in place: the five fruit colours,
// bombs, the boss, rocks and boxes (bat, ghost, ice block, snow ball), drop balls, link (rainbow)
// balls and reapers, and the UFO-type balls (UFO, jail ball, time bomb).
//
// A ball is a pooled scene object: a root object that follows a dynamic body, a stack of picture
// layers on child objects, a solid circle on the ball layer and a touch circle on the touch layer
// (both colliders and the body carry the Ball as user data). The class knows how to show itself in
// each state; the rules of when a ball changes live with its callers.
#include <array>
#include <cstdint>
#include <string>

#include "definitions/data_master.h"
#include "engine/sequence.h"
#include "engine/vec2.h"
#include "play/ball_ref.h"
#include "play/eye_blink.h"

namespace berrova::engine {
class Animator;
class AnimationLibrary;
class Body;
class Collider;
class PhysicsWorld;
class SceneObject;
struct Sprite;
}  // namespace berrova::engine

namespace berrova {

class Ball : public engine::SequenceOwner {
public:
    using BallType = DataMaster::BallType;
    using BombType = DataMaster::BombType;
    using BossType = DataMaster::BossType;
    using ItemType = DataMaster::ItemType;

    // Which drawing band the ball's layers use.
    enum class Sorting { Default, Front, Focus };

    // The objects of one ball. Each picture layer is its own child object with one sprite.
    struct Parts {
        engine::SceneObject* root = nullptr;       // follows the body's place; whole-ball scale
        engine::SceneObject* squash = nullptr;     // the squash on landing, upright whatever the turn
        engine::SceneObject* turn = nullptr;       // follows the body's rotation
        engine::SceneObject* body = nullptr;       // spriteBall; body scale
        engine::SceneObject* eyes = nullptr;       // open eyes of a colour ball, under the front layer
        engine::SceneObject* front = nullptr;      // spriteBallFront: fuse, shield, closed eyes
        engine::SceneObject* mark = nullptr;       // mark object, carries spriteMark
        engine::SceneObject* markBack = nullptr;   // spriteMarkBack (child of mark)
        engine::SceneObject* lineRoot = nullptr;   // turns to face the line target
        engine::SceneObject* line = nullptr;       // spriteLine
        engine::SceneObject* glow = nullptr;       // spriteGlow
        engine::SceneObject* glowFocus = nullptr;  // spriteGlowFocus, pulsed by the focus animator
        engine::SceneObject* bombEffect = nullptr;     // objBombEffect
        engine::SceneObject* timeWarnEffect = nullptr; // objTimeWarnEffect
        engine::SceneObject* destroyBall = nullptr;    // objDestroyBall: the flash of the burst
        engine::SceneObject* pop = nullptr;            // the fruit shrinking away in the burst
        engine::SceneObject* popEyes = nullptr;        // its closed eyes (colour balls)
        engine::SceneObject* aniDestroyBall = nullptr;
        engine::SceneObject* aniDestroyCoinBall = nullptr;
        engine::SceneObject* aniDestroyJelly = nullptr;
        engine::SceneObject* coverOff = nullptr;   // a jelly layer wobbling off (child of aniDestroyJelly)
        engine::Body* rigid = nullptr;
        engine::Collider* col = nullptr;       // solid circle, ball layer
    };

    // Builds the ball's objects under `parent` and its body in `physics`, inactive. `parent` is the
    // field object; the ball's local position is relative to it. `clips` (may be null) holds the
    // hit, focus and burst animations. physics and the sequencer must outlive the ball.
    Ball(engine::SceneObject& parent, engine::PhysicsWorld& physics, engine::Sequencer& sequencer,
         const engine::AnimationLibrary* clips = nullptr);
    ~Ball() override;
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;

    // The Ball a collider or body belongs to, or null.
    static Ball* FromCollider(const engine::Collider* collider);
    static Ball* FromBody(const engine::Body* body);

    // --- Activity (used by the pool): object shown and body simulated, or neither. Every deal
    // (a switch on from the pool) gives the ball a new deal serial, so a reference taken before
    // can tell that the ball it meant has gone (BallRef).
    void SetActive(bool active);
    bool IsActive() const;
    uint32_t DealSerial() const { return dealSerial_; }

    // --- Position. Local is relative to the field object; teleports the body.
    void SetLocalPosition(engine::Vec2 position);
    engine::Vec2 LocalPosition() const;
    engine::Vec2 WorldPosition() const;
    void SetWorldPosition(engine::Vec2 position);
    // Per physics step: the object follows the body and the link line follows its target.
    void FixedUpdate();

    // --- Set-up family. Members that start with a full reset say so in ball.cpp.
    void InitBall(BallType type, int ballNum);
    void InitBomb(BombType bombType);
    void InitBombItem();
    void InitBombMItem();
    void InitBoss(BossType bossType, BombType shieldType);
    void InitRock(int hp, int typeIndex);
    void InitBatBoxBall(int hp, int typeIndex);
    void InitSnowBall();
    void InitDrop(int dropTypeNum, bool isBigSize);
    void InitLink();
    void InitUFO(int typeIndex, int hp, int ufoIndex);
    void InitJailBall(int hp);
    void InitTimeBombBall(int typeIndex, int timeCount);
    void InitReaperBall(const std::array<bool, 5>& isMarkedColor, int reaperLockCount, int reaperIndex,
                        int ufoIndex);
    void AddCover(int hp);
    void AddWeb(int hp);
    void AddFrog(int frogType, bool isDiffuse);
    void ChangeIceBlock(int hp, bool isDiffuse);
    // Shows the frog picture of turn `index` (frogs change as turns pass).
    void SetFrogTurn(int index);

    // --- Kind changes.
    void ChangeBallType(BallType type);
    void ChangeBallType(ItemType type);
    void ChangeBallType(BombType type);

    // --- Hits and counters.
    void Damage(int damage);
    void DamageLockCount();
    // The boss's faces: calm, or about to attack, between hits; hurt for `seconds` after one.
    void SetBossReady(bool isReady);
    void ShowBossHurt(double seconds);
    // A layer of jelly wobbles off the ball (before the hit takes it).
    void PlayCoverOffEffect();
    void Dead() { isDead = true; }
    void CancelDead() { isDead = false; }
    // Burst picture, then back to the pool (GameMaster::ReturnBall) 0.5 s later. Inactive: nothing.
    void DestroyBall();
    // The burst has started and the ball waits to go back to the pool.
    bool IsDestroying() const { return isDestroying_; }
    void BombTimeDiscount();
    bool IsAllCompJail() const;
    void RemoveReaperLock(BallType matchType);

    // --- Chain marks and the link line.
    void MarkBall(int index);
    void UnMarkBall();
    void DrawLine(Ball* objTarget);
    void DeleteLine();

    // --- Glow and drawing order.
    void ShowGlowEffect(bool isFocus);
    void HideGlowEffect(bool isForce);
    void PlayFocusAnimation();
    void StopFocusAnimation();
    void ShowBombArea();
    void HideBombArea();
    void ShowBombFireMark();
    void HideBombFireMark();
    void SetForceFocusSorting();
    void SetForceDefaultSorting();
    void SetSorting(Sorting sorting);
    Sorting CurrentSorting() const { return sorting_; }

    // --- Sizes.
    void SizeUp_2();
    void SizeDefalut();
    void SizeDefault();
    void SizeBoss();
    void SizeBigBall();
    void SizeDefalutBall();

    // --- Body and touch.
    void SetLockPosition(bool isOn);
    // The body stops taking part in physics until the ball is dealt again: a piece leaving while
    // another ball takes its place.
    void DisableBody();
    // The finger picks a ball up within its touch radius of the centre (wider than the solid
    // circle, so neighbours' touch areas overlap) while the ball is touchable.
    float TouchRadius() const { return touchRadius_; }
    bool IsTouchable() const { return touchable_; }
    // Touchable, its body in play, and `point` within the touch radius of its centre.
    bool TakesTouchAt(engine::Vec2 point) const;
    void EnableCheckCol();
    void DisableCheckCol();
    void BlockTouchBall();
    void PlayHitAnimation();
    void BlinkEye();

    // --- Read-only views.
    BallType BallKind() const { return ballType; }
    BombType BombKind() const { return bombType; }
    int SkinType() const { return skinType; }
    int BallNum() const { return ballNum; }
    int DropTypeIndex() const { return dropTypeIndex; }
    BallType UFOType() const { return ufoType; }
    int Hp() const { return hp; }
    bool IsDead() const { return isDead; }
    bool IsMarked() const { return isMarked; }
    bool IsItemBomb() const { return isItemBomb; }
    bool IsColorBall() const { return DataMaster::IsColor(ballType); }
    bool IsGlowShown() const;
    bool IsFocusAnimating() const;

    const Parts& parts() const { return parts_; }
    engine::SceneObject& object() const { return *parts_.root; }
    engine::Body& rigid() const { return *parts_.rigid; }
    engine::Sprite& SpriteBall() const;
    engine::Sprite& SpriteBallFront() const;
    engine::Sprite& SpriteMark() const;
    engine::Sprite& SpriteMarkBack() const;
    engine::Sprite& SpriteLine() const;
    engine::Sprite& SpriteGlow() const;
    engine::Sprite& SpriteGlowFocus() const;
    engine::Animator& AniHitBall() const;
    engine::Animator& AniFocusBall() const;

    // --- State (read and written by the play and obstacle code).
    BallType ballType = BallType::Yellow;
    BallType preBallType = BallType::End;
    BombType bombType = BombType::End;
    BossType bossType = BossType::End;
    int skinType = 0;
    int ballNum = 0;
    int depthTemp = 0;
    int focusIndex = 0;
    int hp = 0;
    int lockCount = 0;
    int reaperLockCount = 0;
    int timeCount = 0;
    BallType ufoType = BallType::End;
    int ufoIndex = 0;
    int jailIndex = 0;
    int dropTypeIndex = 0;
    int frogType = 0;
    int bossDamageLevel = 0;
    bool isDead = false;
    bool isMarked = false;
    bool isItemBomb = false;
    bool isSnowBall = false;
    bool isIceBall = false;
    bool isBatBox = false;
    bool isGhostBox = false;
    bool isCoverWeb = false;
    bool isCoverFrog = false;
    bool isReaperBall = false;
    bool isDamageTime = false;
    std::array<bool, 5> isJailComp{true, true, true, true, true};
    float dist = 0.0f;
    Ball* objLineTarget = nullptr;

private:
    void Init();
    void SelectBallType(BallType type);
    void SetBody(float bodyScale, float solidRadius, float touchRadius, float mass, int depth);
    void FreezeRotation();
    void ShowFront(bool on);
    void SetBodyPicture(const std::string& picture);
    void SetGlowPicture(const std::string& picture, bool colourTint);
    void RefreshEyes();
    void SetFreeze(bool position, bool rotation);
    void StopBallSequences();
    // Bare fruit blink now and then (EyeBlink on the front layer); any other state stops it.
    void UpdateBlink();
    // A squash on landing: the body fell fast and has just been stopped.
    void CheckLanding();
    void ApplySorting();
    int ChosenSkin(BallType colour) const;
    engine::Sequence PlayDestroy();
    // Turns the touch on or off; a change wakes the ball.
    void SetTouchable(bool touchable);
    engine::Sequence PlayBlockTouch();
    engine::Sequence PlayGlowFlash();
    engine::Sequence HideCoverOffEffect();
    engine::Sequence PlayBossHurt(double seconds);
    engine::Sequence PlayFocusPulse();

    engine::PhysicsWorld* physics_;
    Parts parts_;
    EyeBlink blink_;
    float lastVelocityY_ = 0.0f;  // the body's vertical speed at the last physics step
    Sorting sorting_ = Sorting::Default;
    int sortIndex_ = 0;           // focus index the focus band is drawn with
    bool focusPlaying_ = false;   // the pulsing focus glow runs
    float touchRadius_ = DataMaster::ballCheckColSize;
    bool touchable_ = true;
    bool touchBlocked_ = false;   // BlockTouchBall has the touch off
    bool isDestroying_ = false;   // DestroyBall started; ends when the ball is set up again
    uint32_t dealSerial_ = 0;     // deals so far
    bool markPicturesShown_ = false;  // mark object shows its pictures (chain) or not (bomb area)
    bool bossReady_ = false;          // a boss shows its ready face between hits
};

// What the walkers of the ball lists mean by a ball being there, in one place:
// - on the field: dealt from its pool and not back in it yet (it may be bursting);
// - live: on the field and still in play, neither marked dead by a chain or blast nor bursting.
//   Only live balls are linked, hit, hinted, counted, set off or reported.
inline bool IsOnField(const Ball* ball) { return ball != nullptr && ball->IsActive(); }
inline bool IsLive(const Ball* ball) { return IsOnField(ball) && !ball->IsDead() && !ball->IsDestroying(); }

}  // namespace berrova

/*
 * Builds a pooled ball as a tree of scene objects plus a circle body, whose place and angle
 * FixedUpdate copies onto the tree. The main set-up members first call Init() to wipe the last
 * kind, then set type, pictures and SetBody; others, such as AddCover or InitTimeBombBall, lay
 * more over a ball already set up. Eyes, blinking and drawing order are worked out from ballType,
 * hp and the flags, so those must be set before RefreshEyes, UpdateBlink or ApplySorting runs.
 * DestroyBall plays the burst and then gives the ball back through GameMaster::ReturnBall.
 */
#include "play/ball.h"

#include <algorithm>
#include <cmath>

#include "engine/animator.h"
#include "engine/physics.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "play/ball_pictures.h"
#include "play/game_master.h"
#include "profile/player_info_manager.h"
#include "profile/skin_selection.h"

namespace berrova {
namespace {

constexpr float kBallBodyScale = DataMaster::ballSize;  // 0.775
constexpr float kGravityScale = 2.0f;
constexpr float kBallMass = 0.01f;
constexpr float kDropMass = 0.03f;
// Drawing depths before any glow or focus band is added. A plain ball uses its number plus 203, so
// numbers below 100 lie under the obstacles at 303.
constexpr int kObstacleDepth = 303;
constexpr int kBombDepth = 336;
constexpr int kBallDepthBase = 203;
constexpr int kUfoDepthBase = 308;
constexpr int kFocusBandBase = 640;
constexpr double kTouchBlockSeconds = 0.25;
// PlayDestroy waits this long before the ball goes back, so the burst has to be over within it.
constexpr double kDestroySeconds = 0.5;
constexpr double kGlowFlashSeconds = 0.1;
constexpr float kLineThickness = 0.8f;
// The link line picture is drawn one world unit long and this thick before its scale.
constexpr engine::Vec2 kLinePictureSize{1.0f, 0.25f};
// The mark back is a halo drawn behind the body; at this scale its ring clears the body's
// outline, so a chain ball reads as picked while its fruit stays fully coloured.
constexpr float kMarkBackScale = 1.2f;

const char* const kHitState = "AniBallAni";
const char* const kFocusState = "FocusBall";
const char* const kDestroyState = "DestroyBall Event";
const char* const kLandState = "LandBall";
const char* const kJellyState = "Jelly Effect";
constexpr double kJellyEffectSeconds = 0.45;
// A landing squash plays when the body was falling at least this fast (world units a second)
// and one physics step took away most of that speed; slower nudges in a pile play none.
constexpr float kLandingSpeed = 2.5f;
constexpr float kLandingSpeedKept = 0.35f;
// The burst is drawn in the band of a glowing ball, over the balls resting beside it.
constexpr int kBurstBand = 320;

// Makes a child that has a sprite. The Sprite accessors at the end dereference without a check, so
// the parts they read have to be made through here.
engine::SceneObject& Layer(engine::SceneObject& parent, const char* name, const std::string& picture = {}) {
    engine::SceneObject& object = parent.CreateChild(name);
    engine::Sprite& sprite = object.AddSprite();
    sprite.picture = picture;
    return object;
}

}  // namespace

// The parts are built first, then the body, and Init() comes after both because it touches nearly
// all of them. The ball ends up inactive, ready to be dealt from the pool.
Ball::Ball(engine::SceneObject& parent, engine::PhysicsWorld& physics, engine::Sequencer& sequencer,
           const engine::AnimationLibrary* clips)
    : engine::SequenceOwner(sequencer), physics_(&physics), blink_(nullptr, sequencer) {
    engine::SceneObject& root = parent.CreateChild("Ball");
    parts_.root = &root;
    // The root follows the body's place only; the squash under it stays upright, and the turn
    // under that rolls with the body. So a landing squashes the fruit along the ground however
    // it has rolled.
    engine::SceneObject& squash = root.CreateChild("Squash");
    squash.AddAnimator().SetLibrary(clips);
    parts_.squash = &squash;
    engine::SceneObject& turn = squash.CreateChild("Turn");
    parts_.turn = &turn;

    engine::SceneObject& body = Layer(turn, "Body");
    body.SetLocalScale(kBallBodyScale);
    body.AddAnimator().SetLibrary(clips);
    parts_.body = &body;
    // The glow sits under the body in drawing order but shares its canvas, so it is a child.
    parts_.glow = &Layer(body, "Glow", pictures::kBallGlow);
    parts_.glowFocus = &Layer(body, "GlowFocus", pictures::kBallGlow);
    parts_.glowFocus->AddAnimator().SetLibrary(clips);
    parts_.eyes = &Layer(body, "Eyes", pictures::kEyesOpen);
    parts_.front = &Layer(body, "Front", pictures::kEyesClosed);
    parts_.mark = &Layer(body, "Mark", pictures::kMark);
    parts_.markBack = &Layer(*parts_.mark, "MarkBack", pictures::kMarkBack);
    parts_.markBack->SetLocalScale(kMarkBackScale);

    parts_.lineRoot = &root.CreateChild("LineRoot");
    parts_.line = &Layer(*parts_.lineRoot, "Line", pictures::kLinkLine);
    parts_.line->sprite()->size = kLinePictureSize;

    parts_.bombEffect = &Layer(turn, "BombEffect", pictures::kBombSparkle);
    parts_.timeWarnEffect = &Layer(turn, "TimeWarnEffect", pictures::kTimeWarn);
    auto animated = [&](const char* name) {
        engine::SceneObject& object = turn.CreateChild(name);
        object.AddAnimator().SetLibrary(clips);
        object.SetActive(false);
        return &object;
    };
    // The burst: a copy of the fruit with its eyes shut over a flash, both at the body's size,
    // while the carrier's animator swells them a touch and shrinks them away.
    parts_.aniDestroyBall = animated("AniDestroyBall");
    parts_.destroyBall = &Layer(*parts_.aniDestroyBall, "DestroyBall", pictures::kBurst);
    parts_.destroyBall->SetLocalScale(kBallBodyScale);
    parts_.pop = &Layer(*parts_.aniDestroyBall, "Pop");
    parts_.popEyes = &Layer(*parts_.pop, "PopEyes", pictures::kEyesClosed);
    parts_.aniDestroyCoinBall = animated("AniDestroyCoinBall");
    parts_.aniDestroyJelly = animated("AniDestroyJelly");
    parts_.coverOff = &Layer(*parts_.aniDestroyJelly, "CoverOff", pictures::JellyAlone(1));
    parts_.coverOff->SetLocalScale(kBallBodyScale);

    engine::BodyDef def;
    def.type = engine::BodyDef::Type::Dynamic;
    def.position = parent.TransformPoint({});
    def.gravityScale = kGravityScale;
    def.userData = this;
    parts_.rigid = physics.CreateBody(def);
    if (parts_.rigid != nullptr) {
        // Both the body and its collider carry this pointer, which FromBody and FromCollider read
        // back. The ball must therefore stay at the same address as long as its body exists.
        parts_.col = parts_.rigid->AddCircle(DataMaster::ballColSize, {}, false, engine::kLayerBall);
        if (parts_.col) parts_.col->SetUserData(this);
        parts_.rigid->SetMass(kBallMass);
    }
    // A blink switches the front layer by itself, so the open eyes have to be refreshed each time
    // or both pairs would show.
    blink_.onSwitched = [this] { RefreshEyes(); };
    Init();
    SetActive(false);
}

// The sequences go first because they run on this object, then the body that points to it. The
// scene objects hang under the parent and are just switched off.
Ball::~Ball() {
    StopAllSequences();
    if (parts_.rigid != nullptr) physics_->DestroyBody(parts_.rigid);
    if (parts_.root != nullptr) parts_.root->SetActive(false);
}

// The cast is unchecked: the user data must be a Ball or null.
Ball* Ball::FromCollider(const engine::Collider* collider) {
    if (collider == nullptr) return nullptr;
    return static_cast<Ball*>(collider->UserData());
}

Ball* Ball::FromBody(const engine::Body* body) {
    if (body == nullptr) return nullptr;
    return static_cast<Ball*>(body->UserData());
}

// --- Activity and position -------------------------------------------------------------------

void Ball::SetActive(bool active) {
    // The serial rises only on the step from off to on. A repeated SetActive(true) is not a new
    // life and keeps existing BallRefs valid.
    if (active && !parts_.root->activeSelf()) ++dealSerial_;
    parts_.root->SetActive(active);
    if (!active) {
        // Back in the pool: nothing of its last life may run on.
        StopBallSequences();
        isDestroying_ = false;
        UpdateBlink();
    }
    if (parts_.rigid == nullptr) return;
    // The body follows the root, so a pooled ball takes no part in the physics. It is woken when
    // dealt, or it could hang where it was put.
    parts_.rigid->SetEnabled(active);
    if (active) parts_.rigid->SetAwake(true);
    if (active) UpdateBlink();
}

bool Ball::IsActive() const { return parts_.root->activeSelf(); }

BallRef::BallRef(Ball* ball) : ball_(ball), serial_(ball != nullptr ? ball->DealSerial() : 0) {}

// A reference taken at serial 4 gives null once the same ball has been pooled and dealt again as
// 5, although the pointer still leads to a live object.
Ball* BallRef::Get() const { return IsOnField(ball_) && ball_->DealSerial() == serial_ ? ball_ : nullptr; }

// Root and body are moved together. With the root alone moved, the next FixedUpdate would pull it
// back to the body's old place.
void Ball::SetLocalPosition(engine::Vec2 position) {
    parts_.root->SetLocalPosition(position);
    if (parts_.rigid != nullptr) parts_.rigid->SetPosition(parts_.root->WorldPosition());
}

// Positions are read from the body, so they are right between two FixedUpdate calls too.
engine::Vec2 Ball::LocalPosition() const {
    const engine::SceneObject* parent = parts_.root->parent();
    return parent != nullptr ? parent->InverseTransformPoint(WorldPosition()) : WorldPosition();
}

engine::Vec2 Ball::WorldPosition() const {
    return parts_.rigid != nullptr ? parts_.rigid->Position() : parts_.root->WorldPosition();
}

void Ball::SetWorldPosition(engine::Vec2 position) {
    parts_.root->SetWorldPosition(position);
    if (parts_.rigid != nullptr) parts_.rigid->SetPosition(position);
}

// Copies the physics result onto the pictures: the place goes to the root and the angle to the
// turn object alone, which keeps the squash and the link line free of the roll.
void Ball::FixedUpdate() {
    if (!IsActive()) return;
    if (parts_.rigid != nullptr) {
        parts_.root->SetWorldPosition(parts_.rigid->Position());
        parts_.turn->SetWorldRotation(parts_.rigid->AngleDegrees());
        CheckLanding();
    }
    if (objLineTarget == nullptr) return;
    // The line runs from this ball back to the ball linked before it.
    const engine::Vec2 from = WorldPosition();
    // A target 0.6 to the right and 0.8 up gives dist 1 and an angle of about 53 degrees. The
    // picture is stretched to dist and moved half of it along, so it spans from this ball to the
    // other.
    const engine::Vec2 delta = objLineTarget->WorldPosition() - from;
    dist = delta.Length();
    const float worldAngle = std::atan2(delta.y, delta.x) * 180.0f / 3.14159265f;
    parts_.lineRoot->SetWorldRotation(worldAngle);
    parts_.line->SetLocalScale({dist, kLineThickness});
    parts_.line->SetLocalPosition({dist * 0.5f, 0.0f});
}

// --- Full reset and shared set-up steps ---------------------------------------------------------

void Ball::Init() {
    // Clears what a former kind may have left behind. ballType, ballNum, bombType and
    // dropTypeIndex keep their old values here, so the set-up member has to assign those it needs
    // afterwards.
    objLineTarget = nullptr;
    ufoIndex = jailIndex = depthTemp = focusIndex = skinType = timeCount = lockCount = 0;
    reaperLockCount = frogType = bossDamageLevel = hp = 0;
    dist = 0.0f;
    ufoType = BallType::End;
    isDead = isMarked = isItemBomb = isSnowBall = isIceBall = isBatBox = isGhostBox = false;
    isCoverWeb = isCoverFrog = isReaperBall = isDamageTime = false;
    // True means nothing is owed for that colour; InitReaperBall sets false for the colours still
    // to be matched.
    isJailComp.fill(true);
    preBallType = BallType::End;
    bossType = BossType::End;

    if (parts_.rigid != nullptr) {
        // A web, a bomb or a lock may have frozen the body in its last life.
        SetFreeze(false, false);
        parts_.rigid->SetVelocity({});
        parts_.rigid->SetAngularVelocity(0.0f);
        parts_.rigid->SetGravityScale(kGravityScale);
    }

    parts_.root->SetLocalScale(1.0f);
    // Must come before the flag is cleared: a PlayDestroy still waiting would otherwise send the
    // newly set-up ball back to the pool.
    StopBallSequences();
    isDestroying_ = false;
    if (engine::Animator* squash = parts_.squash->animator()) squash->Stop();
    parts_.squash->SetLocalScale(1.0f);
    parts_.squash->SetLocalPosition({});
    // Without this, a fast fall in the last life could make the first step of the new one count as
    // a landing.
    lastVelocityY_ = 0.0f;
    // The glow goes before UnMarkBall, which picks the Front band for as long as a glow is shown.
    HideGlowEffect(true);
    UnMarkBall();
    EnableCheckCol();

    parts_.aniDestroyBall->SetActive(false);
    parts_.aniDestroyCoinBall->SetActive(false);
    parts_.aniDestroyJelly->SetActive(false);
    ShowFront(false);
    parts_.bombEffect->SetActive(false);
    parts_.timeWarnEffect->SetActive(false);
    parts_.destroyBall->SetActive(false);
    parts_.body->SetActive(true);
    SpriteBall().tint = engine::Color::White();

    // Has to follow the line that switches the body on, since the hit animation is skipped while
    // the body is off.
    PlayHitAnimation();
    AniFocusBall().enabled = false;
    focusPlaying_ = false;
    SpriteGlowFocus().tint.a = 0.0f;
    // The set-up member that runs this decides whether the new piece blinks.
    blink_.objEye = nullptr;
    // UnMarkBall above still saw the old ballType and may have started a blink. With objEye
    // cleared as well, the next UpdateBlink can start afresh.
    blink_.StopAllSequences();
}

void Ball::UpdateBlink() {
    // The one place that starts and stops blinking. It must be called after a change to the type,
    // hp, covers, mark or activity, and calling it again without a change does nothing.
    const bool bare = DataMaster::IsColor(ballType) && hp <= 0 && !isCoverFrog && !isCoverWeb;
    if (!bare || isMarked || isDestroying_ || !IsActive()) {
        // Leaves before the front layer is touched: on a ball that wasn't blinking, that layer may
        // be showing something else, such as a boss shield.
        if (blink_.objEye == nullptr) return;
        blink_.objEye = nullptr;
        blink_.StopAllSequences();
        ShowFront(false);  // a bare fruit's front layer is its shut eyes, shown only by the blink
        return;
    }
    if (blink_.objEye != nullptr) return;
    blink_.objEye = parts_.front;
    // Seeded by ball number so that neighbours don't blink in step. InitBall therefore sets
    // ballNum before it calls UpdateBlink.
    blink_.Seed(static_cast<uint64_t>(ballNum));
    blink_.StartBlink();
}

void Ball::CheckLanding() {
    const float velocityY = parts_.rigid->Velocity().y;
    // Speeds are negative while falling. After a step at -4 the limit is -4 × 0.35 = -1.4: a next
    // speed of -1 is a landing, -3 is not. A fall of -2 is too slow to count.
    const bool landed = lastVelocityY_ < -kLandingSpeed && velocityY > lastVelocityY_ * kLandingSpeedKept;
    // Stored before the early return, so the next step compares with this one whatever happens
    // here.
    lastVelocityY_ = velocityY;
    if (!landed || isDestroying_) return;
    if (engine::Animator* squash = parts_.squash->animator()) squash->Play(kLandState, 0.0f);
}

// The solid radius shapes the collider, while the touch radius is used by TakesTouchAt alone. The
// depth is stored and applied at once.
void Ball::SetBody(float bodyScale, float solidRadius, float touchRadius, float mass, int depth) {
    parts_.body->SetLocalScale(bodyScale);
    if (parts_.col) parts_.col->SetRadius(solidRadius);
    // Zero, negative, infinite or NaN values are dropped and the former touch radius stays.
    if (touchRadius > 0.0f && std::isfinite(touchRadius)) touchRadius_ = touchRadius;
    if (parts_.rigid) parts_.rigid->SetMass(mass);
    depthTemp = depth;
    ApplySorting();
}

void Ball::SetFreeze(bool position, bool rotation) {
    if (parts_.rigid == nullptr) return;
    parts_.rigid->SetFreezeX(position);
    parts_.rigid->SetFreezeY(position);
    parts_.rigid->SetFreezeRotation(rotation);
}

void Ball::FreezeRotation() {
    if (parts_.rigid == nullptr) return;
    parts_.rigid->SetFreezeRotation(true);
    parts_.rigid->SetAngleDegrees(0.0f);
    // The picture is turned upright here as well, so it doesn't stay tilted until the next
    // FixedUpdate.
    parts_.turn->SetLocalRotation(0.0f);
}

void Ball::StopBallSequences() {
    StopAllSequences();
    // A touch block cut short must not leave the ball untouchable for good.
    if (touchBlocked_) {
        touchBlocked_ = false;
        SetTouchable(true);
    }
}

void Ball::ShowFront(bool on) {
    parts_.front->SetActive(on);
    RefreshEyes();
}

// Callers set hp and the cover flags first, because the eye refresh below reads them to decide
// whether the ball is bare.
void Ball::SetBodyPicture(const std::string& picture) {
    SpriteBall().picture = picture;
    RefreshEyes();
}

void Ball::SetGlowPicture(const std::string& picture, bool colourTint) {
    const engine::Color tint = colourTint ? pictures::BallGlowTint(ballType) : engine::Color::White();
    SpriteGlow().picture = picture;
    SpriteGlow().tint = tint;
    SpriteGlowFocus().picture = picture;
    // The alpha of the focus glow is its visibility, 1 while it pulses and 0 otherwise. It is
    // carried over, so a new picture can neither hide a running pulse nor show a stopped one.
    const float focusAlpha = SpriteGlowFocus().tint.a;
    SpriteGlowFocus().tint = tint;
    SpriteGlowFocus().tint.a = focusAlpha;
}

void Ball::RefreshEyes() {
    // Bare colour balls keep their open eyes; the closed ones (front layer) replace them.
    const bool bare = DataMaster::IsColor(ballType) && hp <= 0 && !isCoverFrog && !isCoverWeb;
    parts_.eyes->SetActive(bare && !parts_.front->activeSelf());
}

// Returns 0 or 1 for the picture set of that colour, and 0 without a profile or for a type that
// isn't a colour.
int Ball::ChosenSkin(BallType colour) const {
    const PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    if (profile == nullptr || !DataMaster::IsColor(colour)) return 0;
    const int value = profile->SelecedSkinIndex()[static_cast<std::size_t>(ToInt(colour))];
    return ShowsSkinA(value) ? 0 : 1;
}

void Ball::SelectBallType(BallType type) {
    ballType = type;
    // A type that isn't a colour is stored as it is but drawn with the yellow body, so the picture
    // and skin lookups have a valid colour.
    const BallType colour = DataMaster::IsColor(type) ? type : BallType::Yellow;
    skinType = ChosenSkin(colour);
    SetBodyPicture(pictures::BallBody(colour, skinType));
    SpriteBallFront().picture = pictures::kEyesClosed;
    SetGlowPicture(pictures::kBallGlow, true);
}

// --- Set-up family -------------------------------------------------------------------------------

void Ball::InitBall(BallType type, int newBallNum) {
    Init();
    SelectBallType(type);
    ballNum = newBallNum;
    // Ball number 12 is drawn at 12 + 203 = 215, which gives neighbouring numbers a fixed order.
    SetBody(kBallBodyScale, DataMaster::ballColSize, DataMaster::ballCheckColSize, kBallMass, newBallNum + kBallDepthBase);
    UpdateBlink();
}

void Ball::InitBomb(BombType size) {
    Init();
    // A size outside the enum becomes the largest bomb, whereas ChangeBallType(BombType) ignores
    // such a size.
    if (ToInt(size) < 0 || size >= BombType::End) size = BombType::BombXL;
    ballType = BallType::Bomb;
    bombType = size;
    isItemBomb = false;
    SetBodyPicture(pictures::Bomb(size));
    SpriteBallFront().picture = pictures::BombFuse(size);
    SetGlowPicture(pictures::kBombGlow, false);
    SetBody(kBallBodyScale, DataMaster::ballColSize, DataMaster::ballCheckColSize, kBallMass, kBombDepth);
    FreezeRotation();
    parts_.bombEffect->SetActive(true);
    // A new bomb takes no touch for a quarter of a second. This has to come after Init(), which
    // stops sequences and makes the ball touchable again.
    BlockTouchBall();
}

void Ball::InitBombItem() {
    InitBomb(BombType::BombXL);
    // Set after InitBomb, which clears the flag.
    isItemBomb = true;
}

void Ball::InitBombMItem() {
    InitBomb(BombType::BombM);
    isItemBomb = false;
}

void Ball::InitBoss(BossType type, BombType shieldType) {
    Init();
    ballType = BallType::Boss;
    bossType = type;
    bossReady_ = false;
    bombType = shieldType;
    SetBodyPicture(pictures::BossBody(type));
    SetGlowPicture(pictures::kBossGlow, false);
    SetBody(DataMaster::bossSize, DataMaster::bossSize, DataMaster::bossSize, kBallMass, kObstacleDepth);
    FreezeRotation();
    hp = 0;
    // Only a Normal boss given a shield size gets one point of hp and the shield on its front
    // layer: index 0 for S, 1 for M and 2 for other sizes. The size stays in bombType.
    if (type == BossType::Normal && shieldType != BombType::End) {
        hp = 1;
        const int shield = shieldType == BombType::BombS ? 0 : shieldType == BombType::BombM ? 1 : 2;
        SpriteBallFront().picture = pictures::BossShield(shield);
        ShowFront(true);
    }
}

void Ball::InitRock(int newHp, int typeIndex) {
    Init();
    ballType = BallType::Rock;
    // A negative count would point before the first picture; it counts as a bare rock.
    hp = std::clamp(newHp, 0, 2);
    // Type 2 and up is drawn as a ghost box; 0 and 1 look like a rock.
    const bool ghost = typeIndex >= 2;
    SetBodyPicture(ghost ? pictures::GhostBox(hp) : pictures::Rock(hp));
    SetGlowPicture(ghost ? pictures::kGhostBoxGlow : pictures::kRockGlow, false);
    SetBody(kBallBodyScale, DataMaster::ballColSize, DataMaster::ballCheckColSize, kBallMass, kObstacleDepth);
}

void Ball::InitBatBoxBall(int newHp, int typeIndex) {
    InitRock(newHp, typeIndex);
    // The flags follow InitRock because its Init() would clear them. With no layers left, a box
    // shows picture 3 in place of the bare rock's picture 0.
    isBatBox = typeIndex == 1;
    isGhostBox = typeIndex == 2;
    if (hp == 0 && isBatBox) SetBodyPicture(pictures::Rock(3));
    if (hp == 0 && isGhostBox) SetBodyPicture(pictures::GhostBox(3));
}

void Ball::InitSnowBall() {
    // Snow is a rock with two layers and other pictures, so Damage handles it in the Rock case by
    // this flag.
    InitRock(2, 0);
    isSnowBall = true;
    SetBodyPicture(pictures::Snow(2));
    SetGlowPicture(pictures::kSnowGlow, false);
}

void Ball::InitDrop(int dropTypeNum, bool isBigSize) {
    Init();
    ballType = BallType::Drop;
    hp = 0;
    // The kind is held within 0 to 3. Size, both radii and the body picture depend on the
    // arguments, but the mass is three times a plain ball's in either size.
    dropTypeIndex = std::clamp(dropTypeNum, 0, 3);
    SetBodyPicture(pictures::Seed(dropTypeNum >= 3 ? 3 : std::max(dropTypeNum, 0)));
    SetGlowPicture(pictures::kBombGlow, false);
    if (isBigSize) {
        SetBody(DataMaster::ballBigSize, DataMaster::ballBigColSize, DataMaster::ballBigCheckColSize, kDropMass,
                kObstacleDepth);
    } else {
        SetBody(DataMaster::ballSeedSize, DataMaster::ballColSize, DataMaster::ballCheckColSize, kDropMass,
                kObstacleDepth);
    }
}

void Ball::InitLink() {
    Init();
    ballType = BallType::Link;
    SetBodyPicture(pictures::kRainbow);
    SetGlowPicture(pictures::kBombGlow, false);
    SetBody(kBallBodyScale, DataMaster::ballColSize, DataMaster::ballCheckColSize, kBallMass, kObstacleDepth);
    FreezeRotation();
}

void Ball::InitUFO(int typeIndex, int newHp, int newUfoIndex) {
    Init();
    ballType = BallType::UFO;
    hp = newHp;
    ufoIndex = newUfoIndex;
    // The colour is kept in ufoType, as ballType is UFO. Depths lie five apart by colour: index 2
    // is drawn at 2 × 5 + 308 = 318.
    ufoType = static_cast<BallType>(std::clamp(typeIndex, 0, DataMaster::ColorCount - 1));
    SetBodyPicture(pictures::Ufo(ufoType));
    SetGlowPicture(pictures::kUfoGlow, false);
    SetBody(kBallBodyScale, DataMaster::ballColSize, DataMaster::ballCheckColSize, kBallMass,
            ToInt(ufoType) * 5 + kUfoDepthBase);
    FreezeRotation();
}

void Ball::InitJailBall(int newHp) {
    // Does not call Init(): it goes over a ball whose ufoType already holds a colour, as after
    // InitUFO. A count of 0 or less becomes 3, and lockCount and hp start equal.
    lockCount = hp = newHp <= 0 ? 3 : newHp;
    if (!DataMaster::IsColor(ufoType)) return;
    skinType = ChosenSkin(ufoType);
    SetBodyPicture(pictures::JailBall(ufoType, skinType));
    SetGlowPicture(pictures::kJailGlow, false);
}

void Ball::InitTimeBombBall(int typeIndex, int newTimeCount) {
    // Adds a countdown to the ball as it stands, leaving ballType alone. A colour index out of
    // range keeps the current pictures but still sets the count.
    timeCount = newTimeCount;
    hp = 1;
    if (typeIndex >= 0 && typeIndex < DataMaster::ColorCount) {
        const auto colour = static_cast<BallType>(typeIndex);
        SetBodyPicture(pictures::TimeBomb(colour));
        SpriteBallFront().picture = pictures::TimeBombFront(colour);
    }
    SetGlowPicture(pictures::kTimeBombGlow, false);
}

void Ball::InitReaperBall(const std::array<bool, 5>& isMarkedColor, int newReaperLockCount, int reaperIndex,
                          int newUfoIndex) {
    isReaperBall = true;
    reaperLockCount = newReaperLockCount;
    jailIndex = reaperIndex;
    ufoIndex = newUfoIndex;
    // The input marks the colours to match and the field holds the colours done, hence the
    // inversion. Marks at 0 and 3 leave those two false; once RemoveReaperLock has had both
    // colours, IsAllCompJail is true.
    for (std::size_t i = 0; i < isJailComp.size(); ++i) isJailComp[i] = !isMarkedColor[i];
    SetBodyPicture(pictures::kReaper);
    SetGlowPicture(pictures::kReaperGlow, false);
    SetFreeze(true, true);
    if (parts_.rigid) parts_.rigid->SetAngleDegrees(0.0f);
    parts_.turn->SetLocalRotation(0.0f);
}

void Ball::AddCover(int newHp) {
    StopBallSequences();
    // Set before the picture: hp above 0 is what makes the ball covered, which hides its open eyes
    // and stops the blink.
    hp = newHp;
    if (!DataMaster::IsColor(ballType)) return;
    SetBodyPicture(pictures::Jelly(ballType, skinType, hp));
    ShowFront(false);
    SetGlowPicture(pictures::kJellyGlow, false);
    UpdateBlink();
}

void Ball::AddWeb(int newHp) {
    isCoverWeb = true;
    hp = newHp;
    // A web holds the ball in place but keeps the rotation setting it had. Damage undoes just the
    // position part when the web breaks.
    SetFreeze(true, parts_.rigid != nullptr && parts_.rigid->FreezeRotation());
    if (!DataMaster::IsColor(ballType)) return;
    SetBodyPicture(pictures::Web(ballType, skinType, hp));
    ShowFront(false);
    UpdateBlink();
}

void Ball::AddFrog(int newFrogType, bool isDiffuse) {
    isCoverFrog = true;
    frogType = newFrogType;
    hp = 1;
    // With isDiffuse set, or a frog type outside 1 to 3, the flags and hp change but the old body
    // picture stays.
    if (!isDiffuse && newFrogType >= 1 && newFrogType <= 3 && DataMaster::IsColor(ballType)) {
        SetBodyPicture(pictures::Frog(newFrogType, ballType, skinType, 0));
    }
    ShowFront(false);
    SetGlowPicture(pictures::kFrogGlow, false);
    UpdateBlink();
}

void Ball::SetFrogTurn(int index) {
    if (!isCoverFrog || !DataMaster::IsColor(ballType)) return;
    int look = -1;
    if (frogType == 1) {
        // Type 1 goes round three looks: index 0 shows 1, index 1 shows 2, index 2 shows 0, and
        // any other index leaves the picture alone. Type 2 switches between two looks and type 3
        // has one.
        look = index == 2 ? 0 : index == 0 ? 1 : index == 1 ? 2 : -1;
    } else if (frogType == 2) {
        look = index == 0 ? 1 : 0;
    } else if (frogType == 3) {
        look = 0;
    }
    if (look >= 0) SetBodyPicture(pictures::Frog(frogType, ballType, skinType, look));
}

void Ball::ChangeIceBlock(int newHp, bool /*isDiffuse*/) {
    HideGlowEffect(true);
    StopFocusAnimation();
    parts_.mark->SetActive(false);
    // The colour is saved before ballType becomes Rock; the ice picture here and the one in Damage
    // need it to show the fruit inside.
    preBallType = ballType;
    ballType = BallType::Rock;
    isIceBall = true;
    hp = std::clamp(newHp, 0, 2);
    if (hp == 0) {
        if (DataMaster::IsColor(preBallType)) SetBodyPicture(pictures::IceBall(preBallType, skinType));
    } else {
        SetBodyPicture(pictures::IceLayers(hp));
    }
    SetGlowPicture(pictures::kIceGlow, false);
    SetBody(kBallBodyScale, DataMaster::ballColSize, DataMaster::ballCheckColSize, kBallMass, kObstacleDepth);
    UpdateBlink();
}

// --- Kind changes --------------------------------------------------------------------------------

void Ball::ChangeBallType(BallType type) {
    if (DataMaster::IsColor(type)) {
        // Read before InitBall, which resets hp. Any hp above 0 counts, also from a web or a frog,
        // and comes back as a jelly cover of one point.
        const bool wasCovered = DataMaster::IsColor(ballType) && hp > 0;
        InitBall(type, ballNum);
        if (wasCovered) AddCover(1);
        return;
    }
    switch (type) {
        case BallType::Bomb: InitBomb(BombType::BombXL); break;
        case BallType::Boss: InitBoss(BossType::Normal, BombType::End); break;
        case BallType::Rock: InitRock(0, 0); break;
        case BallType::Drop: InitDrop(0, false); break;
        case BallType::Link: InitLink(); break;
        case BallType::UFO: InitUFO(0, 0, 0); break;
        default: break;
    }
}

void Ball::ChangeBallType(ItemType type) {
    if (type == ItemType::Bomb) InitBombItem();
    else if (type == ItemType::BombM) InitBombMItem();
}

void Ball::ChangeBallType(BombType type) {
    if (ToInt(type) >= 0 && type < BombType::End) InitBomb(type);
}

// --- Hits and counters ---------------------------------------------------------------------------

void Ball::Damage(int damage) {
    // Takes hp off and redraws; it does not destroy the ball, so that stays with the caller.
    const int oldHp = hp;
    hp -= damage;
    if (DataMaster::IsColor(ballType)) {
        if (hp <= 0) {
            // The flags are cleared before SelectBallType, because setting its picture refreshes
            // the eyes and they show only on a ball without covers.
            isCoverWeb = false;
            isCoverFrog = false;
            SelectBallType(ballType);
            ShowFront(false);
            // Lets go of the place a web had frozen and keeps the rotation setting.
            SetFreeze(false, parts_.rigid != nullptr && parts_.rigid->FreezeRotation());
            UpdateBlink();
        } else {
            SetBodyPicture(isCoverWeb ? pictures::Web(ballType, skinType, 1) : pictures::Jelly(ballType, skinType, 1));
        }
        return;
    }
    switch (ballType) {
        case BallType::Boss: ShowFront(false); break;
        case BallType::Rock:
            // A rock with hp 2 hit for 1 shows its one-layer picture, and hit for 2 its bare one.
            // A bare rock hit again drops to -1 and keeps its picture.
            if (hp == 0 && damage == oldHp) {
                if (isSnowBall) SetBodyPicture(pictures::Snow(0));
                else if (isIceBall) {
                    if (DataMaster::IsColor(preBallType)) SetBodyPicture(pictures::IceBall(preBallType, skinType));
                } else if (isBatBox) SetBodyPicture(pictures::Rock(3));
                else if (isGhostBox) SetBodyPicture(pictures::GhostBox(3));
                else SetBodyPicture(pictures::Rock(0));
            } else if (hp == 1 || hp == 2) {
                if (isSnowBall) SetBodyPicture(pictures::Snow(hp));
                else if (isIceBall) SetBodyPicture(pictures::IceLayers(hp));
                else if (isGhostBox) SetBodyPicture(pictures::GhostBox(hp));
                else SetBodyPicture(pictures::Rock(hp));
            }
            break;
        case BallType::UFO:
            PlayHitAnimation();
            StartSequence(PlayGlowFlash(), "GlowFlash");
            break;
        default: break;
    }
}

void Ball::SetBossReady(bool isReady) {
    if (ballType != BallType::Boss) return;
    // Remembered apart from the picture, so PlayBossHurt can restore the right look afterwards.
    bossReady_ = isReady;
    SetBodyPicture(isReady ? pictures::BossReady(bossType) : pictures::BossBody(bossType));
}

void Ball::ShowBossHurt(double seconds) {
    if (ballType != BallType::Boss || !IsActive()) return;
    SetBodyPicture(pictures::BossHurt(bossType));
    // A second hurt starts the wait again, so the hurt look lasts the full time from the latest
    // hit.
    RestartSequence("BossHurt", PlayBossHurt(seconds));
}

engine::Sequence Ball::PlayBossHurt(double seconds) {
    co_await engine::WaitGame(seconds);
    SetBossReady(bossReady_);
}

void Ball::PlayCoverOffEffect() {
    // Must be called before the hit is taken off: the flying cover is chosen by the current hp,
    // and at 0 there is nothing to show.
    if (!IsActive() || hp <= 0) return;
    engine::Sprite& layer = *parts_.coverOff->sprite();
    layer.picture = pictures::JellyAlone(hp);
    layer.sortingOrder = SpriteBall().sortingOrder + 1;
    parts_.aniDestroyJelly->SetActive(true);
    if (engine::Animator* ani = parts_.aniDestroyJelly->animator()) ani->Play(kJellyState, 0.0f);
    StartSequence(HideCoverOffEffect());
}

engine::Sequence Ball::HideCoverOffEffect() {
    co_await engine::WaitGame(kJellyEffectSeconds);
    parts_.aniDestroyJelly->SetActive(false);
}

engine::Sequence Ball::PlayGlowFlash() {
    parts_.glow->SetActive(true);
    co_await engine::WaitGame(kGlowFlashSeconds);
    parts_.glow->SetActive(false);
}

void Ball::DamageLockCount() {
    // The lock count falls no lower than 3, and hp is then cut down to it: 5 and 5 become 4 and 4,
    // while hp 2 under a lock of 4 stays 2.
    if (lockCount > 3) --lockCount;
    if (hp > lockCount) hp = lockCount;
}

void Ball::DestroyBall() {
    // A ball already bursting is handed back once only.
    if (!IsActive() || isDestroying_) return;
    // Set before UpdateBlink, which reads it to end the blink. That brings back the open eyes, so
    // a ball caught in mid-blink still gets its shut eyes in the burst.
    isDestroying_ = true;
    StopBallSequences();
    UpdateBlink();
    // The fruit pops where it stood: its picture, eyes shut, shrinks away over a flash.
    const int band = depthTemp + kBurstBand;
    // For a ball of depth 215 the flash is at 535, the fruit copy at 536 and its eyes at 537, all
    // below the focus band that starts at 640.
    parts_.destroyBall->sprite()->sortingOrder = band;
    engine::Sprite& pop = *parts_.pop->sprite();
    pop.picture = SpriteBall().picture;
    pop.tint = SpriteBall().tint;
    pop.sortingOrder = band + 1;
    // Kinds are drawn at different sizes, so the copy takes the body's present scale. Picture,
    // tint, scale and eyes are copied before the body is switched off.
    parts_.pop->SetLocalScale(parts_.body->localScale());
    parts_.popEyes->sprite()->sortingOrder = band + 2;
    parts_.popEyes->SetActive(parts_.eyes->activeSelf());
    parts_.body->SetActive(false);
    parts_.destroyBall->SetActive(true);
    parts_.aniDestroyBall->SetActive(true);
    if (engine::Animator* burst = parts_.aniDestroyBall->animator()) burst->Play(kDestroyState);
    // A bursting ball can no longer be picked up by the finger.
    SetTouchable(false);
    // Started after StopBallSequences above, which would have cancelled it and left the ball out
    // of the pool.
    StartSequence(PlayDestroy(), "DestroyBall");
}

engine::Sequence Ball::PlayDestroy() {
    co_await engine::WaitGame(kDestroySeconds);
    if (GameMaster* master = GameMaster::getInstance()) {
        master->ReturnBall(this);
    } else {
        SetActive(false);
    }
}

void Ball::BombTimeDiscount() {
    if (timeCount <= 0) return;
    const int before = timeCount;
    --timeCount;
    // Judged by the count before the step: going from 4 to 3 shows no warning, going from 3 to 2
    // does.
    if (before <= 3) parts_.timeWarnEffect->SetActive(true);
}

bool Ball::IsAllCompJail() const {
    return std::all_of(isJailComp.begin(), isJailComp.end(), [](bool done) { return done; });
}

void Ball::RemoveReaperLock(BallType matchType) {
    if (DataMaster::IsColor(matchType)) isJailComp[static_cast<std::size_t>(ToInt(matchType))] = true;
}

// --- Marks and the link line ---------------------------------------------------------------------

void Ball::MarkBall(int index) {
    // Chain places lie three orders apart to fit glow, body and front layer. Index 2 gives 16, so
    // base 656, body 657 and front 658, and the next ball starts at 659.
    focusIndex = index * 3 + 10;
    sortIndex_ = focusIndex;
    SetSorting(Sorting::Focus);
    isMarked = true;
    parts_.mark->SetActive(true);
    // ShowBombArea may have switched these two sprites off while using the mark object.
    SpriteMark().enabled = true;
    SpriteMarkBack().enabled = true;
    ShowFront(false);
    UpdateBlink();
}

void Ball::UnMarkBall() {
    sortIndex_ = 0;
    SetSorting(IsGlowShown() ? Sorting::Front : Sorting::Default);
    isMarked = false;
    parts_.mark->SetActive(false);
    DeleteLine();
    // With hp left, the front layer may be a boss shield and has to stay.
    if (hp <= 0) ShowFront(false);
    UpdateBlink();
}

void Ball::DrawLine(Ball* objTarget) {
    if (objTarget == nullptr || objTarget == this) {
        DeleteLine();
        return;
    }
    objLineTarget = objTarget;
    parts_.lineRoot->SetActive(true);
    // Places the line at once, or it would be drawn for a moment with its former length and angle.
    FixedUpdate();
}

void Ball::DeleteLine() {
    objLineTarget = nullptr;
    parts_.lineRoot->SetActive(false);
}

// --- Glow and drawing order ----------------------------------------------------------------------

bool Ball::IsGlowShown() const { return parts_.glow->activeSelf(); }

bool Ball::IsFocusAnimating() const { return focusPlaying_; }

void Ball::ShowGlowEffect(bool isFocus) {
    // Bombs don't glow this way, nor does a drop with hp of 1 or less. A ball already glowing
    // steadily is left as it is, even if the pulse is asked for.
    if (IsGlowShown() || ballType == BallType::Bomb) return;
    if (ballType == BallType::Drop && hp <= 1) return;
    // A marked ball keeps its place in the chain order; index 0 would put it under the others.
    if (!isMarked) {
        sortIndex_ = 0;
        SetSorting(Sorting::Focus);
    }
    if (isFocus) {
        parts_.glow->SetActive(false);
        PlayFocusAnimation();
    } else {
        StopFocusAnimation();
        parts_.glow->SetActive(true);
    }
}

void Ball::HideGlowEffect(bool isForce) {
    // A bomb's glow goes out only when forced. In both parts a marked ball keeps its focus order.
    if (IsGlowShown() && (isForce || ballType != BallType::Bomb)) {
        if (!isMarked) SetSorting(Sorting::Default);
        parts_.glow->SetActive(false);
    }
    if (focusPlaying_) {
        if (!isMarked) SetSorting(Sorting::Default);
        StopFocusAnimation();
    }
    // Also ends ShowBombArea, which switches the mark object on. isMarked is left alone, so this
    // doesn't take a ball out of the chain.
    if (parts_.mark->activeSelf()) parts_.mark->SetActive(false);
}

void Ball::PlayFocusAnimation() {
    engine::Animator& animator = AniFocusBall();
    animator.enabled = true;
    animator.Play(kFocusState, 0.0f);
    parts_.glowFocus->SetActive(true);
    SpriteGlowFocus().tint.a = 1.0f;
    focusPlaying_ = true;
}

void Ball::StopFocusAnimation() {
    engine::Animator& animator = AniFocusBall();
    animator.Stop();
    // Scale and alpha are put back by hand, so a pulse stopped halfway leaves no enlarged or
    // visible glow.
    parts_.glowFocus->SetLocalScale(1.0f);
    SpriteGlowFocus().tint.a = 0.0f;
    focusPlaying_ = false;
}

void Ball::ShowBombArea() {
    if (ballType == BallType::Bomb) return;
    // Only the glow is seen: the mark object is on but both its sprites are off, until MarkBall
    // enables them again.
    parts_.glow->SetActive(true);
    parts_.mark->SetActive(true);
    SpriteMark().enabled = false;
    SpriteMarkBack().enabled = false;
}

void Ball::HideBombArea() { HideGlowEffect(false); }

void Ball::ShowBombFireMark() { parts_.glow->SetActive(true); }

void Ball::HideBombFireMark() { parts_.glow->SetActive(false); }

void Ball::SetForceFocusSorting() {
    sortIndex_ = 0;
    SetSorting(Sorting::Focus);
}

void Ball::SetForceDefaultSorting() { SetSorting(Sorting::Default); }

void Ball::SetSorting(Sorting sorting) {
    sorting_ = sorting;
    ApplySorting();
}

void Ball::ApplySorting() {
    int base = depthTemp;
    int markOrder = 600;
    switch (sorting_) {
        case Sorting::Default: break;
        case Sorting::Front: base = depthTemp + 320; markOrder = 700; break;
        case Sorting::Focus: base = sortIndex_ + kFocusBandBase; markOrder = 1000; break;
    }
    // Back to front: glow, mark back (a halo, so it may not wash the fruit out), body and eyes,
    // front layer, link line, mark. The mark back follows the glow in the tree, so at the same
    // order it draws over the glow. In the focus band every halo takes the band's lowest order:
    // a halo reaches past its ball and must pass under the bodies of the chain balls beside it.
    SpriteGlow().sortingOrder = base;
    SpriteGlowFocus().sortingOrder = base;
    SpriteMarkBack().sortingOrder = sorting_ == Sorting::Focus ? kFocusBandBase : base;
    SpriteBall().sortingOrder = base + 1;
    parts_.eyes->sprite()->sortingOrder = base + 1;
    SpriteBallFront().sortingOrder = base + 2;
    SpriteLine().sortingOrder = base + 203;
    SpriteMark().sortingOrder = markOrder;
}

// --- Sizes ---------------------------------------------------------------------------------------

void Ball::SizeUp_2() {
    PlayHitAnimation();
    // Sets the scale to 0.775 × 1.1, about 0.85; SizeDefalut undoes it.
    parts_.body->SetLocalScale(kBallBodyScale * 1.1f);
}

void Ball::SizeDefalut() { parts_.body->SetLocalScale(kBallBodyScale); }

// Resets the root, not the body as SizeDefalut does, so the two can't stand in for each other.
void Ball::SizeDefault() { parts_.root->SetLocalScale(1.0f); }

void Ball::SizeBoss() { parts_.body->SetLocalScale(DataMaster::bossSize); }

void Ball::SizeBigBall() { parts_.body->SetLocalScale(DataMaster::ballBigSize); }

void Ball::SizeDefalutBall() { parts_.body->SetLocalScale(DataMaster::ballSeedSize); }

// --- Body and touch ------------------------------------------------------------------------------

void Ball::SetLockPosition(bool isOn) {
    // A running touch block is ended too and touch comes back at once; unlocking leaves the
    // sequences alone.
    if (isOn) StopBallSequences();
    SetFreeze(isOn, isOn);
}

void Ball::DisableBody() {
    // The ball stays visible but no longer collides, and TakesTouchAt refuses it.
    if (parts_.rigid != nullptr) parts_.rigid->SetEnabled(false);
}

bool Ball::TakesTouchAt(engine::Vec2 point) const {
    if (!touchable_ || parts_.rigid == nullptr || !parts_.rigid->IsEnabled() || parts_.rigid->IsBeingRemoved()) {
        return false;
    }
    // Compares squares to save the root; a point exactly on the edge counts as a touch.
    return (point - parts_.rigid->Position()).LengthSquared() <= touchRadius_ * touchRadius_;
}

void Ball::SetTouchable(bool touchable) {
    // An unchanged value returns early, so the body isn't reseated and woken for nothing.
    if (parts_.rigid == nullptr || touchable == touchable_) return;
    touchable_ = touchable;
    // The ball wakes and its contacts are looked for first thing in the next step, as they
    // always were when its touch changed: the recorded plays rely on that timing.
    parts_.rigid->Reseat();
}

void Ball::EnableCheckCol() { SetTouchable(true); }

void Ball::DisableCheckCol() { SetTouchable(false); }

void Ball::BlockTouchBall() {
    // A ball that is already untouchable is left out, or the end of the wait would make it
    // touchable against the earlier call.
    if (parts_.rigid == nullptr || !touchable_) return;
    SetTouchable(false);
    touchBlocked_ = true;
    StartSequence(PlayBlockTouch(), "BlockTouchBall");
}

engine::Sequence Ball::PlayBlockTouch() {
    co_await engine::WaitGame(kTouchBlockSeconds);
    touchBlocked_ = false;
    EnableCheckCol();
}

void Ball::PlayHitAnimation() {
    if (parts_.body->activeSelf()) AniHitBall().Play(kHitState, 0.0f);
}

void Ball::BlinkEye() { ShowFront(!parts_.front->activeSelf()); }

// --- Parts ---------------------------------------------------------------------------------------

engine::Sprite& Ball::SpriteBall() const { return *parts_.body->sprite(); }
engine::Sprite& Ball::SpriteBallFront() const { return *parts_.front->sprite(); }
engine::Sprite& Ball::SpriteMark() const { return *parts_.mark->sprite(); }
engine::Sprite& Ball::SpriteMarkBack() const { return *parts_.markBack->sprite(); }
engine::Sprite& Ball::SpriteLine() const { return *parts_.line->sprite(); }
engine::Sprite& Ball::SpriteGlow() const { return *parts_.glow->sprite(); }
engine::Sprite& Ball::SpriteGlowFocus() const { return *parts_.glowFocus->sprite(); }
// Dereferenced unchecked like the sprites: the constructor gives the body and the focus glow their
// animators.
engine::Animator& Ball::AniHitBall() const { return *parts_.body->animator(); }
engine::Animator& Ball::AniFocusBall() const { return *parts_.glowFocus->animator(); }

}  // namespace berrova

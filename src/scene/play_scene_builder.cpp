#include "scene/play_scene_builder.h"

#include <array>
#include <string>
#include <utility>

#include "engine/main_loop.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "content/reapers.h"
#include "hud/ui_manager.h"
#include "play/ball.h"
#include "play/ball_destroy_effect.h"
#include "play/ball_pictures.h"
#include "play/bomb.h"
#include "play/drop_collision_manager.h"
#include "play/game_master.h"
#include "scene/animation_clips.h"
#include "scene/field_layout.h"
#include "scene/play_bindings.h"

namespace berrova {
namespace {

using BombType = DataMaster::BombType;

// How thick the walls and the floor are, outwards from the faces the balls touch.
constexpr float kFrameThickness = 3.0f;
// A pile whose balls have all kept under these speeds for half a second has come to rest: it
// sleeps, and costs next to nothing a step until something touches it again.
constexpr engine::PhysicsWorld::RestRule kPileAtRest{0.01f, 5.0f, 0.5f};

}  // namespace

PlayField::PlayField(engine::Scene& scene, const PlaySceneOptions& options) : scene_(&scene) {
    field_ = &scene.Root().CreateChild("PlayField");
    effects_ = &field_->CreateChild("Effects");
    BuildClips();
    BuildFrames(scene);

    engine::PhysicsWorld& physics = scene.GetPhysics();
    engine::Sequencer& sequencer = scene.GetSequencer();
    ballPool_.Fill(options.ballPoolSize, [&] { return std::make_unique<Ball>(*field_, physics, sequencer, &clips_); });
    sparkPool_.Fill(options.sparkPoolSize, [&] { return std::make_unique<BallDestroyEffect>(*effects_, sequencer); });

    engine::SceneObject& templates = Element("EffectTemplates", false);
    const auto fill = [&](engine::ObjectPool<engine::SceneObject>& pool, const char* name, bool animated = false) {
        engine::SceneObject& model = templates.CreateChild(name);
        engine::Sprite& sprite = model.AddSprite();
        sprite.picture = name;
        if (animated) {
            model.AddAnimator().SetLibrary(&clips_);
            sprite.sortingOrder = FieldBadges::hitFlashOrder;
        }
        engine::FillFromTemplate(pool, model, *effects_, options.effectPoolSize, true);
    };
    fill(touchPool_, "TouchEffect");
    fill(bombSPool_, "BombSEffect");
    fill(bombMPool_, "BombMEffect");
    fill(bombLPool_, "BombLEffect");
    fill(bombXLPool_, "BombXLEffect");
    // A box that stands a hit flashes with the boss's bomb-hit clip.
    fill(rockHitPool_, "RockHitEffect", true);
    fill(seedHitPool_, "SeedHitEffect");

    for (BombType size : {BombType::BombS, BombType::BombM, BombType::BombL, BombType::BombXL}) {
        bombAreas_.push_back(std::make_unique<Bomb>(*field_, physics, size));
    }
}

PlayField::~PlayField() = default;

engine::SceneObject& PlayField::Element(const char* name, bool active) {
    engine::SceneObject& object = field_->CreateChild(name);
    object.SetActive(active);
    return object;
}

// The field's, balls', bombs' and effects' animators all read the game's one clip table.
void PlayField::BuildClips() { clips::AddGameClips(clips_); }

void PlayField::BuildFrames(engine::Scene& scene) {
    // The walls and the floor: three static blocks, open at the top. Each is thicker than anything
    // can move in one step (Box2D moves a body at most 2 units a step; a ball dealt from high
    // above meets the floor at under 30 units a second, about half a unit a step), so nothing
    // passes through them and the field needs no continuous collision. The walls standing in
    // the field are circles of 0.4: a ball (0.4 and up) would have to move 0.8 in one step.
    engine::PhysicsWorld& physics = scene.GetPhysics();
    engine::BodyDef def;
    def.type = engine::BodyDef::Type::Static;
    frameBody_ = physics.CreateBody(def);
    const float x = FieldLayout::innerHalfWidth;
    const float t = kFrameThickness;
    const float bottom = FieldLayout::floorY - t;
    const float wallHalfHeight = (FieldLayout::wallTopY - bottom) * 0.5f;
    frameBody_->AddBox({x + t, t * 0.5f}, {0.0f, FieldLayout::floorY - t * 0.5f}, 0.0f, false, engine::kLayerWall);
    for (float side : {-1.0f, 1.0f}) {
        frameBody_->AddBox({t * 0.5f, wallHalfHeight}, {side * (x + t * 0.5f), bottom + wallHalfHeight}, 0.0f, false,
                           engine::kLayerWall);
    }
    physics.SetContinuousCollision(false);
    physics.SetRestRule(kPileAtRest);
    // The floor brings drop balls out: a sensor under its whole width that a ball resting on it
    // overlaps (switched on by play while drop balls are on the field).
    const float half = FieldLayout::wallThickness * 0.5f;
    dropSensor_ = std::make_unique<DropCollisionManager>(*frameBody_, engine::Vec2{x, half},
                                                         engine::Vec2{0.0f, FieldLayout::floorY - half}, false);
}

void PlayField::FollowBodies() {
    for (Ball* ball : ballPool_.members()) {
        if (ball->IsActive()) ball->FixedUpdate();
    }
}

void PlayField::Wire(GameMaster& gm) {
    gm.objField = field_;
    gm.ballPool = &ballPool_;
    gm.sparkPool = &sparkPool_;
    gm.touchPool = &touchPool_;
    gm.bombSPool = &bombSPool_;
    gm.bombMPool = &bombMPool_;
    gm.bombLPool = &bombLPool_;
    gm.bombXLPool = &bombXLPool_;
    gm.rockHitEffectPool = &rockHitPool_;
    gm.seedHitEffectPool = &seedHitPool_;
    gm.bombSArea = bombAreas_[0].get();
    gm.bombMArea = bombAreas_[1].get();
    gm.bombLArea = bombAreas_[2].get();
    gm.bombXLArea = bombAreas_[3].get();
    gm.dropSensor = dropSensor_.get();

    gm.objPhysicFrames = &Element("PhysicFrames", true);
    gm.objBG1Frame = &Element("BG1Frame", false);
    gm.objBG2Frame = &Element("BG2Frame", false);
    gm.objBG3Frame = &Element("BG3Frame", false);
    gm.objMissionClearEffect = &Element("MissionClearEffect", false);
    gm.objTouchBlockInvisibleFrame = &Element("TouchBlockInvisibleFrame", false);
    gm.objTouchBlockBlackFrame = &Element("TouchBlockBlackFrame", false);
    gm.objTutoboxButton = &Element("TutoboxButton", false);
    gm.objTutoFrameButton = &Element("TutoFrameButton", false);
    gm.objAllClearBlock = &Element("AllClearBlock", false);
    gm.objAllClearBlockTop = &Element("AllClearBlockTop", false);
    gm.objWall = &Element("WallTemplate", false);
    // The HUD draws the gauge's value; the field shows or hides it by the stage's limit.
    gm.objShuffleGauge = &Element("ShuffleGauge", false);
    BuildBadges(gm);

    const auto animator = [this](const char* name) {
        engine::Animator& ani = Element(name, true).AddAnimator();
        ani.SetLibrary(&clips_);
        return &ani;
    };
    gm.aniHitBoss = animator("HitBoss");
    gm.aniBombDestroy = animator("BombDestroy");
    gm.aniHitBossBomb = animator("HitBossBomb");
    // The boss's hit flashes: hidden until a hit shows them at the boss. The clips may scale
    // their object outright, so the picture sits on a child at the boss's size.
    for (auto [ani, picture] : {std::pair{gm.aniHitBoss, pictures::kBossHitFlash},
                                std::pair{gm.aniHitBossBomb, pictures::kBossHitBombFlash}}) {
        engine::SceneObject& flash = ani->Owner().CreateChild("Flash");
        flash.SetLocalScale(DataMaster::bossSize);
        engine::Sprite& sprite = flash.AddSprite();
        sprite.picture = picture;
        sprite.sortingOrder = FieldBadges::hitFlashOrder;
        ani->Owner().SetActive(false);
    }
    engine::SceneObject& dimmer = Element(FieldDimmer::name, true);
    engine::Sprite& sheet = dimmer.AddSprite();
    sheet.picture = FieldDimmer::picture;
    sheet.sortingOrder = FieldDimmer::sortingOrder;
    dimmer.SetAlpha(0.0f);
    gm.aniSelectBlack = &dimmer.AddAnimator();
    gm.aniSelectBlack->SetLibrary(&clips_);
}

void PlayField::BuildBadges(GameMaster& gm) {
    const auto part = [](engine::SceneObject& parent, const std::string& name, const std::string& picture,
                         engine::Vec2 position, float scale, int order) -> engine::SceneObject& {
        engine::SceneObject& object = parent.CreateChild(name);
        object.SetLocalPosition(position);
        object.SetLocalScale(scale);
        engine::Sprite& sprite = object.AddSprite();
        sprite.picture = picture;
        sprite.sortingOrder = order;
        return object;
    };
    // A count badge sits on the lower part of its ball: a plate with a tens and a ones digit,
    // which the play controller places and colours as the count changes.
    constexpr float kPlateY = -0.175f;
    constexpr float kDigitScale = 0.32f;
    gm.objImageUFOHps.clear();
    for (int i = 0; i < FieldBadges::countBadges; ++i) {
        engine::SceneObject& badge = Element(("UFOHp" + std::to_string(i)).c_str(), false);
        part(badge, "Plate", pictures::kUfoBadge, {0.0f, kPlateY}, 1.0f, FieldBadges::sortingOrder);
        part(badge, "Tens", pictures::BadgeDigit(0), {0.0f, kPlateY}, kDigitScale, FieldBadges::sortingOrder + 1)
            .SetActive(false);
        part(badge, "Ones", pictures::BadgeDigit(0), {0.0f, kPlateY}, kDigitScale, FieldBadges::sortingOrder + 1);
        gm.objImageUFOHps.push_back(&badge);
    }
    // The boss's HP badge crowns it: a plate and two digits.
    constexpr float kBossPlateY = 0.325f;
    engine::SceneObject& bossBadge = Element("BossHp", false);
    constexpr float kBossDigitScale = 0.36f;
    part(bossBadge, "Plate", pictures::kBossHpBadge, {0.0f, kBossPlateY}, 1.0f, FieldBadges::sortingOrder);
    gm.spriteBossHPTen = &part(bossBadge, "Tens", pictures::BadgeDigit(0), {0.0f, kBossPlateY}, kBossDigitScale,
                               FieldBadges::sortingOrder + 1);
    gm.spriteBossHPTen->SetActive(false);
    gm.spriteBossHPOne = &part(bossBadge, "Ones", pictures::BadgeDigit(0), {0.0f, kBossPlateY}, kBossDigitScale,
                               FieldBadges::sortingOrder + 1);
    gm.objImageBossHp = &bossBadge;
    // A colour badge crowns its reaper with the five colour marks in a row, Yellow first.
    constexpr float kMarkY = 0.42f;
    constexpr float kMarkStep = obstacles::reapers::kMarkStep;
    constexpr float kMarkScale = 0.5f;
    gm.objImageJailBalls.clear();
    for (int i = 0; i < FieldBadges::colourBadges; ++i) {
        engine::SceneObject& badge = Element(("JailBall" + std::to_string(i)).c_str(), false);
        for (int c = 0; c < DataMaster::ColorCount; ++c) {
            const auto colour = static_cast<DataMaster::BallType>(c);
            part(badge, std::string("Mark") + pictures::ColourName(colour), pictures::ReaperMark(colour),
                 {static_cast<float>(c - 2) * kMarkStep, kMarkY}, kMarkScale, FieldBadges::sortingOrder);
        }
        gm.objImageJailBalls.push_back(&badge);
    }
}

GameMaster& BuildPlayScene(engine::Scene& scene, engine::MainLoop& loop, const PlaySceneOptions& options) {
    PlayField& field = scene.Add(std::make_unique<PlayField>(scene, options));
    GameMaster& gm = scene.Add(std::make_unique<GameMaster>(scene));
    gm.SetOutsideCalls(LivePlayOutsideCalls());
    field.Wire(gm);
    // The lessons' buttons are the HUD's, over the lesson panel, when the scene has a HUD.
    if (const UIManager* ui = scene.Find<UIManager>()) {
        const LessonElements& lesson = ui->elements().overlay.lesson;
        if (lesson.frameButton != nullptr) gm.objTutoFrameButton = lesson.frameButton;
        if (lesson.boxButton != nullptr) gm.objTutoboxButton = lesson.boxButton;
    }
    // Looked up each step, so a hook never outlives what it drives.
    engine::Scene* owner = &scene;
    loop.AddFixedStepHook([owner] {
        if (PlayField* f = owner->Find<PlayField>()) f->FollowBodies();
    });
    loop.AddFixedStepHook([owner] {
        if (GameMaster* g = owner->Find<GameMaster>()) g->OnFixedStep();
    });
    return gm;
}

}  // namespace berrova

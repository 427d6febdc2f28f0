/*
 * Reads and writes the text, sprite, image and animator parts of HUD scene objects through
 * pointers that may be null. Writers add the part they need, while readers only look at an
 * existing one and return an empty string or 0, so a query never changes the object. The motion
 * helpers first jump to a start value and then tween to the resting one.
 */
#include "hud/hud_view.h"

#include "engine/scene_object.h"

namespace berrova::hud {

void Show(engine::SceneObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

bool IsShown(const engine::SceneObject* object) { return object != nullptr && object->activeSelf(); }

void SetText(engine::SceneObject* object, std::string_view text) {
    if (object != nullptr) object->AddText().text = std::string(text);
}

void SetNumber(engine::SceneObject* object, long long value) { SetText(object, std::to_string(value)); }

std::string TextOf(const engine::SceneObject* object) {
    if (object == nullptr || object->text() == nullptr) return {};
    return object->text()->text;
}

// The counter's own active flag is not tested, only its text, so emptying the text closes a slot
// that is still shown. A null counter reads as empty.
bool IsOpen(const engine::SceneObject* slot, const engine::SceneObject* count) {
    return IsShown(slot) && !TextOf(count).empty();
}

// A null picture, as PictureAt gives for an index outside its table, keeps the present one. The
// size is cleared so that one set for the previous picture does not stretch the new one.
void SetPicture(engine::SceneObject* object, const std::string* picture) {
    if (object == nullptr || picture == nullptr) return;
    engine::Sprite& sprite = object->AddSprite();
    sprite.picture = *picture;
    sprite.size = {};
}

// Unlike a null pointer, an empty string is still assigned here.
void SetPicture(engine::SceneObject* object, const std::string& picture) { SetPicture(object, &picture); }

std::string PictureOf(const engine::SceneObject* object) {
    if (object == nullptr || object->sprite() == nullptr) return {};
    return object->sprite()->picture.name();
}

void SetFont(engine::SceneObject* object, const std::string* font) {
    if (object != nullptr && font != nullptr) object->AddText().font = *font;
}

void SetFill(engine::SceneObject* object, float amount) {
    if (object != nullptr) object->AddImage().SetFillAmount(amount);
}

float FillOf(const engine::SceneObject* object) {
    if (object == nullptr || object->image() == nullptr) return 0.0f;
    return object->image()->fillAmount();
}

void Place(engine::SceneObject* object, engine::Vec2 position) {
    if (object != nullptr) object->SetLocalPosition(position);
}

void SetScale(engine::SceneObject* object, float scale) {
    if (object != nullptr) object->SetLocalScale(scale);
}

// Both branches set absolute values, so repeated calls don't add up and `alone` going false undoes
// the lift and the scale.
void PlaceLoneGoal(engine::SceneObject* row, bool alone, engine::Vec2 lift, float scale) {
    Place(row, alone ? lift : engine::Vec2{});
    SetScale(row, alone ? scale : 1.0f);
}

void PlayState(engine::SceneObject* object, std::string_view state) {
    if (object != nullptr) object->AddAnimator().Play(state);
}

// The jump must come before the tween, which starts from the current position. BackOut runs
// slightly past `rest` before settling there.
void Slide(engine::SceneObject* object, engine::Vec2 rest, engine::Vec2 offset, double seconds) {
    if (object == nullptr) return;
    object->SetLocalPosition(rest + offset);
    object->TweenPosition(rest, seconds, engine::Easing::BackOut, {}, engine::TimeMode::Real);
}

// Ends at scale 1 whatever the scale was before, so a row enlarged by PlaceLoneGoal would lose its
// size.
void Pulse(engine::SceneObject* object, float from, double seconds) {
    if (object == nullptr) return;
    object->SetLocalScale(from);
    object->TweenScale({1.0f, 1.0f}, seconds, engine::Easing::QuadOut);
}

// Starts from 0 even when the object is already partly visible.
void FadeIn(engine::SceneObject* object, double seconds) {
    if (object == nullptr) return;
    object->SetAlpha(0.0f);
    object->TweenAlpha(1.0f, seconds, engine::Easing::QuadOut, {}, engine::TimeMode::Real);
}

}  // namespace berrova::hud

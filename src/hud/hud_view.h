#pragma once
// Null-tolerant helpers over the HUD's scene objects: a missing object makes each a no-op.
#include <string>
#include <string_view>

#include "engine/vec2.h"

namespace berrova::engine {
class SceneObject;
}

namespace berrova::hud {

void Show(engine::SceneObject* object, bool on);
bool IsShown(const engine::SceneObject* object);  // active itself (missing: false)
// Text of the object's Text part (made when missing).
void SetText(engine::SceneObject* object, std::string_view text);
void SetNumber(engine::SceneObject* object, long long value);
std::string TextOf(const engine::SceneObject* object);
// A shown slot or counter whose text is not empty.
bool IsOpen(const engine::SceneObject* slot, const engine::SceneObject* count);
// Picture of the object's sprite (made when missing), drawn at the picture's own size.
void SetPicture(engine::SceneObject* object, const std::string* picture);
void SetPicture(engine::SceneObject* object, const std::string& picture);
std::string PictureOf(const engine::SceneObject* object);
void SetFont(engine::SceneObject* object, const std::string* font);
void SetFill(engine::SceneObject* object, float amount);
float FillOf(const engine::SceneObject* object);
void Place(engine::SceneObject* object, engine::Vec2 position);
void SetScale(engine::SceneObject* object, float scale);
// A goal that has no slot (the score, the combo) reads on a row under the slots; as the only goal
// of its panel it stands `scale` times larger, moved by `lift` into the panel's middle.
void PlaceLoneGoal(engine::SceneObject* row, bool alone, engine::Vec2 lift, float scale);
void PlayState(engine::SceneObject* object, std::string_view state);
// A slide-in: the object starts `offset` away from its resting place and moves back to it.
void Slide(engine::SceneObject* object, engine::Vec2 rest, engine::Vec2 offset, double seconds);
// A pulse: the object jumps to `from` scale and eases back to 1.
void Pulse(engine::SceneObject* object, float from = 1.3f, double seconds = 0.3);
// Fade from transparent to opaque.
void FadeIn(engine::SceneObject* object, double seconds);

}  // namespace berrova::hud

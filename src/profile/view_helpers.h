#pragma once
// Null-safe touches of scene objects for the profile's popups: a missing object
// (or a missing part on it) makes the call do nothing.
#include <string>
#include <string_view>

#include "engine/vec2.h"

namespace berrova {

namespace engine {
class SceneObject;
}

namespace view {

void SetActive(engine::SceneObject* obj, bool active);
bool IsActive(const engine::SceneObject* obj);
// Writes the text of the object's Text part.
void SetText(engine::SceneObject* obj, std::string_view text);
std::string GetText(const engine::SceneObject* obj);
// Sets the picture of the object's Image part, or of its Sprite when it has no Image.
void SetPicture(engine::SceneObject* obj, std::string_view picture);
std::string GetPicture(const engine::SceneObject* obj);
void SetFill(engine::SceneObject* obj, float amount);
void SetLocalPosition(engine::SceneObject* obj, engine::Vec2 position);
void SetLocalScale(engine::SceneObject* obj, float scale);
// Plays an animator state from its start.
void Play(engine::SceneObject* obj, std::string_view state);
// Stops the animator and puts it back to the start of its state.
void ResetAnimation(engine::SceneObject* obj);
// Scrolls a scroll view to the top of its content.
void ScrollToTop(engine::SceneObject* obj);

}  // namespace view
}  // namespace berrova

/*
 * Small wrappers through which the profile code changes and reads scene objects. Each accepts a
 * null object: setters then do nothing, and getters return false or an empty string.
 */
#include "profile/view_helpers.h"

#include "engine/scene_object.h"

namespace berrova::view {

void SetActive(engine::SceneObject* obj, bool active) {
    if (obj != nullptr) obj->SetActive(active);
}

bool IsActive(const engine::SceneObject* obj) { return obj != nullptr && obj->activeSelf(); }

void SetText(engine::SceneObject* obj, std::string_view text) {
    if (obj != nullptr) obj->AddText().text = std::string(text);
}

// An empty result can mean a null object, one without a text component, or an empty label.
std::string GetText(const engine::SceneObject* obj) {
    return (obj != nullptr && obj->text() != nullptr) ? obj->text()->text : std::string();
}

void SetPicture(engine::SceneObject* obj, std::string_view picture) {
    if (obj == nullptr) return;
    // The sprite is used only when there is no image; an object with neither goes through
    // AddImage.
    if (obj->image() == nullptr && obj->sprite() != nullptr) {
        obj->sprite()->picture = picture;
    } else {
        obj->AddImage().picture = picture;
    }
}

// Looks at the image before the sprite, the same precedence as SetPicture, so it reads back the
// picture set there.
std::string GetPicture(const engine::SceneObject* obj) {
    if (obj == nullptr) return {};
    if (obj->image() != nullptr) return obj->image()->picture.name();
    if (obj->sprite() != nullptr) return obj->sprite()->picture.name();
    return {};
}

void SetFill(engine::SceneObject* obj, float amount) {
    if (obj != nullptr) obj->AddImage().SetFillAmount(amount);
}

void SetLocalPosition(engine::SceneObject* obj, engine::Vec2 position) {
    if (obj != nullptr) obj->SetLocalPosition(position);
}

void SetLocalScale(engine::SceneObject* obj, float scale) {
    if (obj != nullptr) obj->SetLocalScale(scale);
}

void Play(engine::SceneObject* obj, std::string_view state) {
    if (obj != nullptr) obj->AddAnimator().Play(state, 0.0f);
}

// Restarts the current state at time 0 before stopping, so the animator is not left partway
// through it.
void ResetAnimation(engine::SceneObject* obj) {
    if (obj == nullptr || obj->animator() == nullptr) return;
    engine::Animator& animator = *obj->animator();
    animator.Play(animator.state(), 0.0f);
    animator.Stop();
}

void ScrollToTop(engine::SceneObject* obj) {
    // A normalized position of 1 is the top of the list, 0 the bottom.
    if (obj != nullptr && obj->scrollView() != nullptr) obj->scrollView()->SetNormalizedPosition(1.0f);
}

}  // namespace berrova::view

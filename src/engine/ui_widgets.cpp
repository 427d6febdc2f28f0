/*
 * Implements the widgets' behaviour and finds which of them lies under a point. In a ScrollView,
 * drags, wheel steps and the glide all go through MoveBy to SetNormalizedPosition, which clamps,
 * moves the content and reports the change; Update must run each frame to measure drag speed and
 * play out wheel and glide. Hit testing walks the object tree, keeps the topmost hit, and turns it
 * into a button, a scroll view or neither.
 */
#include "engine/ui_widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"

namespace berrova::engine {

// Points on the edge count as inside, and a negative size acts like its positive twin: a width of
// 100 or -100 around 0 accepts x from -50 to 50.
bool Rect::Contains(Vec2 p) const {
    const Vec2 half = size * 0.5f;
    return std::abs(p.x - center.x) <= std::abs(half.x) && std::abs(p.y - center.y) <= std::abs(half.y);
}

// NaN is handled apart because std::clamp would let it through.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

bool Button::Click() {
    if (!interactable || !onClick) return false;
    // Copy first: the handler may replace onClick (or hide and reuse this button) while it runs.
    const auto handler = onClick;
    handler();
    return true;
}

// --- ScrollView ---

namespace {

Vec2 NonNegative(Vec2 v) {
    auto fix = [](float f) { return std::isfinite(f) && f > 0.0f ? f : 0.0f; };
    return {fix(v.x), fix(v.y)};
}

}  // namespace

// The normalized position is kept when the size changes, so the offset changes instead: at 0.75,
// growing the scrollable height from 600 to 1000 moves the content from 150 to 250. onValueChanged
// is not called.
void ScrollView::SetContentSize(Vec2 size) {
    contentSize_ = NonNegative(size);
    ApplyToContent();
}

void ScrollView::SetViewportSize(Vec2 size) {
    viewportSize_ = NonNegative(size);
    ApplyToContent();
}

float ScrollView::scrollableHeight() const { return std::max(0.0f, contentSize_.y - viewportSize_.y); }

void ScrollView::SetNormalizedPosition(float position) {
    const float p = std::isnan(position) ? 1.0f : std::clamp(position, 0.0f, 1.0f);
    // An unchanged position causes no callback, and Update relies on it staying equal to notice
    // that a glide has hit an end.
    if (p == normalizedPosition_) return;
    normalizedPosition_ = p;
    ApplyToContent();
    if (onValueChanged) {
        // Copied so that the callback may replace onValueChanged while it runs.
        const auto callback = onValueChanged;
        callback(normalizedPosition_);
    }
}

// Positive units go towards the bottom, where the position is 0. With content 1000 high in a
// viewport of 400, 600 can be scrolled, so 150 units from the top give 1 - 150 / 600 = 0.75.
void ScrollView::MoveBy(float units) {
    const float scrollable = scrollableHeight();
    if (!scrollEnabled || scrollable <= 0.0f || !std::isfinite(units)) return;
    SetNormalizedPosition(normalizedPosition_ - units / scrollable);
}

void ScrollView::Drag(Vec2 delta) {
    if (!std::isfinite(delta.y)) return;
    MoveBy(delta.y);
    // Summed until the next Update, since several drags may arrive in one frame.
    draggedSinceUpdate_ += delta.y;
}

void ScrollView::BeginDrag() {
    StopMovement();
    isDragging_ = true;
}

// velocity_ is kept, so the next Update carries on with the glide.
void ScrollView::EndDrag() {
    isDragging_ = false;
    draggedSinceUpdate_ = 0.0f;
}

void ScrollView::Scroll(float notches) {
    if (!scrollEnabled || !std::isfinite(notches)) return;
    // A wheel step cancels the glide, while steps not yet played out add up in wheelLeft_.
    velocity_ = 0.0f;
    // Positive notches go towards the top: the content moves down.
    wheelLeft_ -= notches * scrollSensitivity;
}

void ScrollView::StopMovement() {
    velocity_ = 0.0f;
    wheelLeft_ = 0.0f;
    draggedSinceUpdate_ = 0.0f;
}

void ScrollView::Update(double seconds) {
    if (!(seconds > 0.0)) return;
    const float dt = static_cast<float>(seconds);
    if (isDragging_) {
        // The glide after the lift keeps the finger's speed, smoothed over the last frames.
        const float speed = draggedSinceUpdate_ / dt;
        // With dt 0.02 the speed moves a fifth of the way to the new reading, from 0 to 120 for a
        // finger at 600. A finger resting before the lift reads 0 and so shortens the glide.
        velocity_ += (speed - velocity_) * std::min(1.0f, dt * 10.0f);
        draggedSinceUpdate_ = 0.0f;
        return;
    }
    if (wheelLeft_ != 0.0f) {
        // A wheel step eases in over about a fifth of a second.
        float step = wheelLeft_ * std::min(1.0f, dt * 12.0f);
        // Each step takes a share of what is left and would never quite finish, so a remainder
        // under half a unit is taken at once.
        if (std::abs(wheelLeft_ - step) < 0.5f) step = wheelLeft_;
        wheelLeft_ -= step;
        MoveBy(step);
    }
    if (velocity_ != 0.0f) {
        const float before = normalizedPosition_;
        MoveBy(velocity_ * dt);
        // The power makes the slowdown independent of frame rate: two frames of 0.01 s slow it as
        // much as one of 0.02 s.
        velocity_ *= std::pow(decelerationRate, dt);
        // Stopped by an end, or too slow to see.
        if (normalizedPosition_ == before || std::abs(velocity_) < 1.0f) velocity_ = 0.0f;
    }
}

void ScrollView::SetContent(SceneObject* content) {
    content_ = content;
    ApplyToContent();
}

void ScrollView::ApplyToContent() {
    if (content_ == nullptr) return;
    const Vec2 p = content_->localPosition();
    // At the top the offset is 0, at the bottom it is the whole scrollable height; x is left as it
    // was.
    content_->SetLocalPosition({p.x, (1.0f - normalizedPosition_) * scrollableHeight()});
}

// --- Hit testing ---

namespace {

struct Hit {
    SceneObject* object = nullptr;
    int sortingOrder = 0;
    enum class Kind { Button, Blocker, Scroll } kind = Kind::Blocker;
};

// Skips the whole subtree of an inactive object. One object offers at most one hit, tried as
// button, then blocking image, then scroll view. A button that is not interactable is still taken,
// so it covers what lies behind it.
void CollectHit(SceneObject& o, Vec2 point, Hit& best) {
    if (!o.activeSelf()) return;
    const Button* button = o.button();
    const Image* image = o.image();
    const ScrollView* scroll = o.scrollView();
    const bool blocks = image != nullptr && image->enabled && image->blocksClicks;
    if (button != nullptr || blocks || scroll != nullptr) {
        const Vec2 local = o.InverseTransformPoint(point);
        // Later objects in the tree are drawn later, so an equal sorting order lets them win.
        const auto take = [&](int order, Hit::Kind kind) {
            if (best.object == nullptr || order >= best.sortingOrder) best = {&o, order, kind};
        };
        if (button != nullptr && button->hitRect.Contains(local)) {
            take(button->sortingOrder, Hit::Kind::Button);
        } else if (blocks && Rect{{}, image->size}.Contains(local)) {
            take(image->sortingOrder, Hit::Kind::Blocker);
        } else if (scroll != nullptr && Rect{{}, scroll->viewportSize()}.Contains(local)) {
            take(scroll->sortingOrder, Hit::Kind::Scroll);
        }
    }
    // Children are visited even when the point misses the parent's own area.
    for (std::size_t i = 0; i < o.childCount(); ++i) CollectHit(*o.child(i), point, best);
}

// The nearest scroll view at or above `object` whose viewport holds the point.
SceneObject* EnclosingScroll(SceneObject* object, Vec2 point) {
    for (SceneObject* at = object; at != nullptr; at = at->parent()) {
        const ScrollView* scroll = at->scrollView();
        if (scroll != nullptr && Rect{{}, scroll->viewportSize()}.Contains(at->InverseTransformPoint(point))) return at;
    }
    return nullptr;
}

}  // namespace

UiTarget FindUiTarget(SceneObject& root, Vec2 uiPoint) {
    UiTarget target;
    // CollectHit checks activity from root downwards, so inactive ancestors of root have to be
    // ruled out here.
    if (!root.IsActiveInHierarchy()) return target;
    Hit best;
    CollectHit(root, uiPoint, best);
    if (best.object == nullptr || best.kind == Hit::Kind::Blocker) return target;
    if (best.kind == Hit::Kind::Scroll) {
        target.scroll = best.object;
        return target;
    }
    // A button that is not interactable yields no click target, but its enclosing scroll view is
    // still reported.
    if (best.object->button()->interactable) target.button = best.object;
    target.scroll = EnclosingScroll(best.object, uiPoint);
    return target;
}

SceneObject* FindClickTarget(SceneObject& root, Vec2 uiPoint) { return FindUiTarget(root, uiPoint).button; }

// Depth-first search that returns the first match, parents before children. It ignores
// interactable and whether something covers the button.
SceneObject* FindActiveButton(SceneObject& root, std::string_view name) {
    if (!root.activeSelf()) return nullptr;
    if (root.button() != nullptr && root.name() == name) return &root;
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        if (SceneObject* found = FindActiveButton(*root.child(i), name)) return found;
    }
    return nullptr;
}

Vec2 ButtonCentre(const SceneObject& button) {
    // hitRect may be centred away from the object's origin, so its centre is transformed rather
    // than using the object's position.
    return button.button() != nullptr ? button.TransformPoint(button.button()->hitRect.center) : button.WorldPosition();
}

}  // namespace berrova::engine

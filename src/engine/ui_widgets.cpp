#include "engine/ui_widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"

namespace berrova::engine {

bool Rect::Contains(Vec2 p) const {
    const Vec2 half = size * 0.5f;
    return std::abs(p.x - center.x) <= std::abs(half.x) && std::abs(p.y - center.y) <= std::abs(half.y);
}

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
    if (p == normalizedPosition_) return;
    normalizedPosition_ = p;
    ApplyToContent();
    if (onValueChanged) {
        const auto callback = onValueChanged;
        callback(normalizedPosition_);
    }
}

void ScrollView::Drag(Vec2 delta) {
    const float scrollable = scrollableHeight();
    if (!scrollEnabled || scrollable <= 0.0f || !std::isfinite(delta.y)) return;
    SetNormalizedPosition(normalizedPosition_ - delta.y / scrollable);
}

void ScrollView::SetContent(SceneObject* content) {
    content_ = content;
    ApplyToContent();
}

void ScrollView::ApplyToContent() {
    if (content_ == nullptr) return;
    const Vec2 p = content_->localPosition();
    content_->SetLocalPosition({p.x, (1.0f - normalizedPosition_) * scrollableHeight()});
}

// --- Hit testing ---

namespace {

struct Hit {
    SceneObject* object = nullptr;
    int sortingOrder = 0;
    bool clickable = false;
};

void CollectHit(SceneObject& o, Vec2 point, Hit& best) {
    if (!o.activeSelf()) return;
    const Button* button = o.button();
    const Image* image = o.image();
    const bool blocks = image != nullptr && image->enabled && image->blocksClicks;
    if (button != nullptr || blocks) {
        const Vec2 local = o.InverseTransformPoint(point);
        // Later objects in the tree are drawn later, so an equal sorting order lets them win.
        if (button != nullptr && button->hitRect.Contains(local)) {
            if (best.object == nullptr || button->sortingOrder >= best.sortingOrder) {
                best = {&o, button->sortingOrder, button->interactable};
            }
        } else if (blocks && Rect{{}, image->size}.Contains(local)) {
            if (best.object == nullptr || image->sortingOrder >= best.sortingOrder) {
                best = {&o, image->sortingOrder, false};
            }
        }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) CollectHit(*o.child(i), point, best);
}

}  // namespace

SceneObject* FindClickTarget(SceneObject& root, Vec2 uiPoint) {
    if (!root.IsActiveInHierarchy()) return nullptr;
    Hit best;
    CollectHit(root, uiPoint, best);
    return best.clickable ? best.object : nullptr;
}

}  // namespace berrova::engine

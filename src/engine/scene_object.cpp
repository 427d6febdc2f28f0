/*
 * Keeps a tree of objects in which the child links and the ownership are two separate lists:
 * children_ gives order and lookup, owned_ gives lifetime, and a child may be in the first without
 * being in the second. The hierarchy methods keep parent_ and both lists in step. World values are
 * not stored but worked out through the parents on each call, so a change to an ancestor shows at
 * once. UpdateTree walks the active part of the tree and advances the parts of each object it
 * reaches.
 */
#include "engine/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/log.h"

namespace berrova::engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Anticlockwise with y up: (1, 0) turned by 90 degrees becomes (0, 1), within float rounding. Zero
// degrees returns the input exactly.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A zero divisor gives 0, so a collapsed scale axis puts no infinity or NaN into local values.
float SafeDivide(float value, float by) { return by != 0.0f ? value / by : 0.0f; }

Vec2 SafeDivide(Vec2 value, Vec2 by) { return {SafeDivide(value.x, by.x), SafeDivide(value.y, by.y)}; }

}  // namespace

SceneObject::SceneObject(std::string name, Space space) : name_(std::move(name)), space_(space) {}

SceneObject::~SceneObject() {
    // Linked children we do not own become roots; owned ones die with us and must not
    // try to unlink from a parent that is half gone.
    for (SceneObject* c : children_) c->parent_ = nullptr;
    children_.clear();
    owned_.clear();
    // Reached when the object dies while still linked, so that the parent's child list keeps no
    // dangling pointer. The parent's own destructor has already cleared parent_.
    if (parent_ != nullptr) Unlink();
}

bool SceneObject::IsActiveInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto object = std::make_unique<SceneObject>(std::move(name), space_);
    return *AddChild(std::move(object));
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> object) {
    if (!object) return nullptr;
    // An object held by the caller can still be linked under a parent that does not own it; that
    // link has to go, or two parents would list it.
    if (object->parent_ != nullptr) object->Unlink();
    SceneObject* raw = object.get();
    raw->parent_ = this;
    children_.push_back(raw);
    owned_.push_back(std::move(object));
    return raw;
}

bool SceneObject::IsAncestorOrSelf(const SceneObject* other) const {
    // True when this object is `other` or lies above it.
    for (const SceneObject* o = other; o != nullptr; o = o->parent_) {
        if (o == this) return true;
    }
    return false;
}

// Leaves the parent's owned_ alone, so a caller that wants the ownership must take it before this
// clears parent_.
void SceneObject::Unlink() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

// A null result has two meanings: there was no parent, or the parent only linked the object. In
// the second case the object has still been unlinked.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    if (parent_ == nullptr) return nullptr;
    std::unique_ptr<SceneObject> ownership;
    auto& owned = parent_->owned_;
    const auto it = std::find_if(owned.begin(), owned.end(), [this](const auto& p) { return p.get() == this; });
    if (it != owned.end()) {
        ownership = std::move(*it);
        owned.erase(it);
    }
    Unlink();
    return ownership;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    // Same parent: only the order changes, and the world transform stays as it is with or without
    // keepWorld.
    if (newParent == parent_) {
        if (newParent != nullptr) SetAsLastSibling();
        return;
    }
    // A cycle would make the walks up through parent_, such as WorldAlpha, run forever.
    if (newParent != nullptr && IsAncestorOrSelf(newParent)) {
        Log().error("SetParent: '{}' cannot be placed under itself or its descendant '{}'", name_,
                    newParent->name_);
        return;
    }
    // Read before relinking, since these values are composed through the old parent.
    const Vec2 worldPosition = WorldPosition();
    const Vec2 worldScale = WorldScale();
    const float worldRotation = WorldRotation();

    if (newParent == nullptr) {
        // parent_ cannot be null here: newParent is null and differs from it. Unlinking an owned
        // object would leave it in the old parent's owned_ with no place in the tree, hence the
        // refusal.
        const bool owned = std::any_of(parent_->owned_.begin(), parent_->owned_.end(),
                                       [this](const auto& p) { return p.get() == this; });
        if (owned) {
            Log().error("SetParent: '{}' is owned by its parent and cannot be left without one", name_);
            return;
        }
        Unlink();
    } else {
        // The local pointer keeps this object alive between leaving the old parent and joining the
        // new one.
        std::unique_ptr<SceneObject> ownership = DetachFromParent();
        if (ownership) {
            newParent->AddChild(std::move(ownership));
        } else {
            // A root, or a child that was only linked, is linked again without ownership; whoever
            // holds it must still keep it alive.
            parent_ = newParent;
            newParent->children_.push_back(this);
        }
    }
    if (keepWorld) {
        SetWorldScale(worldScale);
        SetWorldRotation(worldRotation);
        SetWorldPosition(worldPosition);
    }
}

std::size_t SceneObject::siblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts places after this object has been taken out: moving A to 1 in [A, B, C] gives
// [B, A, C], and an index of 5 is clamped to 2, the end.
void SceneObject::SetSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void SceneObject::SetAsLastSibling() {
    if (parent_ != nullptr) SetSiblingIndex(parent_->children_.size());
}

SceneObject* SceneObject::Find(std::string_view name) const {
    for (SceneObject* c : children_) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

// Each segment searches direct children only and takes the first match, without backtracking to a
// later sibling of the same name. "a//b" equals "a/b"; an empty path or "/" gives null, not this
// object.
SceneObject* SceneObject::FindPath(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) continue;
        current = current->Find(segment);
        if (current == nullptr) return nullptr;
    }
    return current == this ? nullptr : const_cast<SceneObject*>(current);
}

// A match deep under the first child wins over a direct child that comes later.
SceneObject* SceneObject::FindInDescendants(std::string_view name) const {
    for (SceneObject* c : children_) {
        if (c->name_ == name) return c;
        if (SceneObject* found = c->FindInDescendants(name)) return found;
    }
    return nullptr;
}

// Works in two passes, because a scroll view's content may be copied after the scroll view itself
// and has no counterpart until the whole subtree exists.
std::unique_ptr<SceneObject> SceneObject::Clone() const {
    auto copy = CloneSubtree();
    // Scroll views point at their content; repoint copies whose content was copied too.
    struct Fixer {
        const SceneObject* sourceRoot;
        SceneObject* copyRoot;
        // Content that is child 2 of the root's child 0 is recorded as [2, 0] and read backwards:
        // child 0 of the copy, then its child 2. This relies on both trees having the same child
        // order.
        static SceneObject* Mirror(const SceneObject* sourceRoot, SceneObject* copyRoot, const SceneObject* target) {
            // Path of child indices from target up to sourceRoot, then walked down in the copy.
            std::vector<std::size_t> path;
            const SceneObject* o = target;
            while (o != nullptr && o != sourceRoot) {
                path.push_back(o->siblingIndex());
                o = o->parent();
            }
            // The walk passed the top without meeting sourceRoot, so the target lies outside the
            // copied subtree.
            if (o == nullptr) return nullptr;
            SceneObject* m = copyRoot;
            for (auto it = path.rbegin(); it != path.rend() && m != nullptr; ++it) m = m->child(*it);
            return m;
        }
        void Walk(const SceneObject& source, SceneObject& target) const {
            if (source.scrollView() != nullptr && target.scrollView() != nullptr) {
                const SceneObject* content = source.scrollView()->content();
                target.scrollView()->SetContent(content ? Mirror(sourceRoot, copyRoot, content) : nullptr);
            }
            for (std::size_t i = 0; i < source.childCount(); ++i) Walk(*source.child(i), *target.child(i));
        }
    };
    Fixer{this, copy.get()}.Walk(*this, *copy);
    return copy;
}

// Children that were only linked in the source become owned in the copy, so the returned pointer
// holds the entire new tree.
std::unique_ptr<SceneObject> SceneObject::CloneSubtree() const {
    auto copy = std::make_unique<SceneObject>(name_, space_);
    copy->active_ = active_;
    copy->localPosition_ = localPosition_;
    copy->localDepth_ = localDepth_;
    copy->localScale_ = localScale_;
    copy->localRotation_ = localRotation_;
    copy->alpha_ = alpha_;
    if (sprite_) copy->sprite_ = std::make_unique<Sprite>(*sprite_);
    if (animator_) {
        copy->animator_ = std::make_unique<Animator>(*animator_);
        // The copied animator must drive the new object, not the one it was copied from.
        copy->animator_->Rebind(*copy);
    }
    if (text_) copy->text_ = std::make_unique<Text>(*text_);
    if (image_) copy->image_ = std::make_unique<Image>(*image_);
    if (button_) copy->button_ = std::make_unique<Button>(*button_);
    if (scrollView_) {
        copy->scrollView_ = std::make_unique<ScrollView>(*scrollView_);
        copy->scrollView_->SetContent(nullptr);  // repointed by Clone
    }
    for (const SceneObject* c : children_) copy->AddChild(c->CloneSubtree());
    return copy;
}

// --- Transforms ---

Vec2 SceneObject::WorldPosition() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Vec2 SceneObject::WorldScale() const {
    if (parent_ == nullptr) return localScale_;
    const Vec2 p = parent_->WorldScale();
    return {p.x * localScale_.x, p.y * localScale_.y};
}

// The sum is not wrapped: 350 under a parent at 20 gives 370.
float SceneObject::WorldRotation() const {
    return parent_ != nullptr ? parent_->WorldRotation() + localRotation_ : localRotation_;
}

void SceneObject::SetWorldPosition(Vec2 position) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
}

void SceneObject::SetWorldScale(Vec2 scale) {
    localScale_ = parent_ != nullptr ? SafeDivide(scale, parent_->WorldScale()) : scale;
}

void SceneObject::SetWorldRotation(float degrees) {
    localRotation_ = parent_ != nullptr ? degrees - parent_->WorldRotation() : degrees;
}

// Scales, then rotates, then moves. With this object at (10, 0), scale 2 and rotation 90, the
// local point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec2 SceneObject::TransformPoint(Vec2 localPoint) const {
    const Vec2 scale = WorldScale();
    const Vec2 scaled{localPoint.x * scale.x, localPoint.y * scale.y};
    return WorldPosition() + Rotate(scaled, WorldRotation());
}

// Undoes TransformPoint in reverse order: (10, 2) from that example goes back to (0, 2), (2, 0)
// and (1, 0). On an axis with zero scale the local value cannot be recovered and comes out as 0.
Vec2 SceneObject::InverseTransformPoint(Vec2 worldPoint) const {
    const Vec2 unrotated = Rotate(worldPoint - WorldPosition(), -WorldRotation());
    return SafeDivide(unrotated, WorldScale());
}

// Not clamped; 0.5 under a parent at 0.5 gives 0.25.
float SceneObject::WorldAlpha() const {
    float a = 1.0f;
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) a *= o->alpha_;
    return a;
}

// --- Parts ---

Sprite& SceneObject::AddSprite() {
    if (!sprite_) sprite_ = std::make_unique<Sprite>();
    return *sprite_;
}

Animator& SceneObject::AddAnimator() {
    // The animator is built with its owning object, which is why CloneSubtree has to rebind a
    // copy.
    if (!animator_) animator_ = std::make_unique<Animator>(*this);
    return *animator_;
}

Text& SceneObject::AddText() {
    if (!text_) text_ = std::make_unique<Text>();
    return *text_;
}

Image& SceneObject::AddImage() {
    if (!image_) image_ = std::make_unique<Image>();
    return *image_;
}

Button& SceneObject::AddButton() {
    if (!button_) button_ = std::make_unique<Button>();
    return *button_;
}

ScrollView& SceneObject::AddScrollView() {
    if (!scrollView_) scrollView_ = std::make_unique<ScrollView>();
    return *scrollView_;
}

// --- Update ---

void SceneObject::UpdateParts(double gameDelta, double realDelta) {
    if (animator_ && animator_->enabled) {
        animator_->Update(animator_->timeMode == TimeMode::Real ? realDelta : gameDelta);
    }
    if (tweens_) UpdateTweens(gameDelta, realDelta);
    // The glide takes real time, so it goes on when gameDelta is 0.
    if (scrollView_) scrollView_->Update(realDelta);
}

namespace {

// Tests only the object's own flag; the ancestors were tested on the way down.
void UpdateSubtree(SceneObject& object, double gameDelta, double realDelta) {
    if (!object.activeSelf()) return;
    object.UpdateParts(gameDelta, realDelta);
    // Callbacks may switch the object off or change its children: re-check as we go.
    for (std::size_t i = 0; object.activeSelf() && i < object.childCount(); ++i) {
        UpdateSubtree(*object.children()[i], gameDelta, realDelta);
    }
}

}  // namespace

void UpdateTree(SceneObject& root, double gameDelta, double realDelta) {
    // Covers the ancestors above root, which UpdateSubtree does not look at.
    if (!root.IsActiveInHierarchy()) return;
    UpdateSubtree(root, gameDelta, realDelta);
}

}  // namespace berrova::engine

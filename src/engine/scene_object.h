#pragma once
// The retained scene tree: objects with an active flag, a parent, a local transform, an alpha that
// multiplies down the tree, and optional parts (sprite, animator, tweens, UI widgets) made on demand.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animator.h"
#include "engine/sprite.h"
#include "engine/tween.h"
#include "engine/ui_widgets.h"
#include "engine/vec2.h"

namespace berrova::engine {

// Which coordinates an object lives in: the play field (world units) or the UI
// (720 x 1280 reference units, origin at the centre, y up). Children take their parent's space.
enum class Space { World, UI };

class SceneObject {
public:
    explicit SceneObject(std::string name = {}, Space space = Space::World);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Space space() const { return space_; }
    void SetSpace(Space space) { space_ = space; }

    // --- Activity: an object takes part (updates, draws, takes clicks) only when it and all its
    // ancestors are active.
    void SetActive(bool active) { active_ = active; }
    bool activeSelf() const { return active_; }
    bool IsActiveInHierarchy() const;

    // --- Hierarchy. Children keep insertion order. An object made with CreateChild (or handed over
    // with AddChild) is owned by its parent and moves with it when re-parented.
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;

    // A new active child in this object's space, placed last.
    SceneObject& CreateChild(std::string name);
    // Takes ownership of a root object and places it last. Null does nothing (returns nullptr).
    SceneObject* AddChild(std::unique_ptr<SceneObject> object);
    // Moves this object under newParent, placed last. keepWorld keeps the world position, scale and
    // rotation by changing the local ones; otherwise the local values stay. Ownership moves along.
    // Refused (logged, nothing changes): parenting to itself or to a descendant, and moving an owned
    // object to no parent (give it the scene root instead, or take it with DetachFromParent).
    void SetParent(SceneObject* newParent, bool keepWorld = false);
    // Takes this object out of its parent. Returns the ownership when the parent owned it (the caller
    // may drop it to destroy the object), otherwise nullptr. Do not destroy objects from inside a tween
    // or animation callback while UpdateTree runs; deactivate them instead.
    std::unique_ptr<SceneObject> DetachFromParent();
    std::size_t siblingIndex() const;
    // Moves this object among its siblings (clamped to the last place). Later siblings draw on top.
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();

    // First direct child with this name.
    SceneObject* Find(std::string_view name) const;
    // Walks names separated by '/' down from this object ("a/b/c"); empty segments are skipped.
    SceneObject* FindPath(std::string_view path) const;
    // First object with this name in the subtree below (depth-first, insertion order).
    SceneObject* FindInDescendants(std::string_view name) const;

    // A deep copy of this object and its subtree as a new root (parts and callbacks copied, animators
    // bound to the copies, tweens not copied). A scroll view keeps its content only when the content
    // is inside the copied subtree.
    std::unique_ptr<SceneObject> Clone() const;

    // --- Local transform (relative to the parent).
    Vec2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 position) { localPosition_ = position; }
    float localDepth() const { return localDepth_; }  // free depth value, e.g. for sorting; not composed
    void SetLocalDepth(float depth) { localDepth_ = depth; }
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 scale) { localScale_ = scale; }
    void SetLocalScale(float uniform) { localScale_ = {uniform, uniform}; }
    float localRotation() const { return localRotation_; }  // degrees, anticlockwise
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }

    // --- World transform, composed through the parents: a child's local position is scaled by the
    // parent's world scale, rotated by its world rotation and added to its world position; scales
    // multiply per axis (no shear is kept) and rotations add.
    Vec2 WorldPosition() const;
    Vec2 WorldScale() const;
    float WorldRotation() const;
    void SetWorldPosition(Vec2 position);
    // A parent with a zero scale axis leaves that local axis at 0.
    void SetWorldScale(Vec2 scale);
    void SetWorldRotation(float degrees);
    // Local point of this object -> world point, and back.
    Vec2 TransformPoint(Vec2 localPoint) const;
    Vec2 InverseTransformPoint(Vec2 worldPoint) const;

    // --- Alpha: the object's own alpha (0..1) and the product down from the root.
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    float WorldAlpha() const;

    // --- Parts. AddX makes the part when missing and returns it; x() returns nullptr when missing.
    Sprite& AddSprite();
    Sprite* sprite() const { return sprite_.get(); }
    Animator& AddAnimator();
    Animator* animator() const { return animator_.get(); }
    Text& AddText();
    Text* text() const { return text_.get(); }
    Image& AddImage();
    Image* image() const { return image_.get(); }
    Button& AddButton();
    Button* button() const { return button_.get(); }
    ScrollView& AddScrollView();
    ScrollView* scrollView() const { return scrollView_.get(); }

    // --- Tweens. Each moves one property from its value now to target over `seconds` (local position,
    // local scale, local rotation, own alpha). Tweens of different properties run together; a new tween
    // of a property replaces the running one (whose onFinished never fires). At the end the property
    // is exactly the target and onFinished runs once; it may start new tweens. A tween of zero or
    // negative length sets the target now and finishes on the next update. Tweens advance only while
    // the object is active in the hierarchy: on an inactive object they pause and resume later.
    void TweenPosition(Vec2 target, double seconds, Easing easing = Easing::Linear,
                       std::function<void()> onFinished = {}, TimeMode timeMode = TimeMode::Game);
    void TweenScale(Vec2 target, double seconds, Easing easing = Easing::Linear,
                    std::function<void()> onFinished = {}, TimeMode timeMode = TimeMode::Game);
    void TweenRotation(float targetDegrees, double seconds, Easing easing = Easing::Linear,
                       std::function<void()> onFinished = {}, TimeMode timeMode = TimeMode::Game);
    void TweenAlpha(float target, double seconds, Easing easing = Easing::Linear,
                    std::function<void()> onFinished = {}, TimeMode timeMode = TimeMode::Game);
    bool IsTweening(TweenProperty property) const;
    bool IsTweening() const;
    // Stops one or all tweens where they stand; no onFinished runs.
    void StopTween(TweenProperty property);
    void StopTweens();

    // Advances this object's animator, tweens and scroll view glide (not its children). Used by UpdateTree.
    void UpdateParts(double gameDelta, double realDelta);

private:
    void StartTween(TweenProperty property, Vec2 from, Vec2 to, double seconds, Easing easing,
                    std::function<void()> onFinished, TimeMode timeMode);
    void ApplyTweenValue(TweenProperty property, Vec2 value);
    void UpdateTweens(double gameDelta, double realDelta);
    bool IsAncestorOrSelf(const SceneObject* other) const;
    void Unlink();  // removes this object from its parent's child list (not from its ownership)
    std::unique_ptr<SceneObject> CloneSubtree() const;

    std::string name_;
    Space space_;
    bool active_ = true;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<SceneObject>> owned_;
    Vec2 localPosition_{};
    float localDepth_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
    float localRotation_ = 0.0f;
    float alpha_ = 1.0f;

    std::unique_ptr<Sprite> sprite_;
    std::unique_ptr<Animator> animator_;
    std::unique_ptr<Text> text_;
    std::unique_ptr<Image> image_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<ScrollView> scrollView_;
    std::unique_ptr<TweenSet> tweens_;
};

// Advances the animators and tweens of every active object under root (root included), depth-first
// in child order; inactive objects and their subtrees are skipped. Tweens and animators on game time
// advance by gameDelta, those on real time by realDelta. The main loop calls it once per frame.
void UpdateTree(SceneObject& root, double gameDelta, double realDelta);

}  // namespace berrova::engine

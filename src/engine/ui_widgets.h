#pragma once
// UI widgets carried by scene objects in the UI space (units of the 720 x 1280 reference screen,
// origin at the centre, y up).
#include <functional>
#include <string>
#include <string_view>

#include "engine/picture_id.h"
#include "engine/vec2.h"

namespace berrova::engine {

class SceneObject;

// Axis-aligned rectangle in an object's local units, around a centre.
struct Rect {
    Vec2 center{};
    Vec2 size{};
    bool Contains(Vec2 p) const;
};

enum class TextAlignment { Left, Center, Right };

struct Text {
    std::string text;
    std::string font;  // font id; empty = the default font
    int fontSize = 32;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Center;
    bool outline = false;
    Color outlineColor = Color::Black();
    // Thickness of the outline as a share of the font size; 0 gives the usual thin one (1/12).
    float outlineWidth = 0.0f;
    Vec2 size{};  // layout box in local units; zero = unbounded
    // The widest a line may be drawn, in local units: a longer text (a long translation on a
    // button) is drawn at a smaller font size that fits. Zero = no limit.
    float maxWidth = 0.0f;
    bool enabled = true;
};

enum class FillMethod { Horizontal, Vertical, Radial };

class Image {
public:
    PictureId picture;  // empty draws nothing
    Color color = Color::White();
    Vec2 size{100.0f, 100.0f};  // local units
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal fills from the left, vertical from the bottom, radial clockwise from the top;
    // with fillFromEnd from the right, the top, or anticlockwise.
    bool fillFromEnd = false;
    // An image that takes clicks: a click on it reaches no button drawn below it (dim overlays).
    bool blocksClicks = false;
    int sortingOrder = 0;  // as Button::sortingOrder, for drawing and for blocking clicks
    bool enabled = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number counts as 0.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

class Button {
public:
    std::function<void()> onClick;
    bool interactable = true;
    Rect hitRect{{}, {100.0f, 100.0f}};  // local units of the button's object
    int sortingOrder = 0;                // higher is on top for hit testing; ties: later in the tree wins

    // Runs onClick when interactable (whether or not the object is shown; hit testing is what
    // filters by activity). Returns whether it ran.
    bool Click();
};

// Vertical scroll view. The normalised position is 1 at the top of the content and 0 at its bottom.
// When a content object is set, its local y is kept at (1 - position) * (contentHeight - viewportHeight):
// the content is laid out so that y = 0 shows its top. The viewport is the rectangle of its size
// around the scroll view's object; presses in it may drag the content (EventSystem).
//
// It moves smoothly: a drag follows the finger, the content glides on after the lift and slows
// down, and a turn of the mouse wheel eases the content by a step. Update advances the glide.
class ScrollView {
public:
    void SetContentSize(Vec2 size);
    void SetViewportSize(Vec2 size);
    Vec2 contentSize() const { return contentSize_; }
    Vec2 viewportSize() const { return viewportSize_; }
    // Content height that does not fit the viewport (0 when it all fits).
    float scrollableHeight() const;

    float normalizedPosition() const { return normalizedPosition_; }
    // Clamped to 0..1 (not a number counts as 1, the top). Fires onValueChanged when it changes.
    void SetNormalizedPosition(float position);
    // A finger moved by delta (UI units, y up): dragging up moves the content up, towards the bottom
    // of the content. Clamped at both ends; does nothing when scrolling is disabled or all fits.
    void Drag(Vec2 delta);
    // A drag starts (the glide stops) and ends (the content glides on at the finger's last speed).
    void BeginDrag();
    void EndDrag();
    // The mouse wheel turned by `notches` (positive: away from the user, towards the top).
    void Scroll(float notches);
    // Stops the glide and any wheel step still easing in.
    void StopMovement();
    bool IsDragging() const { return isDragging_; }
    // Content units per second the content moves by itself (positive: towards the bottom).
    float velocity() const { return velocity_; }
    // Advances the glide and the wheel's easing by `seconds` of real time.
    void Update(double seconds);

    void SetContent(SceneObject* content);
    SceneObject* content() const { return content_; }

    bool scrollEnabled = true;
    // Share of the glide's speed left after a second.
    float decelerationRate = 0.135f;
    // Content units a wheel notch moves.
    float scrollSensitivity = 240.0f;
    // For hit testing against buttons and blockers, as Button::sortingOrder.
    int sortingOrder = 0;
    std::function<void(float normalizedPosition)> onValueChanged;

private:
    void ApplyToContent();
    // Moves the content by `units` towards its bottom (negative: towards its top).
    void MoveBy(float units);

    Vec2 contentSize_{};
    Vec2 viewportSize_{};
    float normalizedPosition_ = 1.0f;
    SceneObject* content_ = nullptr;
    bool isDragging_ = false;
    float velocity_ = 0.0f;
    float draggedSinceUpdate_ = 0.0f;
    float wheelLeft_ = 0.0f;
};

// What a press at a UI point reaches, found as FindClickTarget finds it: the button it may click,
// and the scroll view it may drag instead once it moves (the viewport hit, or the one the button
// stands in).
struct UiTarget {
    SceneObject* button = nullptr;  // an interactable button, or null
    SceneObject* scroll = nullptr;  // the scroll view the press may drag (the button's own, or the one hit)
};
UiTarget FindUiTarget(SceneObject& root, Vec2 uiPoint);

// The button a click at uiPoint (world units of root's tree, i.e. UI units for a canvas root) reaches:
// among active objects carrying a Button whose hit rectangle holds the point, an enabled Image with
// blocksClicks whose size holds it, or a ScrollView whose viewport holds it, the topmost one
// (highest sorting order, then latest in depth-first tree order). Returns it when it is an
// interactable button, otherwise nullptr (a blocker, a scroll viewport, a non-interactable button,
// or nothing hit).
SceneObject* FindClickTarget(SceneObject& root, Vec2 uiPoint);

// The first active object (in depth-first tree order) at or below `root` with this name that
// carries a button, or nullptr; an inactive object hides its subtree.
SceneObject* FindActiveButton(SceneObject& root, std::string_view name);
// The centre of a button's hit rectangle, in the units of its tree (what FindClickTarget takes).
Vec2 ButtonCentre(const SceneObject& button);

}  // namespace berrova::engine

#pragma once
// UI widgets carried by scene objects in the UI space (units of the 720 x 1280 reference screen,
// origin at the centre, y up).
#include <functional>
#include <string>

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
    std::string picture;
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
// the content is laid out so that y = 0 shows its top.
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

    void SetContent(SceneObject* content);
    SceneObject* content() const { return content_; }

    bool scrollEnabled = true;
    std::function<void(float normalizedPosition)> onValueChanged;

private:
    void ApplyToContent();

    Vec2 contentSize_{};
    Vec2 viewportSize_{};
    float normalizedPosition_ = 1.0f;
    SceneObject* content_ = nullptr;
};

// The button a click at uiPoint (world units of root's tree, i.e. UI units for a canvas root) reaches:
// among active objects carrying a Button whose hit rectangle holds the point, or an enabled Image with
// blocksClicks whose size holds it, the topmost one (highest sorting order, then latest in depth-first
// tree order). Returns it when it is an interactable button, otherwise nullptr (a blocker, a
// non-interactable button, or nothing hit).
SceneObject* FindClickTarget(SceneObject& root, Vec2 uiPoint);

}  // namespace berrova::engine

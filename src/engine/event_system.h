#pragma once
// The pointer as the UI sees it: which button a press belongs to, when a press that moves becomes
// a drag of the scroll view under it, and the click on release. A press the UI takes never reaches
// play's touch input. The app feeds it the pointer in screen pixels.
#include "engine/vec2.h"

namespace berrova::engine {

class Camera;
class SceneObject;

class EventSystem {
public:
    // How far, in screen pixels, a press may move and still be a click; past it a press in a
    // scroll view drags the view instead (the lobby sets it from the screen's density).
    int dragThreshold = 10;

    // A press at `screen`: true when the UI takes it (a button or a scroll view), so play's input
    // must not see it.
    bool PointerDown(SceneObject& root, const Camera& camera, Vec2 screen);
    void PointerMove(const Camera& camera, Vec2 screen);
    // The lift: a press that never became a drag clicks its button when it is still over it.
    void PointerUp(SceneObject& root, const Camera& camera, Vec2 screen);
    // The mouse wheel over `screen`: the scroll view there, if any, steps.
    void Wheel(SceneObject& root, const Camera& camera, Vec2 screen, float notches);
    // Forgets the press (the app went to the background); a drag ends where it is.
    void Cancel();

    // Whether a press is held by the UI now.
    bool IsPressing() const { return isPressing_; }
    bool IsDragging() const { return isDragging_; }
    SceneObject* pressedButton() const { return button_; }

private:
    bool isPressing_ = false;
    bool isDragging_ = false;
    SceneObject* button_ = nullptr;
    SceneObject* scroll_ = nullptr;
    Vec2 pressAt_;
    Vec2 last_;
};

}  // namespace berrova::engine

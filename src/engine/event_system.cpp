/*
 * Turns one pointer's press, moves and release into either a button click or a scroll view drag. A
 * press records the button and scroll view found under it; moving past the threshold drops the
 * button and starts the drag, so one press cannot do both. Release and cancel both clear that
 * record, and moves without a recorded press are ignored.
 */
#include "engine/event_system.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/scene_object.h"
#include "engine/ui_widgets.h"

namespace berrova::engine {

bool EventSystem::PointerDown(SceneObject& root, const Camera& camera, Vec2 screen) {
    // A press still held is dropped first, so a view being dragged gets its EndDrag before the new
    // target replaces it.
    Cancel();
    const Vec2 ui = camera.ScreenToUi(screen);
    const UiTarget target = FindUiTarget(root, ui);
    button_ = target.button;
    scroll_ = target.scroll;
    pressAt_ = screen;
    last_ = screen;
    isPressing_ = button_ != nullptr || scroll_ != nullptr;
    // A finger on a gliding view holds it.
    if (scroll_ != nullptr) {
        if (ScrollView* view = scroll_->scrollView()) view->StopMovement();
    }
    return isPressing_;
}

void EventSystem::PointerMove(const Camera& camera, Vec2 screen) {
    if (!isPressing_) return;
    if (!isDragging_ && scroll_ != nullptr) {
        const Vec2 moved = screen - pressAt_;
        if (std::hypot(moved.x, moved.y) >= static_cast<float>(dragThreshold)) {
            // Past the threshold the press is a drag: its button is no longer clicked.
            isDragging_ = true;
            button_ = nullptr;
            if (ScrollView* view = scroll_->scrollView()) view->BeginDrag();
            // Rewinding to the press point makes the first Drag cover the whole distance: with a
            // threshold of 10, a move of 12 pixels passes on all 12.
            last_ = pressAt_;
        }
    }
    if (isDragging_ && scroll_ != nullptr) {
        if (ScrollView* view = scroll_->scrollView()) {
            // Both points are converted before subtracting, so the centre offset cancels and the
            // view gets a y-up delta in UI units.
            view->Drag(camera.ScreenToUi(screen) - camera.ScreenToUi(last_));
        }
    }
    last_ = screen;
}

void EventSystem::PointerUp(SceneObject& root, const Camera& camera, Vec2 screen) {
    if (!isPressing_) return;
    SceneObject* pressed = button_;
    const bool wasDragging = isDragging_;
    if (isDragging_ && scroll_ != nullptr) {
        // The last stretch up to the lift is delivered before the drag ends.
        PointerMove(camera, screen);
        if (ScrollView* view = scroll_->scrollView()) view->EndDrag();
    }
    isPressing_ = false;
    isDragging_ = false;
    button_ = nullptr;
    scroll_ = nullptr;
    // The press state is already cleared here, so whatever Click runs finds no press held.
    if (wasDragging || pressed == nullptr) return;
    SceneObject* released = FindClickTarget(root, camera.ScreenToUi(screen));
    if (released == pressed && released->button() != nullptr) released->button()->Click();
}

void EventSystem::Wheel(SceneObject& root, const Camera& camera, Vec2 screen, float notches) {
    const UiTarget target = FindUiTarget(root, camera.ScreenToUi(screen));
    if (target.scroll == nullptr) return;
    if (ScrollView* view = target.scroll->scrollView()) view->Scroll(notches);
}

void EventSystem::Cancel() {
    if (isDragging_ && scroll_ != nullptr) {
        if (ScrollView* view = scroll_->scrollView()) view->EndDrag();
    }
    isPressing_ = false;
    isDragging_ = false;
    button_ = nullptr;
    scroll_ = nullptr;
}

}  // namespace berrova::engine

// The pointer on the UI: a press on a button clicks it on release unless it moved past the drag
// threshold inside a scroll view, which then follows the finger, glides on after the lift and
// slows down; the wheel steps it smoothly; nothing under a blocker is pressed or dragged.
#include "engine/event_system.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/scene_object.h"
#include "engine/ui_widgets.h"

namespace berrova::engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 720 x 1280 screen: one pixel is one UI unit, the UI origin at the screen's centre.
        camera.SetScreenSize(720, 1280);
        canvas.SetSpace(Space::UI);
        scroller = &canvas.CreateChild("Map");
        ScrollView& view = scroller->AddScrollView();
        view.SetViewportSize({720.0f, 1280.0f});
        view.SetContentSize({720.0f, 1280.0f + 10000.0f});
        content = &scroller->CreateChild("Content");
        view.SetContent(content);
        slot = &content->CreateChild("Slot");
        Button& press = slot->AddButton();
        press.hitRect = {{}, {120.0f, 120.0f}};
        press.sortingOrder = 10;
        press.onClick = [this] { ++slotClicks; };
        events.dragThreshold = 20;
    }

    ScrollView& View() const { return *scroller->scrollView(); }
    // Screen pixels of a UI point.
    Vec2 At(Vec2 ui) const { return camera.UiToScreen(ui); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) UpdateTree(canvas, kFrame, kFrame);
    }

    Camera camera;
    SceneObject canvas{"Canvas"};
    SceneObject* scroller = nullptr;
    SceneObject* content = nullptr;
    SceneObject* slot = nullptr;
    EventSystem events;
    int slotClicks = 0;
};

TEST_F(EventSystemTest, APressThatStaysWithinTheThresholdClicksItsButton) {
    ASSERT_TRUE(events.PointerDown(canvas, camera, At({0.0f, 0.0f})));
    events.PointerMove(camera, At({10.0f, 8.0f}));
    events.PointerUp(canvas, camera, At({10.0f, 8.0f}));
    EXPECT_EQ(slotClicks, 1);
    EXPECT_FLOAT_EQ(View().normalizedPosition(), 1.0f) << "a click is no drag";
}

TEST_F(EventSystemTest, APressThatMovesFurtherDragsTheViewAndClicksNothing) {
    ASSERT_TRUE(events.PointerDown(canvas, camera, At({0.0f, 0.0f})));
    // The finger goes up 300 units over ten frames: the content follows it up.
    for (int i = 1; i <= 10; ++i) {
        events.PointerMove(camera, At({0.0f, 30.0f * static_cast<float>(i)}));
        Frames(1);
    }
    EXPECT_TRUE(events.IsDragging());
    EXPECT_NEAR(content->localPosition().y, 300.0f, 0.5f) << "the content moves with the finger, from the press on";
    events.PointerUp(canvas, camera, At({0.0f, 300.0f}));
    EXPECT_EQ(slotClicks, 0);

    // After the lift it glides on, slower and slower, and stops.
    const float lifted = content->localPosition().y;
    Frames(6);
    const float early = content->localPosition().y - lifted;
    EXPECT_GT(early, 50.0f) << "no glide after the lift";
    Frames(6);
    const float later = content->localPosition().y - lifted - early;
    EXPECT_LT(later, early) << "the glide does not slow down";
    Frames(600);
    const float stopped = content->localPosition().y;
    Frames(10);
    EXPECT_FLOAT_EQ(content->localPosition().y, stopped);
    EXPECT_FLOAT_EQ(View().velocity(), 0.0f);

    // A press stops a glide where it is.
    ASSERT_TRUE(events.PointerDown(canvas, camera, At({0.0f, 0.0f})));
    for (int i = 1; i <= 5; ++i) {
        events.PointerMove(camera, At({0.0f, 40.0f * static_cast<float>(i)}));
        Frames(1);
    }
    events.PointerUp(canvas, camera, At({0.0f, 200.0f}));
    Frames(2);
    events.PointerDown(canvas, camera, At({200.0f, 300.0f}));
    EXPECT_FLOAT_EQ(View().velocity(), 0.0f);
    events.PointerUp(canvas, camera, At({200.0f, 300.0f}));
}

TEST_F(EventSystemTest, TheWheelStepsTheViewSmoothlyAndBlockersTakeThePress) {
    View().SetNormalizedPosition(0.5f);
    const float start = content->localPosition().y;
    events.Wheel(canvas, camera, At({0.0f, 0.0f}), -1.0f);  // towards the user: down the content
    Frames(1);
    const float first = content->localPosition().y - start;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, View().scrollSensitivity) << "a wheel step eases in";
    Frames(60);
    EXPECT_NEAR(content->localPosition().y - start, View().scrollSensitivity, 0.5f);

    // A popup's dim over the view: a press there reaches neither the slot nor the view.
    SceneObject& dim = canvas.CreateChild("Dim");
    Image& sheet = dim.AddImage();
    sheet.size = {720.0f, 1280.0f};
    sheet.blocksClicks = true;
    sheet.sortingOrder = 100;
    const float before = content->localPosition().y;
    EXPECT_FALSE(events.PointerDown(canvas, camera, At({0.0f, -content->localPosition().y})));
    events.PointerMove(camera, At({0.0f, 400.0f}));
    events.PointerUp(canvas, camera, At({0.0f, 400.0f}));
    events.Wheel(canvas, camera, At({0.0f, 0.0f}), 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(content->localPosition().y, before);
    EXPECT_EQ(slotClicks, 0);
}

}  // namespace
}  // namespace berrova::engine

/*
 * Checks the conversions between screen pixels, world units and UI units for several screen shapes
 * and camera settings. The parameterised tests build a Camera from one CameraCase and compare it
 * first with positions worked out from the case, then with itself by converting there and back.
 * Screen y grows downwards while world and UI y grow upwards, which is why the expected offsets
 * change sign.
 */
#include "engine/camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace berrova::engine {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct CameraCase {
    int width, height;
    Vec2 center;
    float size;
};

class CameraMapping : public ::testing::TestWithParam<CameraCase> {
protected:
    Camera MakeCamera() const {
        Camera c;
        c.SetScreenSize(GetParam().width, GetParam().height);
        c.center = GetParam().center;
        c.orthographicSize = GetParam().size;
        return c;
    }
};

TEST_P(CameraMapping, ScreenCornersAndCentreLandWhereExpected) {
    const Camera c = MakeCamera();
    const CameraCase& p = GetParam();
    // The size is half the visible height, so the half width follows from the aspect ratio: 5 *
    // 720 / 1280 = 2.8125 in the first case.
    const float halfWidth = p.size * static_cast<float>(p.width) / static_cast<float>(p.height);
    const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
    ExpectNear(c.ScreenToWorld({w / 2, h / 2}), p.center);
    ExpectNear(c.ScreenToWorld({0, 0}), p.center + Vec2{-halfWidth, p.size});
    ExpectNear(c.ScreenToWorld({w, h}), p.center + Vec2{halfWidth, -p.size});
    ExpectNear(c.ScreenToUi({w / 2, 0}), {0, Camera::kUiReferenceHeight / 2});
    ExpectNear(c.ScreenToUi({w, h / 2}), {c.UiScreenSize().x / 2, 0});
}

TEST_P(CameraMapping, RoundTripsThroughEveryFrame) {
    const Camera c = MakeCamera();
    // The points are the same for all screens, so some lie outside the smaller ones, such as y =
    // 903 on a height of 777; the conversions must not clamp.
    for (Vec2 px : {Vec2{0, 0}, Vec2{17.5f, 903.0f}, Vec2{360, 640}, Vec2{700, 12}}) {
        SCOPED_TRACE(testing::Message() << px.x << "," << px.y);
        ExpectNear(c.WorldToScreen(c.ScreenToWorld(px)), px);
        ExpectNear(c.UiToScreen(c.ScreenToUi(px)), px);
        const Vec2 world = c.ScreenToWorld(px);
        ExpectNear(c.UiToWorld(c.WorldToUi(world)), world);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraMapping,
                         ::testing::Values(CameraCase{720, 1280, {0, 0}, 5.0f},
                                           CameraCase{1080, 2400, {1.5f, -2.0f}, 6.4f},
                                           CameraCase{1536, 2048, {0, 3}, 5.0f},
                                           CameraCase{333, 777, {-4, 4}, 0.5f}));

TEST(Camera, UiUnitsScaleWithScreenHeight) {
    Camera c;
    c.SetScreenSize(1080, 1920);
    EXPECT_FLOAT_EQ(c.PixelsPerUiUnit(), 1.5f);
    // With 1.5 pixels to a unit, x is 540 + 360 * 1.5 = 1080, and below y is 960 + 640 * 1.5 =
    // 1920.
    ExpectNear(c.UiToScreen({360, 0}), {1080, 960});
    ExpectNear(c.UiToScreen({0, -640}), {540, 1920});
}

TEST(Camera, DegenerateCameraGivesFiniteResults) {
    Camera c;
    c.center = {2, 3};
    // A zero size and a zero screen would put zeros into the divisions; the world point must fall
    // back to the camera's centre instead.
    c.orthographicSize = 0.0f;
    c.SetScreenSize(0, 0);
    const Vec2 w = c.ScreenToWorld({10, 10});
    const Vec2 u = c.ScreenToUi({10, 10});
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
    EXPECT_TRUE(std::isfinite(u.x) && std::isfinite(u.y));
    EXPECT_EQ(w, c.center);
}

}  // namespace
}  // namespace berrova::engine

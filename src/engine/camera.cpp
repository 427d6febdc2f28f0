/*
 * Converts points between screen pixels, world units and UI units for an orthographic view. The
 * conversions pass through pixel offsets from the screen centre, so the y flip sits in two helpers
 * and the scale comes from the screen height. World and UI points meet by way of screen pixels.
 */
#include "engine/camera.h"

namespace berrova::engine {

void Camera::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

float Camera::PixelsPerWorldUnit() const {
    // With 1280 pixels and a half height of 5, this gives 1280 / 10 = 128 pixels per unit.
    if (orthographicSize <= 0.0f || screenHeight <= 0) return 0.0f;
    return static_cast<float>(screenHeight) / (2.0f * orthographicSize);
}

float Camera::PixelsPerUiUnit() const {
    return screenHeight > 0 ? static_cast<float>(screenHeight) / kUiReferenceHeight : 0.0f;
}

float Camera::Aspect() const {
    return screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : 0.0f;
}

float Camera::HalfWidth() const { return orthographicSize * Aspect(); }

namespace {

// Pixel offset of a screen point from the screen centre, y up.
Vec2 FromCentre(Vec2 screen, int width, int height) {
    return {screen.x - 0.5f * static_cast<float>(width), 0.5f * static_cast<float>(height) - screen.y};
}

Vec2 ToScreen(Vec2 fromCentre, int width, int height) {
    return {fromCentre.x + 0.5f * static_cast<float>(width), 0.5f * static_cast<float>(height) - fromCentre.y};
}

}  // namespace

// A degenerate camera (no size or no screen) maps everything to its centre
// rather than dividing by zero.
Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const float ppu = PixelsPerWorldUnit();
    if (ppu <= 0.0f) return center;
    // On a 720 x 1280 screen at 128 pixels per unit, pixel (0, 0) is (-360, 640) from the centre,
    // so it lands at center + (-2.8125, 5).
    return center + FromCentre(screen, screenWidth, screenHeight) / ppu;
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    // A zero scale needs no guard here: the offset becomes zero and the result is the screen
    // centre.
    return ToScreen((world - center) * PixelsPerWorldUnit(), screenWidth, screenHeight);
}

Vec2 Camera::ScreenToUi(Vec2 screen) const {
    const float ppu = PixelsPerUiUnit();
    if (ppu <= 0.0f) return {};
    return FromCentre(screen, screenWidth, screenHeight) / ppu;
}

Vec2 Camera::UiToScreen(Vec2 ui) const { return ToScreen(ui * PixelsPerUiUnit(), screenWidth, screenHeight); }

Vec2 Camera::WorldToUi(Vec2 world) const { return ScreenToUi(WorldToScreen(world)); }

Vec2 Camera::UiToWorld(Vec2 ui) const { return ScreenToWorld(UiToScreen(ui)); }

Vec2 Camera::UiScreenSize() const {
    return {kUiReferenceHeight * Aspect(), kUiReferenceHeight};
}

}  // namespace berrova::engine

#pragma once
// Orthographic camera of the play field, plus the UI reference frame.
//
// World: units of the field, y up; the camera shows `orthographicSize` world
// units above and below its centre, and as much horizontally as the screen's
// aspect allows.
// Screen: pixels, origin at the top-left, y down.
// UI: units of the 720 x 1280 reference screen, origin at the screen centre,
// y up, scaled to match the screen height (one UI unit = height / 1280 pixels).
#include "engine/vec2.h"

namespace berrova::engine {

class Camera {
public:
    static constexpr float kUiReferenceWidth = 720.0f;
    static constexpr float kUiReferenceHeight = 1280.0f;

    Vec2 center;                   // world position at the screen centre
    float orthographicSize = 5.0f; // half the visible height, world units
    int screenWidth = 720;         // pixels
    int screenHeight = 1280;       // pixels

    void SetScreenSize(int width, int height);

    // Pixels per world unit (0 when the camera or screen is degenerate).
    float PixelsPerWorldUnit() const;
    // Pixels per UI unit.
    float PixelsPerUiUnit() const;
    float Aspect() const;  // width / height
    // Half the visible width, world units.
    float HalfWidth() const;

    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToUi(Vec2 screen) const;
    Vec2 UiToScreen(Vec2 ui) const;
    Vec2 WorldToUi(Vec2 world) const;
    Vec2 UiToWorld(Vec2 ui) const;
    // Size of the screen in UI units (height is always 1280).
    Vec2 UiScreenSize() const;
};

}  // namespace berrova::engine

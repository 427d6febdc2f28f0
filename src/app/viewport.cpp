/*
 * Fits the game's portrait screen into a window by full width first and, when that comes out too
 * tall, by full height; the viewport's height then gives the picture scale.
 */
#include "app/viewport.h"

#include <cmath>

#include "engine/camera.h"

namespace berrova {

PixelRect FitPortraitViewport(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    constexpr double kAspect = engine::Camera::kUiReferenceWidth / engine::Camera::kUiReferenceHeight;
    int width = windowWidth;
    int height = static_cast<int>(std::lround(width / kAspect));
    // A 1920 x 1080 window would need a height of 3413, so it gets 608 x 1080 at x 656.
    if (height > windowHeight) {
        height = windowHeight;
        width = static_cast<int>(std::lround(height * kAspect));
    }
    if (width <= 0 || height <= 0) return {};
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

float PictureScaleFor(const PixelRect& viewport) {
    return static_cast<float>(viewport.height) / engine::Camera::kUiReferenceHeight;
}

}  // namespace berrova

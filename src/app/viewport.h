#pragma once
// Fitting the portrait 720 x 1280 game screen into a window of any size (letterboxed).
namespace berrova {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// The largest 9:16 rectangle that fits the window, centred; bars fill the rest.
// A window with no area gives an empty rectangle.
PixelRect FitPortraitViewport(int windowWidth, int windowHeight);

// Pixels per picture unit for a viewport: pictures are drawn at 1 unit = 1 pixel of the
// 1280-tall reference screen.
float PictureScaleFor(const PixelRect& viewport);

}  // namespace berrova

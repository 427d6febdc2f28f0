#pragma once
// One picture rasterised at one size in pixels, with what drawing it cheaply needs to know: a
// fully opaque picture is copied without blending, a large one mostly transparent (a frame
// around the field) is drawn as the few rectangles that show, and a picture of one flat colour
// (the dimming sheets) is a filled rectangle rather than a texture.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <SDL.h>

namespace berrova {

struct PictureRaster {
    SDL_Texture* texture = nullptr;
    // The pixels (ARGB8888, straight alpha), kept for small rasters: rotated and tinted copies
    // are made from them (app/baked_looks.h). Null for large ones.
    SDL_Surface* pixels = nullptr;
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool opaque = false;               // every pixel fully opaque
    std::optional<SDL_Color> flat;     // every pixel this one colour
    // The smallest rectangle holding every pixel that is not fully transparent (empty when
    // none is): copying more only passes over clear pixels.
    SDL_Rect content{0, 0, 0, 0};
    // Large rasters only: rectangles that together hold every pixel that is not fully
    // transparent, those of only opaque pixels marked so (they are copied without blending).
    // Empty: draw the content rectangle.
    struct Part {
        SDL_Rect rect;
        bool opaque;
    };
    std::vector<Part> parts;
    std::uint64_t serial = 0;    // unique in the run: names this raster in caches of its copies
    std::uint64_t lastUsed = 0;  // the frame that last drew it

    std::size_t Bytes() const;
};

// A number no raster has had before in this run.
std::uint64_t NewRasterSerial();

// Rasters of at most this many pixels keep their pixels for baking.
inline constexpr int kKeptPixelsMax = 256 * 256;

// Rasterises SVG text at exactly width x height pixels into ARGB8888, or null (with SDL_image's
// error) when the text cannot be read.
SDL_Surface* RasteriseSvg(std::string_view svgText, int width, int height);

// Makes the raster from rasterised pixels (taken over): its texture on `renderer`, and what the
// pixels show (opaque, flat, visible rectangles). False, with the surface freed, when the
// renderer cannot make the texture.
bool MakeRaster(SDL_Renderer* renderer, SDL_Surface* pixels, PictureRaster& raster);

// Frees the texture and pixels.
void ReleaseRaster(PictureRaster& raster);

}  // namespace berrova

#include "app/picture_raster.h"

#include <algorithm>
#include <string>

#include <SDL_image.h>

#include "app/svg_size.h"

namespace berrova {
namespace {

// Large rasters are looked at in tiles of this many pixels a side.
constexpr int kTile = 32;

std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

const Uint32* Row(const SDL_Surface& surface, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
}

// Whether any pixel of the tile at (tx, ty) is not fully transparent.
bool TileShows(const SDL_Surface& surface, int tx, int ty) {
    const int right = std::min(surface.w, (tx + 1) * kTile);
    const int bottom = std::min(surface.h, (ty + 1) * kTile);
    for (int y = ty * kTile; y < bottom; ++y) {
        const Uint32* row = Row(surface, y);
        for (int x = tx * kTile; x < right; ++x) {
            if ((row[x] >> 24) != 0) return true;
        }
    }
    return false;
}

// Rectangles covering the tiles that show: runs of such tiles along each band of tiles, a run
// joined to the one above it when both span the same columns.
std::vector<SDL_Rect> VisibleRects(const SDL_Surface& surface) {
    const int columns = (surface.w + kTile - 1) / kTile;
    const int bands = (surface.h + kTile - 1) / kTile;
    std::vector<SDL_Rect> rects;
    std::vector<std::size_t> above;  // rects that ended on the band above
    for (int ty = 0; ty < bands; ++ty) {
        std::vector<std::size_t> here;
        const int top = ty * kTile;
        const int height = std::min(surface.h, top + kTile) - top;
        for (int tx = 0; tx < columns;) {
            if (!TileShows(surface, tx, ty)) {
                ++tx;
                continue;
            }
            int end = tx + 1;
            while (end < columns && TileShows(surface, end, ty)) ++end;
            const int left = tx * kTile;
            const int width = std::min(surface.w, end * kTile) - left;
            const auto joined = std::find_if(above.begin(), above.end(), [&](std::size_t i) {
                return rects[i].x == left && rects[i].w == width;
            });
            if (joined != above.end()) {
                rects[*joined].h += height;
                here.push_back(*joined);
            } else {
                rects.push_back({left, top, width, height});
                here.push_back(rects.size() - 1);
            }
            tx = end;
        }
        above = std::move(here);
    }
    return rects;
}

void Analyse(const SDL_Surface& surface, PictureRaster& raster) {
    const Uint32 first = surface.w > 0 && surface.h > 0 ? Row(surface, 0)[0] : 0;
    bool opaque = true;
    bool flat = true;
    for (int y = 0; y < surface.h && (opaque || flat); ++y) {
        const Uint32* row = Row(surface, y);
        for (int x = 0; x < surface.w; ++x) {
            opaque = opaque && (row[x] >> 24) == 0xFF;
            flat = flat && row[x] == first;
        }
    }
    raster.opaque = opaque;
    if (flat) {
        raster.flat = SDL_Color{static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 8),
                                static_cast<Uint8>(first), static_cast<Uint8>(first >> 24)};
    }
    if (!opaque && !flat && surface.w * surface.h > kKeptPixelsMax) {
        raster.visible = VisibleRects(surface);
        // One rectangle the size of the whole raster says nothing.
        if (raster.visible.size() == 1 && raster.visible[0].w == surface.w && raster.visible[0].h == surface.h) {
            raster.visible.clear();
        }
    }
}

}  // namespace

std::size_t PictureRaster::Bytes() const {
    std::size_t bytes = 0;
    if (texture) bytes += static_cast<std::size_t>(flat ? 1 : pixelWidth * pixelHeight) * 4;
    if (pixels) bytes += static_cast<std::size_t>(pixels->pitch) * static_cast<std::size_t>(pixels->h);
    return bytes;
}

SDL_Surface* RasteriseSvg(std::string_view svgText, int width, int height) {
    // The reader keeps a picture's proportions: told the size in the picture itself, it fills
    // exactly the pixels asked for.
    const std::optional<std::string> stretched = SvgStretchedTo(svgText, width, height);
    if (stretched) svgText = *stretched;
    SDL_RWops* source = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
    SDL_Surface* surface = source ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr;
    if (source) SDL_RWclose(source);
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 && surface->w == width && surface->h == height) {
        return surface;
    }
    // The renderers' native layout (copies into the window need no swizzling), at the size asked.
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (exact) {
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        if (SDL_BlitScaled(surface, nullptr, exact, nullptr) != 0) {
            SDL_FreeSurface(exact);
            exact = nullptr;
        }
    }
    SDL_FreeSurface(surface);
    return exact;
}

bool MakeRaster(SDL_Renderer* renderer, SDL_Surface* pixels, PictureRaster& raster) {
    raster.pixelWidth = pixels->w;
    raster.pixelHeight = pixels->h;
    raster.serial = NextSerial();
    Analyse(*pixels, raster);
    if (raster.flat) {
        // One pixel of the colour: scaled, rotated or cut, it still shows that colour.
        SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (dot) {
            *static_cast<Uint32*>(dot->pixels) = *static_cast<const Uint32*>(pixels->pixels);
            SDL_FreeSurface(pixels);
            pixels = dot;
        }
    }
    // Smooth scaling for the frames that draw a raster at another size (a tween under way).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    raster.texture = renderer ? SDL_CreateTextureFromSurface(renderer, pixels) : nullptr;
    if (raster.texture) SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    if (pixels->w * pixels->h <= kKeptPixelsMax && !raster.flat) {
        raster.pixels = pixels;
    } else {
        SDL_FreeSurface(pixels);
    }
    return raster.texture != nullptr || renderer == nullptr;
}

void ReleaseRaster(PictureRaster& raster) {
    if (raster.texture) SDL_DestroyTexture(raster.texture);
    if (raster.pixels) SDL_FreeSurface(raster.pixels);
    raster.texture = nullptr;
    raster.pixels = nullptr;
}

}  // namespace berrova

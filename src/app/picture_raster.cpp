#include "app/picture_raster.h"

#include <algorithm>
#include <string>

#include <SDL_image.h>

#include "app/surface_pixels.h"
#include "app/svg_size.h"

namespace berrova {
namespace {

// Large rasters are looked at in tiles of this many pixels a side.
constexpr int kTile = 32;


enum class Tile { Clear, Opaque, Mixed };

// What the pixels of the tile at (tx, ty) show.
Tile TileOf(const SDL_Surface& surface, int tx, int ty) {
    const int right = std::min(surface.w, (tx + 1) * kTile);
    const int bottom = std::min(surface.h, (ty + 1) * kTile);
    bool any = false;
    bool all = true;
    for (int y = ty * kTile; y < bottom; ++y) {
        const Uint32* row = PixelRow(surface, y);
        for (int x = tx * kTile; x < right; ++x) {
            const Uint32 alpha = row[x] >> 24;
            any = any || alpha != 0;
            all = all && alpha == 0xFF;
        }
    }
    return !any ? Tile::Clear : all ? Tile::Opaque : Tile::Mixed;
}

// Rectangles covering the tiles that show: runs of tiles of one kind along each band of tiles,
// a run joined to the one above it when both span the same columns and are of one kind.
std::vector<PictureRaster::Part> PartsOf(const SDL_Surface& surface) {
    const int columns = (surface.w + kTile - 1) / kTile;
    const int bands = (surface.h + kTile - 1) / kTile;
    std::vector<PictureRaster::Part> parts;
    std::vector<std::size_t> above;  // parts that ended on the band above
    std::vector<Tile> band(static_cast<std::size_t>(columns));
    for (int ty = 0; ty < bands; ++ty) {
        for (int tx = 0; tx < columns; ++tx) band[static_cast<std::size_t>(tx)] = TileOf(surface, tx, ty);
        std::vector<std::size_t> here;
        const int top = ty * kTile;
        const int height = std::min(surface.h, top + kTile) - top;
        for (int tx = 0; tx < columns;) {
            const Tile kind = band[static_cast<std::size_t>(tx)];
            int end = tx + 1;
            while (end < columns && band[static_cast<std::size_t>(end)] == kind) ++end;
            if (kind != Tile::Clear) {
                const int left = tx * kTile;
                const int width = std::min(surface.w, end * kTile) - left;
                const bool opaque = kind == Tile::Opaque;
                const auto joined = std::find_if(above.begin(), above.end(), [&](std::size_t i) {
                    return parts[i].rect.x == left && parts[i].rect.w == width && parts[i].opaque == opaque;
                });
                if (joined != above.end()) {
                    parts[*joined].rect.h += height;
                    here.push_back(*joined);
                } else {
                    parts.push_back({{left, top, width, height}, opaque});
                    here.push_back(parts.size() - 1);
                }
            }
            tx = end;
        }
        above = std::move(here);
    }
    return parts;
}

void Analyse(const SDL_Surface& surface, PictureRaster& raster) {
    const Uint32 first = surface.w > 0 && surface.h > 0 ? PixelRow(surface, 0)[0] : 0;
    bool opaque = true;
    bool flat = true;
    int left = surface.w, right = -1, top = surface.h, bottom = -1;
    for (int y = 0; y < surface.h; ++y) {
        const Uint32* row = PixelRow(surface, y);
        for (int x = 0; x < surface.w; ++x) {
            const Uint32 alpha = row[x] >> 24;
            opaque = opaque && alpha == 0xFF;
            flat = flat && row[x] == first;
            if (alpha != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    raster.opaque = opaque;
    if (flat) {
        raster.flat = SDL_Color{static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 8),
                                static_cast<Uint8>(first), static_cast<Uint8>(first >> 24)};
    }
    raster.content = right < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
    if (!flat && surface.w * surface.h > kKeptPixelsMax) {
        raster.parts = PartsOf(surface);
        // One part the size of the content says nothing more.
        if (raster.parts.size() == 1 && !raster.parts[0].opaque) raster.parts.clear();
    }
}

// An opaque picture's texture without an alpha channel: the window's pixels have none either, so
// in software a copy of it is a plain copy of memory rather than a conversion pixel by pixel.
SDL_Texture* OpaqueTexture(SDL_Renderer* renderer, const SDL_Surface& pixels) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, pixels.w, pixels.h);
    if (!texture) return nullptr;
    // ARGB8888 with every alpha 255 is RGB888 with the unused byte set: the same words.
    if (SDL_UpdateTexture(texture, nullptr, pixels.pixels, pixels.pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

}  // namespace

std::uint64_t NewRasterSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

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
    raster.serial = NewRasterSerial();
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
    raster.texture = renderer ? (raster.opaque ? OpaqueTexture(renderer, *pixels)
                                               : SDL_CreateTextureFromSurface(renderer, pixels))
                              : nullptr;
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

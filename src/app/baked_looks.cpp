#include "app/baked_looks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace berrova {
namespace {

constexpr int kStepsPerTurn = 360 * kAngleStepsPerDegree;

int StepsOf(float degrees) {
    const int steps = static_cast<int>(std::lround(static_cast<double>(degrees) * kAngleStepsPerDegree)) % kStepsPerTurn;
    return steps < 0 ? steps + kStepsPerTurn : steps;
}

double RadiansOf(int steps) { return steps * std::numbers::pi / (180.0 * kAngleStepsPerDegree); }

// The smallest size of the same evenness as `base` that holds `extent` and a pixel on each side.
int SameEvenness(double extent, int base) {
    int size = static_cast<int>(std::ceil(extent - 1e-4)) + 2;
    if ((size - base) % 2 != 0) ++size;
    return size;
}

// Two channels of a pixel at a time: red and blue in one word, alpha and green in the other.
constexpr Uint32 kLanes = 0x00FF00FFu;

Uint32 Mix(Uint32 a, Uint32 b, Uint32 f) {  // f of b, 256 - f of a; f from 0 to 256
    const Uint32 rb = (((a & kLanes) * (256 - f) + (b & kLanes) * f) >> 8) & kLanes;
    const Uint32 ag = ((((a >> 8) & kLanes) * (256 - f) + ((b >> 8) & kLanes) * f) >> 8) & kLanes;
    return rb | (ag << 8);
}

Uint32 Tinted(Uint32 p, SDL_Color tint) {
    const Uint32 r = ((p >> 16) & 0xFF) * (tint.r + 1u) >> 8;
    const Uint32 g = ((p >> 8) & 0xFF) * (tint.g + 1u) >> 8;
    const Uint32 b = (p & 0xFF) * (tint.b + 1u) >> 8;
    return (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

}  // namespace

void BakedSize(int w, int h, const Look& look, int& width, int& height) {
    const int steps = StepsOf(look.angleDegrees);
    if (steps % (90 * kAngleStepsPerDegree) == 0) {
        const bool across = (steps / (90 * kAngleStepsPerDegree)) % 2 == 1;
        width = across ? h : w;
        height = across ? w : h;
        return;
    }
    const double radians = RadiansOf(steps);
    const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    width = SameEvenness(w * c + h * s, w);
    height = SameEvenness(w * s + h * c, h);
}

SDL_Rect BakeLook(const SDL_Surface& source, const Look& look, void* out, int pitch, int width, int height) {
    const int w = source.w, h = source.h;
    const int sourceStride = source.pitch / 4;
    const auto* pixels = static_cast<const Uint32*>(source.pixels);
    const int steps = StepsOf(look.angleDegrees);
    const double radians = RadiansOf(steps);
    double c = std::cos(radians), s = std::sin(radians);
    if (steps % (90 * kAngleStepsPerDegree) == 0) {  // exactly: a quarter turn moves whole pixels
        c = std::round(c);
        s = std::round(s);
    }
    // A step right in the copy moves (c, -s) in the source, a step down (s, c); mirroring turns
    // the source's direction round.
    const double fx = look.flipX ? -1.0 : 1.0, fy = look.flipY ? -1.0 : 1.0;
    const double du = c * fx, dv = -s * fy;
    const bool tinted = look.tint.r != 255 || look.tint.g != 255 || look.tint.b != 255;
    constexpr double kOne = 65536.0;

    int left = width, right = -1, top = height, bottom = -1;
    auto tap = [&](int x, int y) -> Uint32 {
        return x >= 0 && y >= 0 && x < w && y < h ? pixels[y * sourceStride + x] : 0u;
    };
    for (int j = 0; j < height; ++j) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + static_cast<std::ptrdiff_t>(j) * pitch);
        // Pixel centres, from the copy's centre to the source's, in the source's pixel-centre grid.
        const double x = 0.5 - width * 0.5, y = j + 0.5 - height * 0.5;
        const double u = (x * c + y * s) * fx, v = (-x * s + y * c) * fy;
        auto su = static_cast<std::int64_t>(std::floor((u + w * 0.5 - 0.5) * kOne));
        auto sv = static_cast<std::int64_t>(std::floor((v + h * 0.5 - 0.5) * kOne));
        const auto stepU = static_cast<std::int64_t>(std::llround(du * kOne));
        const auto stepV = static_cast<std::int64_t>(std::llround(dv * kOne));
        for (int i = 0; i < width; ++i, su += stepU, sv += stepV) {
            const auto x0 = static_cast<int>(su >> 16), y0 = static_cast<int>(sv >> 16);
            Uint32 p = 0;
            if (x0 >= -1 && y0 >= -1 && x0 < w && y0 < h) {
                const auto ax = static_cast<Uint32>((su >> 8) & 0xFF), ay = static_cast<Uint32>((sv >> 8) & 0xFF);
                Uint32 p00, p10, p01, p11;
                if (x0 >= 0 && y0 >= 0 && x0 + 1 < w && y0 + 1 < h) {
                    const Uint32* at = pixels + y0 * sourceStride + x0;
                    p00 = at[0];
                    p10 = at[1];
                    p01 = at[sourceStride];
                    p11 = at[sourceStride + 1];
                } else {
                    p00 = tap(x0, y0);
                    p10 = tap(x0 + 1, y0);
                    p01 = tap(x0, y0 + 1);
                    p11 = tap(x0 + 1, y0 + 1);
                }
                p = Mix(Mix(p00, p10, ax), Mix(p01, p11, ax), ay);
                if (tinted) p = Tinted(p, look.tint);
            }
            row[i] = p;
            if ((p >> 24) != 0) {
                left = std::min(left, i);
                right = std::max(right, i);
                top = std::min(top, j);
                bottom = j;
            }
        }
    }
    return right < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

BakedLooks::~BakedLooks() {
    for (auto& [key, look] : looks_) {
        if (look.texture) SDL_DestroyTexture(look.texture);
    }
}

const BakedLook* BakedLooks::Get(const PictureRaster& raster, const Look& look) {
    const bool upright = StepsOf(look.angleDegrees) == 0 && !look.flipX && !look.flipY;
    if (!raster.pixels && !(upright && raster.texture)) return nullptr;
    const Key key{raster.serial, StepsOf(look.angleDegrees), look.flipX, look.flipY,
                  (Uint32{look.tint.r} << 16) | (Uint32{look.tint.g} << 8) | look.tint.b};
    auto [it, made] = looks_.try_emplace(key);
    BakedLook& baked = it->second;
    baked.lastUsed = frame_;
    if (!made) return baked.texture ? &baked : nullptr;
    ++made_;
    baked.texture = raster.pixels ? BakeOnCpu(*raster.pixels, look, baked) : TintWithRenderer(raster, look.tint, baked);
    if (baked.texture) SDL_SetTextureBlendMode(baked.texture, SDL_BLENDMODE_BLEND);
    return baked.texture ? &baked : nullptr;
}

SDL_Texture* BakedLooks::BakeOnCpu(const SDL_Surface& source, const Look& look, BakedLook& baked) const {
    BakedSize(source.w, source.h, look, baked.width, baked.height);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             baked.width, baked.height);
    if (!texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    baked.content = BakeLook(source, look, pixels, pitch, baked.width, baked.height);
    SDL_UnlockTexture(texture);
    return texture;
}

SDL_Texture* BakedLooks::TintWithRenderer(const PictureRaster& raster, SDL_Color tint, BakedLook& baked) const {
    // A large raster keeps no pixels: the renderer copies it, tinted, into a texture of its own.
    baked.width = raster.pixelWidth;
    baked.height = raster.pixelHeight;
    baked.content = raster.content;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, baked.width, baked.height);
    if (!texture) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureColorMod(raster.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(raster.texture, 255);
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, raster.texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    return texture;
}

void BakedLooks::EndFrame() {
    std::erase_if(looks_, [this](const auto& pair) {
        const BakedLook& look = pair.second;
        if (look.lastUsed + 1 >= frame_) return false;
        if (look.texture) SDL_DestroyTexture(look.texture);
        return true;
    });
    ++frame_;
}

std::size_t BakedLooks::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, look] : looks_) bytes += static_cast<std::size_t>(look.width * look.height) * 4;
    return bytes;
}

}  // namespace berrova
